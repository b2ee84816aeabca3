// The demo game data set's pictures: every type the catalogue names has a decodable picture of the
// shape the image cache expects, in the archive it reads it from; the direction frames turn the
// right way; turrets land on their hulls; the file formats the decoder supports all occur; the set
// is the same to the byte every time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "catalogue/MapObjectTypes.h"
#include "graphics/SpriteFile.h"
#include "graphics/TemplateFile.h"
#include "demodata/DemoPictures.h"

namespace {

// The image cache reads sprite files whole into a work area of this size.
constexpr size_t SpriteWorkArea = 100000;

using TFileMap = std::map<std::string, std::vector<uint8_t>>;

// Later files with the same name overwrite earlier ones; the map is ordered by name, so two maps
// compare equal whatever order their lists had.
TFileMap ByName(const TDemoFiles& files) {
  TFileMap map;
  for (const TDemoFile& f : files) map[f.Name] = f.Data;
  return map;
}

// Every archive's pictures, generated once for the whole suite.
struct TSets {
  // Indexed by theater number 0 to 2.
  TFileMap Theater[3];
  TFileMap Conquer, Hires, Expansion, ExpansionHires;
  // The seven archives in a fixed order; the pointers stay valid while this object lives, and the
  // object Sets returns is static.
  std::vector<const TFileMap*> All() const {
    return {&Theater[0], &Theater[1], &Theater[2], &Conquer, &Hires, &Expansion, &ExpansionHires};
  }
};

const TSets& Sets() {
  // The static is initialised once, on the first call, so every test shares one generated copy.
  static const TSets sets = [] {
    TSets s;
    for (int t = 0; t < 3; ++t) s.Theater[t] = ByName(DemoTheaterFiles(t));
    s.Conquer = ByName(DemoConquerFiles());
    s.Hires = ByName(DemoHiresFiles());
    s.Expansion = ByName(DemoExpansionFiles());
    s.ExpansionHires = ByName(DemoExpansionHiresFiles());
    return s;
  }();
  return sets;
}

// Exact, case-sensitive lookup; returns a pointer into the map, or null when the name is absent.
const std::vector<uint8_t>* Find(const TFileMap& set, const std::string& name) {
  const auto it = set.find(name);
  return it == set.end() ? nullptr : &it->second;
}

int FrameCount(const std::vector<uint8_t>& file) {
  TSpriteHeader h;
  // Gives -1 when the header cannot be read, so a MinFrames check fails and the frame loops run
  // zero times.
  return ReadSpriteHeader(file.data(), file.size(), h) ? h.FrameCount : -1;
}

// Palette indices 80 to 95 inclusive.
bool IsHouseColour(uint8_t c) { return c >= 80 && c <= 95; }

// The centre of the non-transparent pixels of a frame, relative to the frame's centre.
struct TOffset {
  double X = 0, Y = 0;
};
// Pixel values 0 and 4 count as background. Pixel centres are used: in a 4-wide frame with one
// pixel at x = 3, X = 3.5 − 2 = 1.5. An empty frame gives (0, 0), which fails every direction
// check below.
TOffset Centroid(const TRawImage& img) {
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x)
      if (img.At(x, y) != 0 && img.At(x, y) != 4) {
        sx += x + 0.5;
        sy += y + 0.5;
        ++n;
      }
  if (n == 0) return {};
  return {sx / n - img.Width() / 2.0, sy / n - img.Height() / 2.0};
}

// One sprite check: which archive, which file, and what the image cache needs from it.
struct TSpriteExpectation {
  const TFileMap* Set;
  std::string Name;
  int MinFrames;    // the frames the image cache reads must exist
  int ShownFrame;   // the frame it shows
  bool Cells;       // picture size a multiple of 24 both ways
};

