// velkor-tool render: a scenario drawn as the editor's map view draws it, written as PNG files.

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/Messages.h"
#include "core/ReadWholeFile.h"
#include "scenario/MapImage.h"
#include "scenario/MapView.h"
#include "scenario/ObjectPictures.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioView.h"
#include "logic/ScenarioDiff.h"
#include "tools/DiffMarks.h"
#include "graphics/PngWriter.h"
#include "tools/ToolCommand.h"
#include "tools/ToolDataSet.h"
#include "tools/ToolScenario.h"

namespace {

// Key for the usage text and name used in every error message.
const char* const CommandName = "render";
// A scenario argument starting with this names an entry of the scenario archive instead of a file.
const char* const MixPrefix = "mix:";
// Width and height of the whole map in pixels: the default view size, and the exclusive upper
// bound for a view's X and Y.
constexpr int32_t WholeMap = 3072;

// Filled by ParseOptions. The defaults draw the whole map at 100 percent with the map view's
// default layers and no grid.
struct TRenderOptions {
  std::string scenario;
  std::string output;
  // Empty means no radar picture is written.
  std::string radar;
  // Empty means no cells are marked.
  std::string diff;  // the other version of the scenario, whose changed cells are marked
  // Bit mask of visible kinds; --layers replaces it.
  int32_t layers = TMapView::DefaultVisibleMask;
  bool grid = false;
  bool gridLines = false;
  bool outlineLabels = false;
  int32_t zoom = 100;
  // View rectangle in map pixels; --view changes all four values together.
  int32_t viewX = 0, viewY = 0, viewWidth = WholeMap, viewHeight = WholeMap;
};

// A whole decimal integer, or with "0x" / "$" a hexadecimal one, that fits 32 bits.
bool ParseInt(const std::string& text, int32_t& value) {
  // from_chars works on the character range, so first and last bound the digits after any prefix.
  const char* first = text.data();
  const char* last = text.data() + text.size();
  int base = 10;
  // "0x", "0X" or "$" selects base 16. For example, "$13FF" gives 5119.
  if (text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0) {
    first += 2;
    base = 16;
  } else if (text.rfind('$', 0) == 0) {
    first += 1;
    base = 16;
  }
  // An empty text, or a prefix with no digits such as "0x" or "$", is rejected.
  if (first == last) return false;
  // Hex is read unsigned and cast, so "0xFFFFFFFF" is accepted and becomes -1. Decimal is read
  // signed, so "4294967295" fails as out of range.
  if (base == 16) {
    uint32_t u = 0;
    const auto r = std::from_chars(first, last, u, 16);
    // A trailing character such as in "12px" leaves r.ptr short of last and is rejected.
    if (r.ec != std::errc() || r.ptr != last) return false;
    value = static_cast<int32_t>(u);
    return true;
  }
  const auto r = std::from_chars(first, last, value, 10);
  // Decimal accepts a leading '-', but not '+' or spaces.
  return r.ec == std::errc() && r.ptr == last;
}

// X,Y,W,H: the view's top-left map pixel (on the map) and size (W 1.., H 2.., at most the largest
// view the map view composes).
bool ParseView(const std::string& text, TRenderOptions& o) {
  // Splits on commas and parses each piece. An empty piece, as in "1,,3,4", fails in ParseInt.
  std::vector<int32_t> v;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    int32_t n = 0;
    if (!ParseInt(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start), n)) return false;
    v.push_back(n);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // "1,2,3" and "1,2,3,4,5" are rejected by count.
  if (v.size() != 4) return false;
  if (v[0] < 0 || v[0] >= WholeMap || v[1] < 0 || v[1] >= WholeMap) return false;
  // Width may be 1, but height must be at least 2. Both are capped at the map view's largest view.
  if (v[2] < 1 || v[2] > TMapView::MaxViewExtent || v[3] < 2 || v[3] > TMapView::MaxViewExtent) return false;
  // The options are changed only after every check passed, so a rejected view leaves them as they
  // were.
  o.viewX = v[0];
  o.viewY = v[1];
  o.viewWidth = v[2];
  o.viewHeight = v[3];
  return true;
}

