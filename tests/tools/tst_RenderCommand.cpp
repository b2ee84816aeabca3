// velkor-tool render, and the --data option of scenario resave and check, on a tiny game data set
// written to a temporary directory.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "core/Messages.h"
#include "graphics/GameData.h"
#include "graphics/GameDataFixture.h"
#include "graphics/GrData.h"
#include "ini/Ini.h"
#include "scenario/ImageCachePictures.h"
#include "scenario/MapPack.h"
#include "scenario/MapView.h"
#include "scenario/ObjectPictures.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioView.h"
#include "testutil/TestUtil.h"
#include "testutil/ToolRunner.h"
#include "tools/ToolCommand.h"

using namespace gamedatatest;

using testutil::RunToolHere;
using testutil::TToolRun;

namespace {

// Every pixel of the jeep's sprite is JeepColour and every pixel of the pillbox's and the turret's
// sprites is PillboxColour, so a pixel read back from a PNG with one of these indices can only
// come from those objects.
constexpr uint8_t JeepColour = 40;
constexpr uint8_t PillboxColour = 42;

// A w x h sprite of one colour.
Bytes Plain(int w, int h, int frames, uint8_t colour) {
  // SpriteOf hands the lambda each frame's pixel buffer, and the lambda overwrites all of it with
  // one colour; the jeep gets 32 such frames and the turret 64.
  return SpriteOf(w, h, frames, [colour](int, Bytes& px) { px.assign(px.size(), colour); });
}

// The scenario: desert, rectangle (2, 3, 20, 15), water (W1) on cells (4..5, 4..5), a jeep on
// (6, 5), a pillbox on (5, 10) (two cells each way) and a one-cell turret on (3, 11).
std::string ScenarioText(const std::string& theater = "DESERT", const std::string& extraUnits = "") {
  // The grids are 128 cells wide, so cell (x, y) is index y * 128 + x.
  TTemplateGrid templates;
  TIconGrid icons{};
  // All cells start with no template, so only the 2 x 2 water block below is set.
  templates.fill(NoTemplate);
  for (int y = 4; y <= 5; ++y)
    for (int x = 4; x <= 5; ++x) {
      templates[static_cast<size_t>(y * 128 + x)] = 1;
      // This gives icons 0 to 3 across the block, row by row: (4, 4) gets 0, (5, 4) gets 1, (4, 5)
      // gets 2 and (5, 5) gets 3.
      icons[static_cast<size_t>(y * 128 + x)] = static_cast<uint8_t>((y - 4) * 2 + x - 4);
    }
  // An overlay grid of nothing, so the encoded [OverlayPack] draws no overlay.
  TOverlayGrid overlays;
  overlays.fill(NoOverlay);
  TIni packs;
  // Both encoders add their sections to packs, and packs.Put() pastes that text between [Base] and
  // [STRUCTURES].
  EncodeMapPack(packs, templates, icons);
  EncodeOverlayPack(packs, overlays);
  // The positions are cell numbers y * 128 + x: 1285 = 10 * 128 + 5 is (5, 10), 1411 = 11 * 128 +
  // 3 is (3, 11), and 646 = 5 * 128 + 6 is (6, 5); extraUnits follows unit 0 inside [UNITS].
  return "[Basic]\r\nName=tiny\r\n\r\n[Map]\r\nTheater=" + theater +
         "\r\nX=2\r\nY=3\r\nWidth=20\r\nHeight=15\r\n\r\n[Base]\r\nPlayer=USSR\r\nCount=0\r\n\r\n" + packs.Put() +
         "[STRUCTURES]\r\n0=USSR,PBOX,256,1285,0,None,1,0\r\n1=USSR,GUN,256,1411,0,None,1,0\r\n\r\n"
         "[UNITS]\r\n0=USSR,JEEP,256,646,0,Guard,None\r\n" +
         extraUnits + "\r\n";
}

// The data set in the separate layout: the theaters (desert with CLEAR1 and W1), conquer.mix with
// the jeep and the pillbox, general.mix with the scenario scx01ea.ini, vorn1.mix holding hires.mix.
struct TDataDir {
  // The constructor writes the whole data set at once, so a default TDataDir is ready to use;
  // Write can run again later to rewrite it.
  TDataDir() { Write(); }
  void Write(const TFiles& conquerExtra = {}, const TFiles& desertExtra = {}) {
    TFiles conquer = {{"JEEP.SHP", Plain(20, 10, 32, JeepColour)},
                      {"PBOX.SHP", Plain(48, 48, 1, PillboxColour)},
                      {"GUN.SHP", Plain(24, 24, 64, PillboxColour)}};
    // An extra file whose name matches a default replaces that default; any other name is added.
    for (const auto& [name, bytes] : conquerExtra) conquer[name] = bytes;
    TFiles desert = {{"CLEAR1.DES", TemplateOf(4, 4, 16)}, {"W1.DES", TemplateOf(2, 2, 60)}};
    for (const auto& [name, bytes] : desertExtra) desert[name] = bytes;
    WriteArchive(dir, "conquer.mix", conquer);
    WriteArchive(dir, "desert.mix", desert);
    WriteArchive(dir, "snow.mix", {{"CLEAR1.SNO", TemplateOf(4, 4, 100)}});
    WriteArchive(dir, "winter.mix", Marked("winter"));
    // The text goes both into general.mix, for "mix:" sources, and into a loose scx01ea.ini, for
    // path sources; Write reads `text` when it runs, so change `text` before calling Write.
    WriteArchive(dir, "general.mix", {{"scx01ea.ini", Bytes(text.begin(), text.end())}});
    WriteArchive(dir, "vorn1.mix", {{"hires.mix", ArchiveBytes(Marked("hires"))}});
    testutil::WriteFile(dir.file("scx01ea.ini"), text);
  }
  // `text` is declared before `dir`, so both are built before the constructor body calls Write.
  std::string text = ScenarioText();
  testutil::TempDir dir;
};

// The defaults are what render draws with no options: the whole 3072 x 3072 pixel map at 100% with
// the default layers. Rows brace-initialise the fields in this order, so keep it.
struct TView {
  int x = 0, y = 0, w = 3072, h = 3072;
  int zoom = 100;
  bool grid = false;
  int32_t layers = TMapView::DefaultVisibleMask;
  bool gridLines = false, outlineLabels = false;
};

// What the map view shows of the scenario text with the data set of `dir`: the picture and the radar.
struct TExpected {
  // A clone is kept because the view that owns the screen buffer is destroyed when Compose
  // returns.
  TRawImagePtr screen;
  TRawImage radar{128, 128};
};

// Draws in-process what the command should have written, with the same data set, scenario text and
// view settings.
TExpected Compose(const std::string& dir, const std::string& text, const TView& v) {
  // Messages from opening the data set and loading the scenario go to this sink while `scope`
  // lives.
  TRecordingSink sink;
  TScopedMessageSink scope(&sink);
  TGameData data;
  EXPECT_TRUE(data.HasGameData(dir));
  EXPECT_TRUE(data.OpenDataSet(dir, dir));
  TGrData cache(data);
  TImageCachePictures pictures(cache);
  // The object pictures and ShowTriggerNames are globals. Both are saved here and restored before
  // returning, and the checks are EXPECTs rather than ASSERTs, so a failure still reaches the
  // restore.
  TObjectPictures* previous = SetObjectPictures(&pictures);
  const bool names = ShowTriggerNames;
  // The trigger-names layer bit also switches the global that decides whether trigger names are
  // drawn.
  ShowTriggerNames = (v.layers & TObjectKind::TriggerNames) != 0;
  TScenario s("scx01ea.ini");
  s.GetIni(text);
  TMapView view;
  view.VisibleMask = v.layers;
  SetPoint(view.ViewOrigin, v.x, v.y);
  SetPoint(view.ViewSize, v.w, v.h);
  // The zoom values in the test rows are ones the tool accepts; the misuse test shows 300 and 0
  // being refused.
  EXPECT_TRUE(view.SetZoomPercent(v.zoom));
  view.Grid = v.grid;
  view.GridLines = v.gridLines;
  view.OutlineLabels = v.outlineLabels;
  TExpected e;
  // The view state is built from the scenario after GetIni has loaded it.
  TScenarioView state(s);
  EXPECT_TRUE(view.DrawScreen(s, state, cache));
  e.screen = CloneRawImage(view.ScreenBuffer());
  EXPECT_TRUE(view.DrawRadar(s, state));
  e.radar = view.RadarPicture();
  ShowTriggerNames = names;
  SetObjectPictures(previous);
  return e;
}

// "" when the PNG holds exactly the picture's palette indices, else the first difference.
std::string ComparePng(const std::string& path, const TRawImage& expected) {
  // QImage reads the file itself and is null when the file is missing or unreadable.
  QImage image(QString::fromStdString(path));
  if (image.isNull()) return "no PNG at " + path;
  if (image.format() != QImage::Format_Indexed8) return "not an indexed PNG";
  if (image.width() != expected.Width() || image.height() != expected.Height())
    return "size " + std::to_string(image.width()) + "x" + std::to_string(image.height());
  for (int y = 0; y < expected.Height(); ++y) {
    // Each row is first compared whole with memcmp. Only a row that differs is walked pixel by
    // pixel, to name its first bad pixel with both values.
    const uint8_t* row = expected.Pixels() + static_cast<size_t>(y) * expected.Width();
    // An Indexed8 scan line holds one palette index per byte, so it compares byte for byte with
    // the raw picture.
    if (std::memcmp(image.constScanLine(y), row, static_cast<size_t>(expected.Width())) != 0) {
      for (int x = 0; x < expected.Width(); ++x)
        if (image.pixelIndex(x, y) != row[x])
          return "pixel " + std::to_string(x) + "," + std::to_string(y) + " is " + std::to_string(image.pixelIndex(x, y)) +
                 ", expected " + std::to_string(row[x]);
    }
  }
  return "";
}

}  // namespace