void ExpectSprite(const TSpriteExpectation& e) {
  SCOPED_TRACE(e.Name);
  const std::vector<uint8_t>* file = Find(*e.Set, e.Name);
  // ASSERT only returns from this helper, so the calling test goes on with the next row.
  ASSERT_NE(file, nullptr) << "missing";
  EXPECT_LE(file->size(), SpriteWorkArea);
  EXPECT_GE(FrameCount(*file), e.MinFrames);
  // Every frame must decode, not just the ones the cache shows.
  for (int k = 0; k < FrameCount(*file); ++k) EXPECT_NE(DecodeFrame(*file, k), nullptr) << "frame " << k;
  const TRawImagePtr shown = DecodeFrame(*file, e.ShownFrame);
  ASSERT_NE(shown, nullptr);
  bool drawn = false;
  // The shown frame must hold at least one pixel that is not 0.
  for (size_t i = 0; i < shown->Size(); ++i) drawn = drawn || shown->Pixels()[i] != 0;
  EXPECT_TRUE(drawn) << "the shown frame is empty";
  // For cell-shaped pictures both sides are multiples of 24, and the width must also be above
  // zero.
  if (e.Cells) {
    EXPECT_EQ(shown->Width() % 24, 0);
    EXPECT_EQ(shown->Height() % 24, 0);
    EXPECT_GT(shown->Width(), 0);
  }
}

}  // namespace

TEST(DemoPictures, EveryGeneralObjectTypeHasAPictureOfTheExpectedShape) {
  const TSets& s = Sets();
  std::vector<TSpriteExpectation> rows;
  for (int row = 0; row < 25; ++row) {
    // Walls need 16 frames; rows 5 to 8 need 12 frames and show frame 11; rows 9 to 12 need 3 and
    // show frame 2; all other overlays need one frame and show frame 0.
    const int frames = IsWallOverlay(row) ? 16 : (row >= 5 && row <= 8 ? 12 : (row >= 9 && row <= 12 ? 3 : 1));
    const int shown = row >= 5 && row <= 8 ? 11 : (row >= 9 && row <= 12 ? 2 : 0);
    rows.push_back({&s.Conquer, OverlayTypes.ID(row) + ".SHP", frames, shown, false});
  }
  // Base buildings 0 to 83: walls have 16 frames and are not cell-shaped; all others are one
  // cell-shaped frame.
  for (int row = 0; row < 84; ++row) {
    const bool wall = TBuildingTypes::IsWall(row);
    rows.push_back({&s.Conquer, BuildingTypes.ID(row) + ".SHP", wall ? 16 : 1, 0, !wall});
  }
  // Rows 84 to 86 are read from the expansion archive, not the base one.
  for (int row = 84; row <= 86; ++row) rows.push_back({&s.Expansion, BuildingTypes.ID(row) + ".SHP", 1, 0, true});
  rows.push_back({&s.Conquer, "WEAP2.SHP", 1, 0, true});
  for (int row = 0; row <= 13; ++row) rows.push_back({&s.Conquer, UnitTypes.ID(row) + ".SHP", 32, 0, false});
  for (const char* id : {"SS", "DD", "CA", "PT"}) rows.push_back({&s.Conquer, std::string(id) + ".SHP", 16, 0, false});
  rows.push_back({&s.Conquer, "LST.SHP", 1, 0, false});
  for (const char* id : {"SSAM", "TURR", "MGUN"}) rows.push_back({&s.Conquer, std::string(id) + ".SHP", 29, 0, false});
  for (int row = 0; row < 7; ++row) rows.push_back({&s.Conquer, AircraftTypes.ID(row) + ".SHP", 32, 0, false});
  // Infantry rows 0 to 20 come from the conquer archive, 21 to 23 from hires and 24 to 25 from
  // expansion hires, each with 8 frames.
  for (int row = 0; row <= 20; ++row) rows.push_back({&s.Conquer, InfantryTypes.ID(row) + ".SHP", 8, 0, false});
  for (int row = 21; row <= 23; ++row) rows.push_back({&s.Hires, InfantryTypes.ID(row) + ".SHP", 8, 0, false});
  for (int row = 24; row <= 25; ++row) rows.push_back({&s.ExpansionHires, InfantryTypes.ID(row) + ".SHP", 8, 0, false});
  for (const char* id : {"ANT1", "ANT2"}) rows.push_back({&s.Expansion, std::string(id) + ".SHP", 8, 0, false});
  for (const char* id : {"CTNK", "QTNK"}) rows.push_back({&s.Expansion, std::string(id) + ".SHP", 32, 0, false});
  rows.push_back({&s.Expansion, "MSUB.SHP", 16, 0, false});
  rows.push_back({&s.Expansion, "CARR.SHP", 1, 0, false});
  // Turret frames in the hull's own sprite: up to frame 60 (tanks, the jammer's dish), 39 (the gap
  // generator's panel), 66 (the Phase Transport).
  for (const char* id : {"4TNK", "3TNK", "2TNK", "1TNK", "MRJ"}) rows.push_back({&s.Conquer, std::string(id) + ".SHP", 61, 60, false});
  rows.push_back({&s.Conquer, "MGG.SHP", 40, 39, false});
  rows.push_back({&s.Expansion, "TTNK.SHP", 61, 60, false});
  rows.push_back({&s.Expansion, "STNK.SHP", 67, 66, false});
  for (const TSpriteExpectation& e : rows) ExpectSprite(e);
}