// False, after a line on err, on a bad or missing argument.
bool ParseOptions(const TToolArgs& args, TRenderOptions& o, std::ostream& err) {
  const std::string prefix = std::string("velkor-tool ") + CommandName + ": ";
  // Options may come before or after the scenario argument.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--grid") {
      o.grid = true;
    } else if (a == "--grid-lines") {
      // --grid-lines also turns on the grid.
      o.grid = o.gridLines = true;
    } else if (a == "--outline-labels") {
      o.outlineLabels = true;
    } else if (a == "--zoom") {
      // A level may follow; alone, the classic doubling.
      o.zoom = 200;
      // The next argument is taken as the level only if it parses as a number. Otherwise it stays
      // for the next pass, so "--zoom -o map.png" keeps 200 and still reads -o.
      int32_t level = 0;
      if (hasValue && ParseInt(args[i + 1], level)) {
        // A throwaway map view checks the level, so the accepted levels are exactly the ones the
        // map view takes. For example, 300 fails.
        if (!TMapView().SetZoomPercent(level)) {
          err << prefix << "--zoom: the levels are 25, 50, 100, 200 and 400: " << args[i + 1] << '\n';
          return false;
        }
        o.zoom = level;
        ++i;
      }
    } else if ((a == "-o" || a == "--radar" || a == "--layers" || a == "--view" || a == "--diff") && !hasValue) {
      err << prefix << a << " needs a value\n";
      return false;
    } else if (a == "-o") {
      o.output = args[++i];
    } else if (a == "--radar") {
      o.radar = args[++i];
    } else if (a == "--diff") {
      o.diff = args[++i];
    } else if (a == "--layers") {
      // Accepts decimal or hex, for example "0x13FF".
      if (!ParseInt(args[++i], o.layers)) {
        err << prefix << "--layers: not a number: " << args[i] << '\n';
        return false;
      }
    } else if (a == "--view") {
      if (!ParseView(args[++i], o)) {
        err << prefix << "--view: expected X,Y,W,H with X and Y in 0..3071, W in 1..4096 and H in 2..4096: "
            << args[i] << '\n';
        return false;
      }
    } else if (a.size() > 1 && a[0] == '-') {
      err << prefix << "unknown option " << a << '\n';
      return false;
    } else if (o.scenario.empty()) {
      o.scenario = a;
    } else {
      err << prefix << "more than one scenario: " << a << '\n';
      return false;
    }
  }
  // A missing scenario or -o returns false with no line here; the caller prints the usage text.
  if (o.scenario.empty() || o.output.empty()) return false;
  return true;
}