// The command writes exactly what the map view composes, for the whole map and for views with the
// options, from a file and from the scenario archive; the radar too.
TEST(RenderCommand, WritesTheComposedMapAndRadar) {
  TDataDir d;
  testutil::TempDir out;
  struct Row {
    std::string source;
    std::vector<std::string> options;
    TView view;
  };
  // Each row pairs the options with the TView that Compose needs to draw the same picture. A bare
  // --zoom means 200, "$1020" and "0x10" are hexadecimal and "4096" is decimal (0x1000),
  // --grid-lines turns on grid as well, and "SCX01EA.INI" finds the lower-case entry.
  const std::vector<Row> rows = {
      {d.dir.file("scx01ea.ini"), {}, {}},
      {"mix:scx01ea.ini", {"--view", "40,50,300,200", "--grid"}, {40, 50, 300, 200, 100, true}},
      {"mix:SCX01EA.INI", {"--zoom", "--view", "100,60,150,101", "--layers", "0x10"},
       {100, 60, 150, 101, 200, false, 0x10}},
      {d.dir.file("scx01ea.ini"), {"--view", "3000,2990,100,120", "--layers", "$1020"}, {3000, 2990, 100, 120, 100, false, 0x1020}},
      {d.dir.file("scx01ea.ini"), {"--layers", "4096", "--view", "0,0,600,500"}, {0, 0, 600, 500, 100, false, 4096}},
      {d.dir.file("scx01ea.ini"), {"--zoom", "25"}, {0, 0, 3072, 3072, 25}},
      {"mix:scx01ea.ini", {"--zoom", "50", "--grid-lines", "--view", "10,20,999,301"},
       {10, 20, 999, 301, 50, true, TMapView::DefaultVisibleMask, true}},
      {"mix:scx01ea.ini", {"--view", "30,40,200,150", "--zoom", "400", "--outline-labels"},
       {30, 40, 200, 150, 400, false, TMapView::DefaultVisibleMask, false, true}},
      {"mix:scx01ea.ini", {"--zoom", "100", "--outline-labels"},
       {0, 0, 3072, 3072, 100, false, TMapView::DefaultVisibleMask, false, true}},
  };
  for (const Row& row : rows) {
    std::string options;
    for (const std::string& o : row.options) options += " " + o;
    SCOPED_TRACE(row.source + options);
    // --radar writes the 128 x 128 radar picture next to the map, and both are compared below.
    TToolArgs args = {"render", row.source, "--data", d.dir.str(), "-o", out.file("map.png"), "--radar",
                      out.file("radar.png")};
    args.insert(args.end(), row.options.begin(), row.options.end());
    const TToolRun r = RunToolHere(args);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The expected pictures are drawn again for each row from the same data set and text, after
    // the tool has run.
    const TExpected e = Compose(d.dir.str(), d.text, row.view);
    ASSERT_TRUE(e.screen);
    EXPECT_EQ(ComparePng(out.file("map.png"), *e.screen), "");
    EXPECT_EQ(ComparePng(out.file("radar.png"), e.radar), "");
  }

  // Independently of the view code: the jeep (20 x 10, centred) on cell (6, 5) and a map bound.
  ASSERT_EQ(RunToolHere({"render", "mix:scx01ea.ini", "--data", d.dir.str(), "-o", out.file("map.png")}).code, 0);
  QImage image(QString::fromStdString(out.file("map.png")));
  ASSERT_EQ(image.width(), 3072);
  EXPECT_EQ(image.pixelIndex(6 * 24 + 2, 5 * 24 + 7), JeepColour);
  EXPECT_EQ(image.pixelIndex(6 * 24 + 21, 5 * 24 + 16), JeepColour);
  // (120, 245) lies inside the 48 x 48 pillbox whose top-left cell is (5, 10).
  EXPECT_EQ(image.pixelIndex(5 * 24, 10 * 24 + 5), PillboxColour);
  // Column 47 is the last pixel column left of the map rectangle, which starts at cell X=2.
  EXPECT_EQ(image.pixelIndex(2 * 24 - 1, 1000), 5);
  // (126, 99) falls in cell (5, 4), 6 pixels right of its left edge and 3 down; that cell holds
  // icon 1 of the water template.
  EXPECT_EQ(image.pixelIndex(4 * 24 + 30, 4 * 24 + 3), 61);  // W1, icon 1
}