TEST(DemoPictures, ExpansionPicturesAreNotInTheBaseArchivesAndTheGapsAreNowhere) {
  const TSets& s = Sets();
  // These expansion-only names must not also appear in the base archive.
  for (const char* name : {"QUEE.SHP", "LAR1.SHP", "LAR2.SHP", "MSUB.SHP", "CARR.SHP", "TTNK.SHP", "STNK.SHP",
                           "SHOK.SHP", "MECH.SHP", "HOLBRECK.SHP"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Find(s.Conquer, name), nullptr);
  }
  const std::vector<std::string> gaps = DemoLeftOutPictures();
  // Exactly these two names are left out, in this order.
  EXPECT_EQ(gaps, (std::vector<std::string>{"ANT3.SHP", "DTRK.SHP"}));
  // A left-out picture must be absent from all seven archives.
  for (const std::string& gap : gaps)
    for (const TFileMap* set : s.All()) EXPECT_EQ(Find(*set, gap), nullptr) << gap;
}

TEST(DemoPictures, TheatersHoldTheirTemplatesTerrainSmudgesAndCivilians) {
  const TSets& s = Sets();
  const char* indoorPrefixes[] = {"ARRO", "FLOR", "GFLR", "GSTR", "LWAL", "STRP", "WALL", "XTRA"};
  for (int t = 0; t < 3; ++t) {
    SCOPED_TRACE(TheaterTypes.Name(t));
    const TFileMap& set = s.Theater[t];
    const std::string ext = "." + TheaterTypes.Extension(t);
    // Theater 2 is the indoor one.
    const bool indoor = t == 2;
    for (int row = 0; row < 401; ++row) {
      const std::string id = TemplateTypes.ID(row);
      bool indoorRow = false;
      // rfind(p, 0) == 0 tests whether id starts with p.
      for (const char* p : indoorPrefixes) indoorRow = indoorRow || id.rfind(p, 0) == 0;
      // HILL01 is never in a theater and CLEAR1 is in every one; any other template is present
      // exactly when its indoor prefix matches the theater, so an id starting with FLOR is
      // expected only in theater 2.
      const bool expected = id != "HILL01" && (id == "CLEAR1" || indoorRow == indoor);
      const std::vector<uint8_t>* file = Find(set, id + ext);
      ASSERT_EQ(file != nullptr, expected) << id;
      if (!file) continue;
      const TTemplateFile tf(*file);
      ASSERT_TRUE(tf.Valid()) << id;
      auto tile = NewRawImage(24, 24);
      int kept = 0;
      for (int n = 0; n < tf.Width() * tf.Height(); ++n) {
        // Empty cells are skipped; every other cell must decode, and at least one must be
        // non-empty.
        if (tf.Map()[n] == TemplateLayout::EmptyCell) continue;
        ++kept;
        EXPECT_TRUE(tf.GetTileByIndex(n, *tile)) << id << " cell " << n;
      }
      EXPECT_GT(kept, 0) << id;
    }
    for (int row = 0; row < 35; ++row) {
      const std::string id = TerrainTypes.ID(row);
      // Indoors only the BOXES terrain types exist; outdoors all others exist, except the ICE
      // ones, which appear only in theater 1.
      const bool expected = indoor ? id.rfind("BOXES", 0) == 0
                                   : id.rfind("BOXES", 0) != 0 && (id.rfind("ICE", 0) != 0 || t == 1);
      EXPECT_EQ(Find(set, id + ext) != nullptr, expected) << id;
      if (expected) ExpectSprite({&set, id + ext, 1, 0, true});
    }
    for (int row = 0; row < 15; ++row) {
      const std::string name = SmudgeTypes.ID(row) + ext;
      // No smudge file exists indoors.
      EXPECT_EQ(Find(set, name) != nullptr, !indoor) << name;
      if (indoor) continue;
      // Rows 12 to 14 are bibs with 2 × (16 − row) frames: 8 for row 12, 6 for row 13, 4 for row
      // 14, that is 4, 3 or 2 cells over two lines.
      const bool bib = row >= 12;
      ExpectSprite({&set, name, bib ? 2 * (16 - row) : 1, 0, true});
      if (bib) {
        // Cell frames assembled (16 - row) wide, two lines: every one a 24 × 24 square.
        EXPECT_EQ(FrameCount(*Find(set, name)), 2 * (16 - row)) << name;
        // The last frame is checked as a representative cell.
        const TRawImagePtr cell = DecodeFrame(*Find(set, name), 2 * (16 - row) - 1);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->Width(), 24);
        EXPECT_EQ(cell->Height(), 24);
      }
    }
    // Building rows 45 to 81 have a picture of their own in each outdoor theater and none indoors.
    for (int row = 45; row <= 81; ++row) {
      const std::string name = BuildingTypes.ID(row) + ext;
      EXPECT_EQ(Find(set, name) != nullptr, !indoor) << name;
      if (!indoor) ExpectSprite({&set, name, 1, 0, true});
    }
    // HILL01 is held only by the expansion archive, once for each theater extension.
    EXPECT_EQ(Find(set, "HILL01" + ext), nullptr);
    const std::vector<uint8_t>* hill = Find(s.Expansion, "HILL01" + ext);
    ASSERT_NE(hill, nullptr);
    EXPECT_TRUE(TTemplateFile(*hill).Valid());
  }
}