// Loads the scenario from a file, or with "mix:NAME" from the scenario archive as the editor opens
// an archive scenario (its messages when the archive is not usable or has no such entry).
bool LoadScenario(const std::string& source, TGameData& data, TScenario*& out, std::ostream& err) {
  // out is set on every path past the prefix test, failures included. The caller owns it and must
  // delete it.
  if (source.rfind(MixPrefix, 0) == 0) {
    const std::string name = source.substr(std::strlen(MixPrefix));
    // The archive lookups below use the FileName the constructed scenario holds, not the raw text
    // after "mix:".
    out = new TScenario(name);
    TMixFile* mix = data.ScenarioMix;
    if (!mix || mix->Status != TMixFile::StatusOk) {
      // These two messages go through ShowMessage, so they reach whatever message sink is
      // installed.
      ShowMessage("Can't initialize the scenario " + name + ".");
      return false;
    }
    if (out->FileName.empty() || mix->Find(out->FileName) < 0) {
      ShowMessage("Can't find the scenario " + out->FileName + ".");
      return false;
    }
    // An archive entry is held to the limit of a scenario file.
    if (mix->Size(out->FileName) > MaxDocumentFileSize) {
      err << "velkor-tool " << CommandName << ": cannot read " << out->FileName << " from the scenario archive: "
          << FileTooLargeReason(MaxDocumentFileSize) << '\n';
      return false;
    }
    std::vector<uint8_t> bytes;
    if (!mix->Get(out->FileName, bytes)) {
      err << "velkor-tool " << CommandName << ": cannot read " << out->FileName << " from the scenario archive\n";
      return false;
    }
    out->GetIni(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return true;
  }
  // The scenario is named after the last path component, for example "maps/a.ini" gives "a.ini".
  out = new TScenario(std::filesystem::path(source).filename().string());
  std::string text, error;
  if (!ReadWholeFile(source, text, &error)) {
    err << "velkor-tool " << CommandName << ": cannot read " << source << ": " << error << '\n';
    return false;
  }
  out->GetIni(text);
  return true;
}

// Wraps WritePng, putting the command's prefix before its reason on err.
bool WritePicture(const std::string& path, const TRawImage& image, std::ostream& err) {
  std::string error;
  if (WritePng(path, image, error)) return true;
  err << "velkor-tool " << CommandName << ": " << error << '\n';
  return false;
}

// Restores the program-wide trigger-name switch when the command ends.
struct TKeepTriggerNames {
  // Captures the switch's value when the object is built.
  bool saved = ShowTriggerNames;
  // Runs on every return from Render. Since keep is declared before view, it runs after view is
  // destroyed.
  ~TKeepTriggerNames() { ShowTriggerNames = saved; }
};

// Unlike scenario diff and graph, render needs --data: an empty directory is a usage error.
int Render(const TToolArgs& args, std::ostream&, std::ostream& err) {
  TToolArgs rest = args;
  std::string directory;
  TRenderOptions o;
  if (!TakeDataOption(rest, directory) || !ParseOptions(rest, o, err) || directory.empty())
    return ToolUsage(CommandName, err);

  TToolDataSet set;
  if (!set.Open(directory, CommandName, err)) return 2;

  TKeepTriggerNames keep;
  TMapView view;
  // The mask is cleared first, so only the kinds in --layers are visible, whatever the view's
  // default mask holds.
  view.VisibleMask = 0;
  view.SetVisible(o.layers, true);
  TScenario* loaded = nullptr;
  const bool ok = LoadScenario(o.scenario, set.Data, loaded, err);
  // Ownership is taken before ok is tested, so a scenario built by a failed load is still freed.
  std::unique_ptr<TScenario> scenario(loaded);
  if (!ok) return 2;

  TMapImageOptions image;
  image.Layers = o.layers;
  image.Grid = o.grid;
  image.GridLines = o.gridLines;
  image.OutlineLabels = o.outlineLabels;
  image.ZoomPercent = o.zoom;
  image.X = o.viewX;
  image.Y = o.viewY;
  image.Width = o.viewWidth;
  image.Height = o.viewHeight;
  // The view, the scenario and the data set's image cache together give the picture at the chosen
  // zoom and view.
  const TRawImage* picture = ComposeMapImage(view, *scenario, *set.Cache, image);
  if (!picture) {
    err << "velkor-tool " << CommandName << ": the view cannot be drawn\n";
    return 2;
  }
  if (!o.diff.empty()) {
    // OTHER is always a file; the mix: prefix is not looked at here.
    TToolScenario other(o.diff);
    if (!other.Load(CommandName, err)) return 2;
    // OTHER comes first, as in "scenario diff OTHER SCENARIO". The frames use the same origin and
    // zoom as the composed picture, so they land on the drawn cells, and they are drawn into the
    // view's screen buffer before the map is written.
    MarkCells(*view.ScreenBuffer(), logic::DiffScenarios(other.Scenario(), *scenario).ChangedCells(), o.viewX, o.viewY,
              o.zoom, TMapView::BlockColour);
  }
  // The map is written before the radar, so a failed map write means no radar file.
  if (!WritePicture(o.output, *picture, err)) return 2;
  if (!o.radar.empty()) {
    TScenarioView radar(*scenario);
    // The radar is drawn by the same view that composed the map, so its rectangle belongs to that
    // view.
    view.DrawRadar(*scenario, radar);
    if (!WritePicture(o.radar, view.RadarPicture(), err)) return 2;
  }
  return 0;
}

const TToolCommandRegistrar renderCommand({
    CommandName,
    "SCENARIO --data DIR -o MAP.png [--radar RADAR.png] [--layers MASK] [--grid | --grid-lines] [--zoom [LEVEL]] [--outline-labels] [--view X,Y,W,H] [--diff OTHER]",
    "Draws the scenario as the editor's map view does and writes the picture to MAP.png in the game's\n"
    "palette: terrain, the visible objects with their pictures, the map bounds, and with --grid the\n"
    "grid dots (--grid-lines: lines along the cells' edges); --zoom LEVEL draws at 25, 50, 100, 200 or 400\n"
    "percent as the editor's zoom levels do, --zoom alone at 200; labels are outlined below 100 and with\n"
    "--outline-labels. The whole 3072 x 3072 map unless --view gives the top-left\n"
    "map pixel X,Y and the size W x H of the view (X, Y 0..3071; W 1..4096, H 2..4096; beyond the map is\n"
    "black). --radar also writes the 128 x 128 radar picture with the view's rectangle.\n"
    "--diff OTHER frames every cell that differs between the scenario file OTHER and SCENARIO (what\n"
    "velkor-tool scenario diff OTHER SCENARIO reports: the ground's cells and the cells of the map\n"
    "objects added, removed or changed) in the editor's selection colour.\n"
    "SCENARIO is a file, or mix:NAME for an entry of the scenario archive (general.mix).\n"
    "The game data set is opened from DIR (vorn1.mix and the main archives, separate or as vorn.mix).\n"
    "--layers is the mask of visible kinds (default 0x13FF): 1 overlay, 2 smudge, 4 terrain, 8 base,\n"
    "16 structure, 32 vehicle, 64 ship, 128 infantry, 256 waypoint, 512 cell trigger, 4096 trigger names;\n"
    "decimal, or hexadecimal after 0x or $.\n"
    "Every message the data set, the image cache and the scenario show goes to standard error, one line\n"
    "each. Exit 0 when the pictures were written; 2 on misuse, or when the data set or the scenario\n"
    "cannot be opened or a picture cannot be written.",
    Render});

}  // namespace