// --diff OTHER: the picture as without it, with a frame in the selection colour round each cell that
// differs between OTHER and the scenario (here the jeep's cell in each).
TEST(RenderCommand, DiffFramesTheChangedCells) {
  TDataDir d;
  testutil::TempDir out;
  std::string other = d.text;
  const std::string jeep = "0=USSR,JEEP,256,646,";
  ASSERT_NE(other.find(jeep), std::string::npos);
  // 650 = 5 * 128 + 10, so the jeep moves to (10, 5), and both its old cell and its new cell
  // differ.
  other.replace(other.find(jeep), jeep.size(), "0=USSR,JEEP,256,650,");  // (10, 5) instead of (6, 5)
  testutil::WriteFile(out.file("other.ini"), other);
  const std::vector<std::pair<int, int>> cells = {{6, 5}, {10, 5}};
  // The second view has zoom 200, which the arguments ask for with a bare --zoom.
  for (const TView& view : {TView{0, 0, 400, 300}, TView{100, 60, 300, 200, 200}}) {
    SCOPED_TRACE(view.zoom == 200 ? "zoomed" : "plain");
    TToolArgs args = {"render", d.dir.file("scx01ea.ini"), "--data", d.dir.str(), "-o", out.file("map.png"),
                      "--diff", out.file("other.ini"), "--view",
                      std::to_string(view.x) + "," + std::to_string(view.y) + "," + std::to_string(view.w) + "," +
                          std::to_string(view.h)};
    if (view.zoom == 200) args.push_back("--zoom");
    const TToolRun r = RunToolHere(args);
    ASSERT_EQ(r.code, 0) << r.err;
    TExpected e = Compose(d.dir.str(), d.text, view);
    ASSERT_TRUE(e.screen);
    // At 200% the scale is 2 and a cell is 48 pixels across.
    const int scale = view.zoom / 100, size = 24 * scale;
    for (const auto& [cx, cy] : cells) {
      // In the zoomed view, whose origin is (100, 60), cell (6, 5) has left = (144 - 100) * 2 = 88
      // and top = (120 - 60) * 2 = 120.
      const int left = (cx * 24 - view.x) * scale, top = (cy * 24 - view.y) * scale;
      // The frame is clipped to the picture and covers only the cell's outermost ring of pixels,
      // so whatever is inside the cell stays as drawn.
      for (int y = std::max(top, 0); y < top + size && y < e.screen->Height(); ++y)
        for (int x = std::max(left, 0); x < left + size && x < e.screen->Width(); ++x)
          if (x == left || y == top || x == left + size - 1 || y == top + size - 1) e.screen->At(x, y) = TMapView::BlockColour;
    }
    EXPECT_EQ(ComparePng(out.file("map.png"), *e.screen), "");
  }
  // The frame's corner on the plain view and the jeep inside the frame, read back from the file.
  const TToolRun plain = RunToolHere({"render", d.dir.file("scx01ea.ini"), "--data", d.dir.str(), "-o",
                                      out.file("whole.png"), "--diff", out.file("other.ini")});
  ASSERT_EQ(plain.code, 0) << plain.err;
  QImage image(QString::fromStdString(out.file("whole.png")));
  // These are the top-left corner of cell (6, 5) and the bottom-right corner of cell (10, 5): 11 *
  // 24 - 1 = 263 and 6 * 24 - 1 = 143.
  EXPECT_EQ(image.pixelIndex(6 * 24, 5 * 24), TMapView::BlockColour);
  EXPECT_EQ(image.pixelIndex(11 * 24 - 1, 6 * 24 - 1), TMapView::BlockColour);
  // The jeep pixel inside the framed cell survives, so the frame does not fill the cell.
  EXPECT_EQ(image.pixelIndex(6 * 24 + 2, 5 * 24 + 7), JeepColour);
  // (168, 120) is the corner of cell (7, 5), which did not change and so is not framed.
  EXPECT_NE(image.pixelIndex(7 * 24, 5 * 24), TMapView::BlockColour);

  const TToolRun missing = RunToolHere({"render", d.dir.file("scx01ea.ini"), "--data", d.dir.str(), "-o",
                                        out.file("x.png"), "--diff", out.file("missing.ini")});
  // A --diff file that cannot be read fails the whole command with exit 2, and the message names
  // the file.
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.err.find("cannot read " + out.file("missing.ini")), std::string::npos) << missing.err;
}