TEST(DemoPictures, ClearGroundIsFourByFourWithSixteenIconsAndOtherTemplatesVaryInShape) {
  const TSets& s = Sets();
  for (int t = 0; t < 3; ++t) {
    SCOPED_TRACE(TheaterTypes.Name(t));
    const TTemplateFile clear(*Find(s.Theater[t], "CLEAR1." + TheaterTypes.Extension(t)));
    // ASSERT here because the loop below reads 16 map entries.
    ASSERT_EQ(clear.Width(), 4);
    ASSERT_EQ(clear.Height(), 4);
    EXPECT_GE(clear.IconCount(), 16u);
    // Sixteen different icons: every cell its own tile, none the same as another.
    std::set<std::vector<uint8_t>> tiles;
    auto tile = NewRawImage(24, 24);
    for (int n = 0; n < 16; ++n) {
      // The layout is the identity: cell n uses icon n.
      EXPECT_EQ(clear.Map()[n], n);
      ASSERT_TRUE(clear.GetTileByIndex(n, *tile));
      // Each tile is 24 × 24 = 576 bytes; the set keeps only distinct ones, so 16 entries means no
      // two tiles are alike.
      tiles.insert(std::vector<uint8_t>(tile->Pixels(), tile->Pixels() + 576));
    }
    EXPECT_EQ(tiles.size(), 16u);
    // Shapes: single cells, larger ones, and some that leave cells empty.
    bool single = false, large = false, withEmpty = false;
    // Every valid template file of the theater counts; files that do not parse as templates are
    // skipped.
    for (const auto& [name, data] : s.Theater[t]) {
      const TTemplateFile tf(data);
      if (!tf.Valid()) continue;
      single = single || tf.Width() * tf.Height() == 1;
      // Six cells or more counts as large, so a 3 × 2 template qualifies.
      large = large || tf.Width() * tf.Height() >= 6;
      for (int n = 0; n < tf.Width() * tf.Height(); ++n) withEmpty = withEmpty || tf.Map()[n] == TemplateLayout::EmptyCell;
    }
    EXPECT_TRUE(single);
    EXPECT_TRUE(large);
    EXPECT_TRUE(withEmpty);
  }
}

TEST(DemoPictures, TemplatesTheRadarShowsAsWaterHoldWaterAndLandTemplatesNone) {
  // The radar colours water templates by their table colour 11; their pictures must show water
  // (palette 96..111) over a good part of them (a river bend at least a sixth), while clear ground,
  // roads and cliffs hold none.
  const TSets& s = Sets();
  // Only the two outdoor theaters are checked.
  for (int t = 0; t < 2; ++t) {
    const std::string ext = "." + TheaterTypes.Extension(t);
    for (int row = 0; row < 400; ++row) {
      const std::string id = TemplateTypes.ID(row);
      const std::vector<uint8_t>* file = Find(s.Theater[t], id + ext);
      if (!file) continue;
      SCOPED_TRACE(id + ext);
      const TTemplateFile tf(*file);
      auto tile = NewRawImage(24, 24);
      int water = 0, all = 0;
      for (int n = 0; n < tf.Width() * tf.Height(); ++n) {
        // Only cells that decode count, toward both the water total and the overall total.
        if (!tf.GetTileByIndex(n, *tile)) continue;
        for (size_t i = 0; i < tile->Size(); ++i) water += tile->Pixels()[i] >= 96 && tile->Pixels()[i] <= 111;
        all += static_cast<int>(tile->Size());
      }
      // Land here means CLEAR1, a three-character id starting with D or S, or an id starting with
      // RF.
      const bool land = id == "CLEAR1" || (id.size() == 3 && (id[0] == 'D' || id[0] == 'S')) || id.rfind("RF", 0) == 0;
      if (TemplateTypes.RadarColor(row) == 11) {
        // water × 6 ≥ all means at least a sixth is water: a 4-cell template of 2304 pixels needs
        // at least 384 of them.
        EXPECT_GE(water * 6, all);
      }
      if (land) {
        EXPECT_EQ(water, 0);
      }
    }
  }
}