// Misuse: usage and exit 2, nothing written.
TEST(RenderCommand, MisuseGivesTheUsageAndExit2) {
  TDataDir d;
  testutil::TempDir out;
  const std::string png = out.file("map.png");
  const std::string data = d.dir.str();
  // Apart from the first four rows, each row breaks one option: a repeated --data, a --view with
  // three numbers or with values the command refuses, a --layers that is not a number or has no
  // value, a --diff with no file, an unknown --fast, and zooms of 300 and 0.
  const std::vector<TToolArgs> rows = {
      {"render"},
      {"render", "mix:scx01ea.ini", "-o", png},                              // no data set
      {"render", "mix:scx01ea.ini", "--data", data},                         // no output
      {"render", "--data", data, "-o", png},                                 // no scenario
      {"render", "a.ini", "b.ini", "--data", data, "-o", png},               // two scenarios
      {"render", "mix:scx01ea.ini", "--data", data, "--data", data, "-o", png},
      {"render", "mix:scx01ea.ini", "--data", data, "-o", png, "--view", "1,2,3"},
      {"render", "mix:scx01ea.ini", "--data", data, "-o", png, "--view", "0,0,100,1"},
      {"render", "mix:scx01ea.ini", "--data", data, "-o", png, "--view", "-1,0,100,100"},
      {"render", "mix:scx01ea.ini", "--data", data, "-o", png, "--view", "0,3072,100,100"},
      {"render", "mix:scx01ea.ini", "--data", data, "-o", png, "--view", "0,0,4097,100"},
      {"render", "mix:scx01ea.ini", "--data", data, "-o", png, "--view", "0,0,10x,100"},
      {"render", "mix:scx01ea.ini", "--data", data, "-o", png, "--layers", "lots"},
      {"render", "mix:scx01ea.ini", "--data", data, "-o", png, "--layers"},
      {"render", "mix:scx01ea.ini", "--data", data, "-o", png, "--diff"},
      {"render", "mix:scx01ea.ini", "--data", data, "-o", png, "--fast"},
      {"render", "mix:scx01ea.ini", "--data", data, "-o", png, "--zoom", "300"},
      {"render", "mix:scx01ea.ini", "--data", data, "-o", png, "--zoom", "0"},
  };
  for (const TToolArgs& args : rows) {
    std::string line;
    for (const std::string& a : args) line += a + " ";
    SCOPED_TRACE(line);
    const TToolRun r = RunToolHere(args);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("usage: velkor-tool render SCENARIO --data DIR -o MAP.png"), std::string::npos) << r.err;
    // Every row uses the same output path, so a picture written by any row would also fail each
    // later row.
    EXPECT_FALSE(std::filesystem::exists(png));
  }
}