TEST(DemoPictures, BibStructuresAreTwoToFourCellsWideAndFindTheirBib) {
  const TSets& s = Sets();
  for (int row = 0; row < 84; ++row) {
    if (!BuildingTypes.Bib(row)) continue;
    SCOPED_TRACE(BuildingTypes.ID(row));
    const TRawImagePtr picture = DecodeFrame(*Find(s.Conquer, BuildingTypes.ID(row) + ".SHP"), 0);
    ASSERT_NE(picture, nullptr);
    // The width in cells comes from frame 0; 72 pixels gives 3 cells.
    const int bib = BibSmudgeIndex(picture->Width() / 24);
    // The index must be one of the bib smudge rows, 12 or above, and exist in both outdoor
    // theaters.
    ASSERT_GE(bib, 12);
    for (int t = 0; t < 2; ++t) EXPECT_NE(Find(s.Theater[t], SmudgeTypes.ID(bib) + "." + TheaterTypes.Extension(t)), nullptr);
  }
  // All three bib widths are in use.
  std::set<int> widths;
  for (int row = 0; row < 84; ++row)
    if (BuildingTypes.Bib(row)) widths.insert(DecodeFrame(*Find(s.Conquer, BuildingTypes.ID(row) + ".SHP"), 0)->Width() / 24);
  // Exactly the widths 2, 3 and 4 cells occur, no more and no fewer.
  EXPECT_EQ(widths, (std::set<int>{2, 3, 4}));
  // The War Factory's door overlay matches the factory.
  const TRawImagePtr weap = DecodeFrame(*Find(s.Conquer, "WEAP.SHP"), 0), door = DecodeFrame(*Find(s.Conquer, "WEAP2.SHP"), 0);
  // The door overlay must match the factory's frame 0 in width and height.
  EXPECT_EQ(weap->Width(), door->Width());
  EXPECT_EQ(weap->Height(), door->Height());
}

TEST(DemoPictures, GrowthStagesGrow) {
  // Ore shows frame 11 and gems frame 2: the later stage holds more than the first one.
  const TSets& s = Sets();
  // Counts the pixels that are not 0.
  auto drawn = [](const TRawImage& img) {
    int n = 0;
    for (size_t i = 0; i < img.Size(); ++i) n += img.Pixels()[i] != 0;
    return n;
  };
  for (const auto& [name, last] : std::vector<std::pair<std::string, int>>{{"GOLD01.SHP", 11}, {"GOLD04.SHP", 11}, {"GEM01.SHP", 2}, {"GEM03.SHP", 2}}) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t>& file = *Find(s.Conquer, name);
    // The later stage must hold strictly more drawn pixels than frame 0.
    EXPECT_GT(drawn(*DecodeFrame(file, last)), drawn(*DecodeFrame(file, 0)));
  }
}

TEST(DemoPictures, DirectionFramesTurnCounterClockwiseFromNorth) {
  // A turret's barrel points where it faces, so its pixels lie off-centre that way. Frame 32 + f
  // faces ((32 - f) mod 32) × 11.25 degrees clockwise from north: 32 north, 40 west, 48 south,
  // 56 east; the image cache's direction picture d (frame (32 - 4d) mod 32) then faces d × 45.
  const TSets& s = Sets();
  struct TRow {
    std::string Name;
    int Frame;
    // Dy = −1 means upward, since y grows downward in the frame.
    int Dx, Dy;  // expected sign of the offset, 0: not checked
  };
  // Frame 60 is f = 28, so it faces (32 − 28) × 11.25 = 45 degrees, north-east: right and up.
  // TURR's frames 0, 8 and 24 face north, west and east.
  const std::vector<TRow> rows = {
      {"2TNK.SHP", 32, 0, -1}, {"2TNK.SHP", 40, -1, 0}, {"2TNK.SHP", 48, 0, 1}, {"2TNK.SHP", 56, 1, 0},
      {"2TNK.SHP", 60, 1, -1}, {"TURR.SHP", 0, 0, -1}, {"TURR.SHP", 8, -1, 0}, {"TURR.SHP", 24, 1, 0},
  };
  for (const TRow& r : rows) {
    SCOPED_TRACE(r.Name + " frame " + std::to_string(r.Frame));
    const TRawImagePtr frame = DecodeFrame(*Find(s.Conquer, r.Name), r.Frame);
    ASSERT_NE(frame, nullptr);
    const TOffset c = Centroid(*frame);
    if (r.Dx) {
      // The offset must be more than half a pixel in the expected direction.
      EXPECT_GT(c.X * r.Dx, 0.5);
    }
    if (r.Dy) {
      EXPECT_GT(c.Y * r.Dy, 0.5);
    }
  }
  // Vehicles and infantry: a turned frame differs from the frame opposite it.
  for (const auto& [name, a, b] : std::vector<std::tuple<std::string, int, int>>{{"JEEP.SHP", 0, 16}, {"E1.SHP", 2, 6}, {"SS.SHP", 4, 12}}) {
    SCOPED_TRACE(name);
    const TRawImagePtr fa = DecodeFrame(*Find(s.Conquer, name), a), fb = DecodeFrame(*Find(s.Conquer, name), b);
    EXPECT_NE(std::vector<uint8_t>(fa->Pixels(), fa->Pixels() + fa->Size()),
              std::vector<uint8_t>(fb->Pixels(), fb->Pixels() + fb->Size()));
  }
}