// A data set or scenario that cannot be opened: one line or the editor's message on standard error,
// exit 2, no picture.
TEST(RenderCommand, UnopenableDataSetOrScenarioExits2) {
  TDataDir d;
  testutil::TempDir out, empty;
  const std::string png = out.file("map.png");
  TDataDir damaged;
  // One data set has a damaged conquer.mix, one lacks vorn1.mix and one lacks snow.mix; `empty`
  // holds no data at all.
  testutil::WriteBytes(damaged.dir.file("conquer.mix"), Damaged());
  TDataDir noVorn1;
  std::filesystem::remove(noVorn1.dir.file("vorn1.mix"));
  TDataDir noMain;
  std::filesystem::remove(noMain.dir.file("snow.mix"));
  struct Row {
    std::string source, data, message;
  };
  // Each row expects its text anywhere in standard error; with "mix:" the name is empty, which
  // leaves the space before the full stop.
  const std::vector<Row> rows = {
      {"mix:scx01ea.ini", empty.str(), "data file not found: vorn1.mix"},
      {"mix:scx01ea.ini", noVorn1.dir.str(), "data file not found: vorn1.mix"},
      {"mix:scx01ea.ini", noMain.dir.str(), "data files not found: vorn.mix"},
      {"mix:scx01ea.ini", damaged.dir.str(), "the game data set does not open"},
      {"mix:scx02ea.ini", d.dir.str(), "Can't find the scenario scx02ea.ini.\n"},
      {"mix:", d.dir.str(), "Can't find the scenario .\n"},
      {d.dir.file("missing.ini"), d.dir.str(), "velkor-tool render: cannot read " + d.dir.file("missing.ini")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.source + " " + row.data);
    const TToolRun r = RunToolHere({"render", row.source, "--data", row.data, "-o", png});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(row.message), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(png));
  }
  // A picture that cannot be written.
  const TToolRun r = RunToolHere({"render", "mix:scx01ea.ini", "--data", d.dir.str(), "-o", out.file("no/such/dir/map.png")});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("no/such/dir/map.png"), std::string::npos) << r.err;
}

// Damaged or missing pictures, a damaged optional archive and types without pictures: the map is
// drawn with what there is.
TEST(RenderCommand, DrawsWhatItCanFromDamagedPictures) {
  struct Row {
    std::string name;
    TFiles conquer, desert;
    std::string optional;  // an optional archive written damaged
    std::string message;
  };
  const std::vector<Row> rows = {
      {"garbage sprites", {{"JEEP.SHP", {1, 2, 3}}, {"PBOX.SHP", Bytes(5000, 0xFF)}}, {}, "", ""},
      {"garbage templates", {}, {{"W1.DES", Bytes(100, 7)}, {"CLEAR1.DES", {0}}}, "", ""},
      {"damaged hires1.mix", {}, {}, "hires1.mix", "Wrong 'hires1.mix'."},
      {"damaged vorn2.mix", {}, {}, "vorn2.mix", "Wrong 'expand.mix' or 'vorn2.mix"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TDataDir d;
    // Units at 700 and 701, cells (60, 5) and (61, 5), of types for which no sprite file is
    // written.
    d.text = ScenarioText("DESERT", "1=USSR,2TNK,256,700,0,Guard,None\r\n2=Greece,CTNK,256,701,0,Guard,None\r\n");
    // Write runs again so that both the archive and the loose file hold the new text; the row's
    // files replace the default sprites or templates.
    d.Write(row.conquer, row.desert);
    // The damaged optional archive is written after Write, so it stays damaged.
    if (!row.optional.empty()) testutil::WriteBytes(d.dir.file(row.optional), Damaged());
    testutil::TempDir out;
    const TToolRun r = RunToolHere({"render", "mix:scx01ea.ini", "--data", d.dir.str(), "-o", out.file("map.png")});
    // Damage is not fatal: exit 0. Standard error is checked only for rows that name a message.
    EXPECT_EQ(r.code, 0) << r.err;
    if (!row.message.empty()) {
      EXPECT_NE(r.err.find(row.message), std::string::npos) << r.err;
    }
    // Compose loads the same damaged data set, so the PNG must match whatever the view draws from
    // it.
    const TExpected e = Compose(d.dir.str(), d.text, TView{});
    EXPECT_EQ(ComparePng(out.file("map.png"), *e.screen), "");
  }
}

// With --data the objects are loaded with their pictures: the 48 x 48 pillbox on (5, 10) covers
// row 11 and is saved after the turret on (3, 11), as the editor saves them; without, before it.
TEST(RenderCommand, ResaveAndCheckWithTheDataSet) {
  TDataDir d;
  testutil::TempDir out;
  const std::string in = d.dir.file("scx01ea.ini");
  // Cuts the [STRUCTURES] section up to the first empty line after it, or gives "" when there is
  // none.
  auto structures = [](const std::string& text) {
    const size_t start = text.find("[STRUCTURES]");
    return start == std::string::npos ? std::string() : text.substr(start, text.find("\r\n\r\n", start) - start);
  };
  TToolRun r = RunToolHere({"scenario", "resave", in, out.file("plain.ini")});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(structures(testutil::ReadFile(out.file("plain.ini"))),
            "[STRUCTURES]\r\n0=USSR,PBOX,256,1285,0,None,1,0\r\n1=USSR,GUN,256,1411,0,None,1,0");
  // With the data set loaded, GUN is saved as 0 and PBOX as 1, the reverse of the order in the
  // input.
  r = RunToolHere({"scenario", "resave", "--data", d.dir.str(), in, out.file("data.ini")});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(structures(testutil::ReadFile(out.file("data.ini"))),
            "[STRUCTURES]\r\n0=USSR,GUN,256,1411,0,None,1,0\r\n1=USSR,PBOX,256,1285,0,None,1,0");
  // --data after the two paths gives byte for byte the same file as --data before them.
  r = RunToolHere({"scenario", "resave", in, out.file("after.ini"), "--data", d.dir.str()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(testutil::ReadFile(out.file("after.ini")), testutil::ReadFile(out.file("data.ini")));

  // check: a clean scenario is clean with the data set; the data set's own messages are not counted.
  EXPECT_EQ(RunToolHere({"scenario", "check", "--data", d.dir.str(), in}).code, 0);
  // A damaged optional archive: check prints its messages but still exits 0, because only the
  // scenario's own messages decide the code.
  testutil::WriteBytes(d.dir.file("hires1.mix"), Damaged());
  r = RunToolHere({"scenario", "check", "--data", d.dir.str(), in});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, "Invalid mix format.\nWrong 'hires1.mix'.\n");

  // A data set that does not open: exit 2, nothing written; the usage stays as it was.
  testutil::TempDir empty;
  // A directory with no data set stops resave with exit 2, naming vorn1.mix, before any output is
  // written.
  r = RunToolHere({"scenario", "resave", "--data", empty.str(), in, out.file("none.ini")});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("vorn1.mix"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(out.file("none.ini")));
  EXPECT_EQ(RunToolHere({"scenario", "check", "--data", empty.str(), in}).code, 2);
  // In the first case --data takes IN as its directory, which leaves one path instead of two; in
  // the second, --data has no value. Both give the usage.
  for (const TToolArgs& args : std::vector<TToolArgs>{{"scenario", "resave", "--data", in, out.file("x.ini")},
                                                      {"scenario", "check", in, "--data"}}) {
    r = RunToolHere(args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err.rfind("usage: velkor-tool scenario ", 0), 0u) << r.err;
  }
}