TEST(DemoPictures, ShipTurretsStandOnTheirDecks) {
  // The image cache copies turret frames onto the hull pictures at fixed places (top-left corner
  // given); the centre of each turret frame must fall on the hull.
  const TSets& s = Sets();
  struct TPlace {
    int X, Y;
  };
  struct TShip {
    std::string Hull;
    std::vector<TPlace> Places;  // per direction picture d = 0..7
  };
  // CA appears twice, one row of places for each of its two turrets.
  const std::vector<TShip> ships = {
      {"DD.SHP", {{24, 21}, {23, 19}, {23, 18}, {24, 17}, {24, 18}, {24, 18}, {25, 18}, {25, 18}}},
      {"CA.SHP", {{27, 17}, {39, 21}, {45, 28}, {38, 34}, {26, 37}, {14, 34}, {8, 28}, {15, 20}}},
      {"CA.SHP", {{27, 43}, {9, 38}, {3, 28}, {11, 18}, {26, 14}, {43, 18}, {50, 28}, {45, 37}}},
      {"PT.SHP", {{16, 10}, {24, 12}, {25, 17}, {24, 21}, {15, 24}, {6, 22}, {3, 17}, {6, 12}}},
  };
  for (const TShip& ship : ships)
    for (int d = 0; d < 8; ++d) {
      SCOPED_TRACE(ship.Hull + " picture " + std::to_string(d));
      // Picture d uses hull frame (16 − 2d) mod 16: d = 0 gives 0, d = 1 gives 14, d = 7 gives 2.
      const TRawImagePtr hull = DecodeFrame(*Find(s.Conquer, ship.Hull), (16 - 2 * d) % 16);
      ASSERT_NE(hull, nullptr);
      // The turret centre is taken as 8 pixels right of and below the given corner.
      const int x = ship.Places[d].X + 8, y = ship.Places[d].Y + 8;
      ASSERT_LT(x, hull->Width());
      ASSERT_LT(y, hull->Height());
      const uint8_t c = hull->At(x, y);
      // Pixel values 0 and 4 are the same background values that Centroid ignores.
      EXPECT_TRUE(c != 0 && c != 4) << "turret centre off the hull";
    }
}

TEST(DemoPictures, HouseColoursMarkTheOwnersParts) {
  const TSets& s = Sets();
  std::vector<std::pair<const TFileMap*, std::string>> owned;
  // Buildings 0 to 36, units 0 to 13, the named base types, the expansion types and SHOK from
  // expansion hires must all show house colour in frame 0.
  for (int row = 0; row <= 36; ++row) owned.push_back({&s.Conquer, BuildingTypes.ID(row)});
  for (int row = 0; row <= 13; ++row) owned.push_back({&s.Conquer, UnitTypes.ID(row)});
  for (const char* id : {"SS", "DD", "CA", "PT", "LST", "SSAM", "TURR", "MGUN", "E1", "E2", "E3", "E4", "E6", "GNRL"})
    owned.push_back({&s.Conquer, id});
  for (const char* id : {"CTNK", "TTNK", "QTNK", "STNK", "MSUB", "CARR"}) owned.push_back({&s.Expansion, id});
  owned.push_back({&s.ExpansionHires, "SHOK"});
  for (const auto& [set, id] : owned) {
    SCOPED_TRACE(id);
    const TRawImagePtr frame = DecodeFrame(*Find(*set, id + ".SHP"), 0);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(std::any_of(frame->Pixels(), frame->Pixels() + frame->Size(), IsHouseColour));
  }
  // Civilian buildings keep their colours whoever owns them.
  for (int row = 45; row <= 81; ++row) {
    SCOPED_TRACE(BuildingTypes.ID(row));
    const TRawImagePtr frame = DecodeFrame(*Find(s.Conquer, BuildingTypes.ID(row) + ".SHP"), 0);
    // Rows 56 to 62 are exempt; all other civilian rows must use no house colour at all.
    if (row >= 56 && row <= 62) continue;  // the fields: the wheat is gold
    EXPECT_FALSE(std::any_of(frame->Pixels(), frame->Pixels() + frame->Size(), IsHouseColour));
  }
}

TEST(DemoPictures, AllFrameFormatsAndThePaletteFlagOccurAndFilesFitTheWorkArea) {
  std::set<int> formats;
  bool withPalette = false, withoutPalette = false;
  for (const TFileMap* set : Sets().All())
    for (const auto& [name, data] : *set) {
      // Files that parse as templates and are named after a known template id are skipped; every
      // other file must be a sprite that fits the work area.
      if (TTemplateFile(data).Valid() && TemplateTypes.IndexByID(name.substr(0, name.find('.'))) >= 0) continue;
      SCOPED_TRACE(name);
      EXPECT_LE(data.size(), SpriteWorkArea);
      TSpriteHeader h;
      ASSERT_TRUE(ReadSpriteHeader(data.data(), data.size(), h));
      (h.Flags & SpriteLayout::PaletteFlag ? withPalette : withoutPalette) = true;
      for (int k = 0; k < h.FrameCount; ++k) {
        // The format byte of frame k sits inside its entry in the table after the header.
        const size_t at = SpriteLayout::HeaderSize + SpriteLayout::EntrySize * k + SpriteLayout::EntryFormat;
        ASSERT_LT(at, data.size());
        formats.insert(data[at]);
      }
    }
  // Exactly these three formats must occur across all archives, none missing and no others.
  EXPECT_EQ(formats, (std::set<int>{SpriteKeyFrame, SpriteDeltaFrame, SpriteChainedFrame}));
  EXPECT_TRUE(withPalette);
  EXPECT_TRUE(withoutPalette);
}

TEST(DemoPictures, NamesAreUpperCaseAndUniqueAndEveryRunGivesTheSameBytes) {
  const TSets& s = Sets();
  const std::vector<std::pair<TDemoFiles, const TFileMap*>> again = {
      {DemoTheaterFiles(0), &s.Theater[0]}, {DemoTheaterFiles(1), &s.Theater[1]}, {DemoTheaterFiles(2), &s.Theater[2]},
      {DemoConquerFiles(), &s.Conquer},     {DemoHiresFiles(), &s.Hires},         {DemoExpansionFiles(), &s.Expansion},
      {DemoExpansionHiresFiles(), &s.ExpansionHires}};
  for (const auto& [files, first] : again) {
    // Generating each archive again must give byte-identical files with the same names.
    EXPECT_TRUE(ByName(files) == *first) << "a second run differs";
    std::set<std::string> names;
    for (const TDemoFile& f : files) {
      // insert(...).second is false for a name already seen.
      EXPECT_TRUE(names.insert(f.Name).second) << f.Name << " twice";
      // Only ASCII a to z counts as lower case.
      EXPECT_TRUE(std::none_of(f.Name.begin(), f.Name.end(), [](char c) { return c >= 'a' && c <= 'z'; })) << f.Name;
    }
  }
  // Theater numbers outside 0 to 2 give an empty list.
  EXPECT_TRUE(DemoTheaterFiles(3).empty());
  EXPECT_TRUE(DemoTheaterFiles(-1).empty());
}
