/*
 * Tests TGrData, the cache of decoded pictures built from an open TGameData. Its constructor reads
 * conquer.mix, the three theater archives, hires.mix and the optional expansion archives, and the
 * queries then answer from what was loaded. Each test fills a TDataFiles with in-memory archives
 * and builds a TCache, which keeps the data set alive and records messages while the cache is
 * built. Sprites come from FrameSprite or HullAndTurret, so a pixel's colour tells which frame it
 * came from. That lets the tests check frame choice, turret placement, house recolouring, theater
 * switching and how damaged files are handled.
 */
#include <gtest/gtest.h>

#include <random>

#include "GameDataFixture.h"
#include "PictureText.h"
#include "archive/MixId.h"
#include "../archive/MixTestUtil.h"
#include "catalogue/MapObjectTypes.h"
#include "core/Messages.h"
#include "graphics/GameData.h"
#include "graphics/GrData.h"
#include "graphics/HouseColours.h"
#include "graphics/Palette.h"
#include "graphics/TextDrawing.h"

using namespace gamedatatest;
using namespace picturetext;

namespace {

// The size in pixels of one map cell, used for template tiles and bib cells.
constexpr int Cell = 24;

// The archives of one test's data set; the theater archives always exist unless marked missing.
struct TDataFiles {
  // Each archive's entries are keyed by file name. theater[0..2] are the desert, snow and winter
  // archives, in that order.
  TFiles conquer, hires, expansion, expansionHires;
  TFiles theater[3];
  // conquerDamaged matters only when hasConquer is set. The hires archive is always built, so it
  // has no flag.
  bool hasConquer = true, conquerDamaged = false, hasExpansion = false, hasExpansionHires = false;
  bool theaterMissing[3] = {false, false, false};
};

// Marked adds ROLE.TXT to every archive, so an empty TFiles still makes a valid archive. A theater
// archive gets the default name.
std::unique_ptr<TGameData> OpenData(const TDataFiles& f) {
  auto data = std::make_unique<TGameData>();
  if (f.hasConquer) {
    data->ConquerMix = f.conquerDamaged ? std::make_unique<TMixFile>(Damaged(), "conquer.mix")
                                        : MemoryArchive(Marked("conquer", f.conquer), "conquer.mix");
  }
  // Pointers to the three members let one loop fill them in theater order.
  std::unique_ptr<TMixFile>* theaters[3] = {&data->DesertMix, &data->SnowMix, &data->WinterMix};
  for (int t = 0; t < 3; ++t) {
    if (!f.theaterMissing[t]) *theaters[t] = MemoryArchive(Marked("theater", f.theater[t]));
  }
  data->HiresMix = MemoryArchive(Marked("hires", f.hires), "hires.mix");
  if (f.hasExpansion) data->ExpansionMix = MemoryArchive(Marked("expansion", f.expansion), "vorn2.mix");
  if (f.hasExpansionHires) data->ExpansionHiresMix = MemoryArchive(Marked("hires1", f.expansionHires), "hires1.mix");
  return data;
}

// Builds the cache with messages recorded.
struct TCache {
  // Members are built in declaration order. data comes first because cache's constructor reads it,
  // and scope follows sink, so messages sent during construction are recorded. Destruction runs in
  // reverse.
  explicit TCache(const TDataFiles& files) : data(OpenData(files)), scope(&sink), cache(*data) {}
  std::unique_ptr<TGameData> data;
  TRecordingSink sink;
  TScopedMessageSink scope;
  TGrData cache;
};

// Hull and turret frames in one sprite of size × size: frames below `hullFrames` are filled with
// base + k; the others are transparent but for a 2 × 2 patch of base + k at (patch, patch).
Bytes HullAndTurret(int size, int count, int hullFrames, uint8_t base, int patch) {
  // For example, with size 24, hullFrames 32, base 100 and patch 10, frame 40 is transparent
  // except pixels (10..11, 10..11), which are colour 140.
  return SpriteOf(size, size, count, [=](int k, Bytes& px) {
    if (k < hullFrames) {
      px.assign(px.size(), FrameColour(base, k));
      return;
    }
    for (int y = patch; y < patch + 2; ++y)
      for (int x = patch; x < patch + 2; ++x) px[static_cast<size_t>(y * size + x)] = FrameColour(base, k);
  });
}

// A picture of a house colour: one pixel of each ramp colour 80..95 on the first row, colour 100
// elsewhere.
Bytes HouseRampFrame(int width, int height) {
  Bytes px(static_cast<size_t>(width * height), 100);
  // The bound i < width stops a frame narrower than 16 pixels from writing past its first row.
  for (int i = 0; i < 16 && i < width; ++i) px[static_cast<size_t>(i)] = static_cast<uint8_t>(80 + i);
  return px;
}

// Any kind other than the four named ones is looked up as an overlay.
std::string Id(int row, const char* kind) {
  const std::string k = kind;
  if (k == "unit") return UnitTypes.ID(row);
  if (k == "vessel") return VesselTypes.ID(row);
  if (k == "infantry") return InfantryTypes.ID(row);
  if (k == "building") return BuildingTypes.ID(row);
  return OverlayTypes.ID(row);
}

// The placeholder as described: width of the ID in the small font + 1, seven lines of 82..88, the
// ID written in white from (1, 1).
TRawImagePtr ExpectedPlaceholder(const std::string& id) {
  // Built here from the described layout rather than from MakePlaceholder, so the test compares
  // against the described result.
  TRawImagePtr p = NewRawImage(SmallTextWidth(id) + 1, 7);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < p->Width(); ++x) p->At(x, y) = static_cast<uint8_t>(82 + y);
  DrawSmallText(*p, 1, 1, id, 15);
  return p;
}

}  // namespace

// Without conquer.mix, or with a damaged one, the cache stops early. The status is
// StatusNoConquerMix, no theater exists and queries answer false, yet the palette is already
// converted.
TEST(ImageCache, WithoutAUsableConquerMixNothingIsLoaded) {
  struct Row {
    const char* name;
    bool has, damaged;
    std::vector<std::string> messages;
  };
  const std::vector<Row> rows = {
      {"no conquer.mix", false, false, {"There was an error while opening the data file."}},
      {"damaged conquer.mix", true, true,
       {"Invalid mix format.", "There was an error while opening the data file."}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TDataFiles files;
    files.hasConquer = row.has;
    files.conquerDamaged = row.damaged;
    // A desert template is supplied, so a false TemplateExists shows that the theater was never
    // loaded, not merely that the file was absent.
    files.theater[0]["CLEAR1.DES"] = TemplateOf(1, 1, 40);
    TRecordingSink sink;
    TScopedMessageSink scope(&sink);
    auto data = OpenData(files);
    TGrData cache(*data);
    EXPECT_EQ(cache.Status, TGrData::StatusNoConquerMix);
    EXPECT_EQ(sink.Texts(), row.messages);
    EXPECT_EQ(cache.Th, nullptr);
    for (const auto& theater : cache.Theaters) EXPECT_EQ(theater, nullptr);
    EXPECT_FALSE(cache.TemplateExists(0));
    EXPECT_FALSE(cache.SetTheater(0));
    // The palette is converted before anything is read.
    EXPECT_EQ(cache.Palette, ConvertPalette(GamePalette));
  }
}

// Theaters are created in order, and construction stops at the first one with no archive, leaving
// the later slots null. For example, a missing snow archive gives desert StatusOk, snow
// StatusNoArchive and winter null.
TEST(ImageCache, AMissingTheaterArchiveStopsTheConstruction) {
  struct Row {
    const char* name;
    int missing;
    const char* message;
    int created;  // theaters created, the last of them the failed one
  };
  const std::vector<Row> rows = {
      {"desert", 0, "Can't initialize the theater DESERT.", 1},
      {"snow", 1, "Can't initialize the theater SNOW.", 2},
      {"winter", 2, "Can't initialize the theater WINTER.", 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TDataFiles files;
    files.theaterMissing[row.missing] = true;
    // JEEP.SHP and SBAG.SHP need no theater, and the pictures checked below are still present
    // after the theater failure.
    files.conquer["JEEP.SHP"] = FrameSprite(4, 4, 32, 100);
    files.conquer["SBAG.SHP"] = FrameSprite(4, 4, 16, 100);
    TCache c(files);
    EXPECT_EQ(c.cache.Status, TGrData::StatusTheaterFailed);
    EXPECT_EQ(c.sink.Texts(), std::vector<std::string>{row.message});
    for (int t = 0; t < 3; ++t) {
      SCOPED_TRACE(t);
      const TTheater* theater = c.cache.Theaters[static_cast<size_t>(t)].get();
      EXPECT_EQ(theater != nullptr, t < row.created);
      if (theater) {
        EXPECT_EQ(theater->Status, t == row.missing ? TTheater::StatusNoArchive : TTheater::StatusOk);
        EXPECT_EQ(theater->TheaterIndex, t);
      }
    }
    // SetTheater(0) was not reached: no current theater, so every theater-dependent query reports
    // its item as missing while the theater-independent pictures are there.
    EXPECT_EQ(c.cache.Th, nullptr);
    // Overlays[0] is loaded, yet OverlayExists(0) is false, because that query depends on the
    // current theater.
    EXPECT_NE(c.cache.Overlays[0], nullptr);
    EXPECT_FALSE(c.cache.OverlayExists(0));
    EXPECT_FALSE(c.cache.BuildingExists(0));
    EXPECT_FALSE(c.cache.TerrainExists(1));
    EXPECT_FALSE(c.cache.SmudgeExists(0));
    EXPECT_FALSE(c.cache.TemplateExists(0));
    EXPECT_TRUE(c.cache.UnitExists(6));
    EXPECT_NE(c.cache.GetFence(0, 0), nullptr);
  }
}

// SetTheater returns false for a theater that was never created or is out of range, and then keeps
// the current one. Switching to a failed theater makes it current but returns false, and asking
// again for the theater already current returns true at once.
TEST(ImageCache, SetTheaterSwitchesAndAnswersForTheCurrentTheaterAtOnce) {
  TDataFiles files;
  files.theaterMissing[1] = true;  // theater 0 loads, 1 fails, 2 is never created
  files.theater[0]["CLEAR1.DES"] = TemplateOf(1, 1, 40);
  files.theater[2]["W1.WIN"] = TemplateOf(1, 1, 50);
  TCache c(files);
  ASSERT_EQ(c.cache.Status, TGrData::StatusTheaterFailed);
  ASSERT_EQ(c.cache.Th, nullptr);
  ASSERT_EQ(c.cache.Theaters[2], nullptr);

  EXPECT_FALSE(c.cache.SetTheater(2));
  EXPECT_EQ(c.cache.Th, nullptr);
  EXPECT_FALSE(c.cache.TemplateExists(1));
  EXPECT_TRUE(c.cache.SetTheater(0));
  EXPECT_EQ(c.cache.Th, c.cache.Theaters[0].get());
  EXPECT_TRUE(c.cache.TemplateExists(0));
  // The failed theater: false when switching to it, true at once while it is current.
  EXPECT_FALSE(c.cache.SetTheater(1));
  // After the false return the failed theater is still current, so its template query answers
  // false.
  EXPECT_EQ(c.cache.Th, c.cache.Theaters[1].get());
  EXPECT_FALSE(c.cache.TemplateExists(0));
  EXPECT_TRUE(c.cache.SetTheater(1));
  EXPECT_TRUE(c.cache.SetTheater(0));
  EXPECT_TRUE(c.cache.SetTheater(0));
  // -1 and 3 fall outside the three theaters, and the previous current theater, 0, is kept.
  for (int bad : {-1, 3}) {
    EXPECT_FALSE(c.cache.SetTheater(bad));
    EXPECT_EQ(c.cache.Th, c.cache.Theaters[0].get());
  }
}

// Overlays holds the frame taken from the conquer.mix sprite, while GetOverlay prefers the current
// theater's own file when that file exists.
TEST(ImageCache, OverlayFramesAndTheTheatersPictureFirst) {
  TDataFiles files;
  struct Row {
    int row;
    int frame;
    bool inTheater;
  };
  // Each row gives an overlay row, the frame taken from a 12-frame sprite, and whether the desert
  // theater has its own file. For example, row 5 takes frame 11 and row 13 takes frame 0.
  const std::vector<Row> rows = {{5, 11, false}, {8, 11, true}, {9, 2, false}, {12, 2, true},
                                 {13, 0, false}, {20, 0, true}, {24, 0, false}};
  for (const Row& r : rows) {
    files.conquer[OverlayTypes.ID(r.row) + ".SHP"] = FrameSprite(3, 3, 12, 100);
    if (r.inTheater) files.theater[0][OverlayTypes.ID(r.row) + ".DES"] = FrameSprite(3, 3, 12, 150);
  }
  files.theater[1]["V12.SNO"] = FrameSprite(3, 3, 12, 150);  // only in the snow theater
  TCache c(files);
  for (const Row& r : rows) {
    SCOPED_TRACE(OverlayTypes.ID(r.row));
    ASSERT_TRUE(c.cache.OverlayExists(r.row));
    // GetOverlay shows the theater's picture (base 150) where one exists, while Overlays keeps the
    // general one (base 100).
    EXPECT_EQ(c.cache.GetOverlay(r.row)->At(1, 1), FrameColour(r.inTheater ? 150 : 100, r.frame));
    EXPECT_EQ(c.cache.Overlays[static_cast<size_t>(r.row)]->At(1, 1), FrameColour(100, r.frame));
  }
  EXPECT_FALSE(c.cache.OverlayExists(14));  // no file anywhere
  // -1 and 25 are answered false, like a row with no file.
  EXPECT_FALSE(c.cache.OverlayExists(-1));
  EXPECT_FALSE(c.cache.OverlayExists(25));
  ASSERT_TRUE(c.cache.SetTheater(1));
  EXPECT_EQ(c.cache.GetOverlay(8)->At(0, 0), FrameColour(100, 11));  // the general one again
  ASSERT_TRUE(c.cache.OverlayExists(13));
  EXPECT_EQ(c.cache.GetOverlay(13)->At(0, 0), FrameColour(150, 0));  // V12 from the snow theater
}

// Direction picture d is frame (count - count/8 × d) mod count, so the pictures step backwards.
// With 32 frames, d = 1 is frame 28; with 8 frames it is frame 7; with 16, frame 14. A one-frame
// sprite gives frame 0 for every direction.
TEST(ImageCache, DirectionPicturesStepBackwardsThroughTheFrames) {
  TDataFiles files;
  files.hasExpansion = true;
  struct Row {
    const char* kind;
    int row;
    int frames;  // in the sprite
    std::vector<int> expected;  // frame of direction picture 0..7
  };
  const std::vector<Row> rows = {
      {"unit", 6, 32, {0, 28, 24, 20, 16, 12, 8, 4}},   // JEEP
      {"unit", 13, 32, {0, 28, 24, 20, 16, 12, 8, 4}},  // TRUK
      {"unit", 14, 8, {0, 7, 6, 5, 4, 3, 2, 1}},        // ANT1, from the expansion
      {"unit", 16, 8, {0, 7, 6, 5, 4, 3, 2, 1}},        // ANT3
      {"unit", 17, 32, {0, 28, 24, 20, 16, 12, 8, 4}},  // CTNK
      {"vessel", 0, 16, {0, 14, 12, 10, 8, 6, 4, 2}},   // SS
      {"vessel", 3, 1, {0, 0, 0, 0, 0, 0, 0, 0}},       // LST
      {"vessel", 6, 1, {0, 0, 0, 0, 0, 0, 0, 0}},       // CARR, from the expansion
      {"infantry", 0, 8, {0, 7, 6, 5, 4, 3, 2, 1}},     // E1
      {"infantry", 23, 8, {0, 7, 6, 5, 4, 3, 2, 1}},    // CHAN
  };
  for (const Row& r : rows) {
    // Vehicles from row 14 and vessels from row 5 on are stored in the expansion archive. The
    // cache has to read them from there for the pictures below to exist.
    const bool fromExpansion = std::string(r.kind) == "unit" ? r.row >= 14 : std::string(r.kind) == "vessel" && r.row >= 5;
    (fromExpansion ? files.expansion : files.conquer)[Id(r.row, r.kind) + ".SHP"] = FrameSprite(2, 2, r.frames, 100);
  }
  TCache c(files);
  ASSERT_EQ(c.cache.Status, TGrData::StatusOk);
  for (const Row& r : rows) {
    SCOPED_TRACE(Id(r.row, r.kind));
    for (int d = 0; d < 8; ++d) {
      SCOPED_TRACE(d);
      const std::string kind = r.kind;
      // The kind string picks the query, and any kind that is neither unit nor vessel is treated
      // as infantry.
      const TRawImage* p = kind == "unit" ? c.cache.UnitPicture(r.row, d)
                           : kind == "vessel" ? c.cache.VesselPicture(r.row, d)
                                              : c.cache.InfantryPicture(r.row, d);
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->At(0, 0), FrameColour(100, r.expected[static_cast<size_t>(d)]));
    }
  }
}

// A turret frame is drawn over the hull picture at an offset taken from a per-type table. Only
// opaque turret pixels are drawn, so the hull shows through the transparent ones.
TEST(ImageCache, TurretsAreDrawnKeyedAtTheTablesPositions) {
  struct TTurret {
    int frame, x, y;
  };
  struct Row {
    const char* name;
    const char* kind;  // "unit" or "vessel"
    int row;
    bool expansion;          // hull and turret come from the expansion archive
    std::string turretFile;  // "" when the turret frames are in the hull's own sprite
    std::vector<TTurret> table;
  };
  // The table shared by several tanks: for directions 0..7 the turret frames are 32 and then 60
  // down to 36 in steps of 4, all at offset (0, 0).
  const std::vector<TTurret> tank = {{32, 0, 0}, {60, 0, 0}, {56, 0, 0}, {52, 0, 0},
                                     {48, 0, 0}, {44, 0, 0}, {40, 0, 0}, {36, 0, 0}};
  const std::vector<Row> rows = {
      {"4TNK", "unit", 0, false, "", tank},
      {"1TNK", "unit", 3, false, "", tank},
      {"TTNK", "unit", 18, true, "", tank},
      {"STNK", "unit", 21, true, "",
       {{38, 0, 0}, {66, 0, 0}, {62, 0, 0}, {58, 0, 0}, {54, 0, 0}, {50, 0, 0}, {46, 0, 0}, {42, 0, 0}}},
      {"MRJ", "unit", 9, false, "",
       {{32, 1, -2}, {60, -3, -3}, {56, -4, -4}, {52, -2, -7}, {48, 1, -7}, {44, 3, -7}, {40, 5, -4}, {36, 3, -3}}},
      {"MGG", "unit", 10, false, "",
       {{36, -1, 0}, {34, -5, -1}, {32, -7, -3}, {39, -6, -6}, {36, -1, -7}, {34, 4, -6}, {32, 4, -2}, {39, 3, -1}}},
      {"DD", "vessel", 1, false, "ssam.shp",
       {{0, 24, 21}, {28, 23, 19}, {24, 23, 18}, {20, 24, 17}, {16, 24, 18}, {12, 24, 18}, {8, 25, 18}, {4, 25, 18}}},
      {"CA front", "vessel", 2, false, "turr.shp",
       {{0, 27, 17}, {28, 39, 21}, {24, 45, 28}, {20, 38, 34}, {16, 26, 37}, {12, 14, 34}, {8, 8, 28}, {4, 15, 20}}},
      {"CA back", "vessel", 2, false, "turr.shp",
       {{0, 27, 43}, {28, 9, 38}, {24, 3, 28}, {20, 11, 18}, {16, 26, 14}, {12, 43, 18}, {8, 50, 28}, {4, 45, 37}}},
      {"PT", "vessel", 4, false, "mgun.shp",
       {{0, 16, 10}, {28, 24, 12}, {24, 25, 17}, {20, 24, 21}, {16, 15, 24}, {12, 6, 22}, {8, 3, 17}, {4, 6, 12}}},
  };
  // Vehicles: 24 × 24 frames, hull frames 0..31 filled with 100 + k, turret frames with a patch at
  // (10, 10). Ships: 64 × 64 hulls of 100 + k, turret sprites of 6 × 6 with a patch of 170 + k at (2, 2).
  constexpr int VehiclePatch = 10, ShipPatch = 2;
  TDataFiles files;
  files.hasExpansion = true;
  for (const Row& r : rows) {
    TFiles& archive = r.expansion ? files.expansion : files.conquer;
    if (std::string(r.kind) == "unit") {
      // 67 frames cover hull frames 0..31 and the highest turret frame in the tables, 66 for STNK.
      archive[UnitTypes.ID(r.row) + ".SHP"] = HullAndTurret(24, 67, 32, 100, VehiclePatch);
    } else {
      archive[VesselTypes.ID(r.row) + ".SHP"] = FrameSprite(64, 64, 16, 100);
      // 29 frames cover turret frames up to 28. With hullFrames 0, every frame is a transparent
      // frame with a 2 × 2 patch.
      archive[r.turretFile] = HullAndTurret(6, 29, 0, 170, ShipPatch);
    }
  }
  TCache c(files);
  ASSERT_EQ(c.cache.Status, TGrData::StatusOk);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const bool unit = std::string(r.kind) == "unit";
    const int patch = unit ? VehiclePatch : ShipPatch;
    const uint8_t turretBase = unit ? 100 : 170;
    for (int d = 0; d < 8; ++d) {
      SCOPED_TRACE(d);
      const TRawImage* p = unit ? c.cache.UnitPicture(r.row, d) : c.cache.VesselPicture(r.row, d);
      ASSERT_NE(p, nullptr);
      // The same backward step as the hull pictures: d = 1 gives hull frame 28 of 32 for vehicles
      // and frame 14 of 16 for ships.
      const int hullFrame = unit ? (32 - 4 * d) % 32 : (16 - 2 * d) % 16;
      const TTurret& t = r.table[static_cast<size_t>(d)];
      // The patch lands at the table's position; the turret frame's transparent pixels keep the hull.
      EXPECT_EQ(p->At(t.x + patch, t.y + patch), FrameColour(turretBase, t.frame));
      EXPECT_EQ(p->At(t.x + patch + 1, t.y + patch + 1), FrameColour(turretBase, t.frame));
      // The pixel just past the patch diagonally is transparent in the turret frame, so it must
      // still hold the hull's colour.
      EXPECT_EQ(p->At(t.x + patch + 2, t.y + patch + 2), FrameColour(100, hullFrame));
    }
  }
}

// A missing turret sprite, or missing turret frames, leave the hull alone. A missing hull
// direction leaves that picture null even when the turret sprite exists.
TEST(ImageCache, MissingTurretSpritesAndHullPicturesDrawNothing) {
  TDataFiles files;
  files.conquer["DD.SHP"] = FrameSprite(64, 64, 16, 100);   // no ssam.shp
  files.conquer["CA.SHP"] = FrameSprite(64, 64, 1, 100);    // only direction picture 0 exists
  files.conquer["turr.shp"] = HullAndTurret(6, 29, 0, 170, 2);
  files.conquer["2TNK.SHP"] = FrameSprite(24, 24, 32, 100);  // no turret frames in the file
  TCache c(files);
  for (int d = 0; d < 8; ++d) {
    SCOPED_TRACE(d);
    const TRawImage* dd = c.cache.VesselPicture(1, d);
    ASSERT_NE(dd, nullptr);
    // The whole DD picture is plain hull colour, so nothing was drawn in place of the absent
    // ssam.shp.
    EXPECT_EQ(Rows(*dd), Rows(*Filled(64, 64, FrameColour(100, (16 - 2 * d) % 16))));
    const TRawImage* tank = c.cache.UnitPicture(2, d);
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(Rows(*tank), Rows(*Filled(24, 24, FrameColour(100, (32 - 4 * d) % 32))));
    // CA.SHP has a single frame, so only direction 0 gets a picture.
    EXPECT_EQ(c.cache.VesselPicture(2, d) != nullptr, d == 0);
  }
  // The front turret's offset (27, 17) plus the patch at (2, 2) gives (29, 19). The back turret's
  // (27, 43) gives (29, 45).
  EXPECT_EQ(c.cache.VesselPicture(2, 0)->At(29, 19), FrameColour(170, 0));  // front turret, picture 0
  EXPECT_EQ(c.cache.VesselPicture(2, 0)->At(29, 45), FrameColour(170, 0));  // back turret
}

// WEAP's picture has the WEAP2 roof drawn over it. A fake copies its original and writes "FAKE"
// centred in white, and a fake whose original is missing has no picture.
TEST(ImageCache, WarFactoryRoofAndFakeStructures) {
  TDataFiles files;
  files.conquer["WEAP.SHP"] = FrameSprite(72, 48, 1, 100);
  files.conquer["WEAP2.SHP"] = HullAndTurret(72, 1, 0, 120, 5);  // a 2 × 2 patch of 120 at (5, 5)
  files.conquer["FACT.SHP"] = FrameSprite(72, 72, 1, 101);
  files.conquer["FACF.SHP"] = FrameSprite(72, 72, 1, 140);       // replaced by the copy of FACT
  files.conquer["SYRF.SHP"] = FrameSprite(72, 72, 1, 141);       // SYRD missing: no fake either
  files.conquer["DOME.SHP"] = FrameSprite(48, 48, 1, 102);
  TCache c(files);
  ASSERT_EQ(c.cache.Status, TGrData::StatusOk);

  const TRawImage* weap = c.cache.Buildings[2].get();
  ASSERT_NE(weap, nullptr);
  EXPECT_EQ(weap->At(5, 5), 120);
  EXPECT_EQ(weap->At(6, 6), 120);
  EXPECT_EQ(weap->At(7, 7), 100);  // the roof's transparent pixels leave the factory

  struct Row {
    int fake, original;
  };
  // Each row pairs a fake with its original. For example, row 33 is a copy of row 11 (FACT),
  // whatever FACF.SHP holds.
  for (const Row& r : std::vector<Row>{{32, 2}, {33, 11}, {36, 6}}) {
    SCOPED_TRACE(BuildingTypes.ID(r.fake));
    const TRawImage* fake = c.cache.Buildings[static_cast<size_t>(r.fake)].get();
    ASSERT_NE(fake, nullptr);
    // The fake is a separate image, not a shared pointer, so writing the text leaves the original
    // unmarked, as the last check confirms.
    EXPECT_NE(fake, c.cache.Buildings[static_cast<size_t>(r.original)].get());
    TRawImagePtr expected = CloneRawImage(c.cache.Buildings[static_cast<size_t>(r.original)].get());
    DrawTextCentred(*expected, "FAKE", 15);
    EXPECT_EQ(Rows(*fake), Rows(*expected));
    EXPECT_NE(Rows(*fake), Rows(*c.cache.Buildings[static_cast<size_t>(r.original)]));
  }
  EXPECT_EQ(c.cache.Buildings[34], nullptr);  // SYRF: a copy of the missing SYRD
  EXPECT_EQ(c.cache.Buildings[35], nullptr);  // SPEF
}

// Infantry rows 13..20 are filled with copies of row 12's pictures, whatever sprites of their own
// conquer.mix or hires.mix hold. They stay missing when row 12 has no picture.
TEST(ImageCache, CiviliansThreeToTenAreCopiesOfCivilianTwo) {
  TDataFiles files;
  files.conquer["C2.SHP"] = FrameSprite(3, 3, 8, 100);
  files.conquer["C5.SHP"] = FrameSprite(3, 3, 8, 150);  // its own sprite, not used
  files.hires["C9.SHP"] = FrameSprite(3, 3, 8, 160);    // neither is this
  TCache c(files);
  for (int row = 13; row <= 20; ++row) {
    SCOPED_TRACE(InfantryTypes.ID(row));
    for (int d = 0; d < 8; ++d) {
      const TRawImage* copy = c.cache.InfantryPicture(row, d);
      const TRawImage* c2 = c.cache.InfantryPicture(12, d);
      ASSERT_NE(copy, nullptr);
      // Each copy is its own image with equal pixels, not the same pointer as C2's.
      EXPECT_NE(copy, c2);
      EXPECT_EQ(Rows(*copy), Rows(*c2));
    }
  }
  // Without a C2 they have no pictures at all, whatever their own files hold.
  TDataFiles noC2;
  noC2.conquer["C5.SHP"] = FrameSprite(3, 3, 8, 150);
  TCache d(noC2);
  EXPECT_FALSE(d.cache.InfantryExists(15));
}

// hires.mix supplies infantry only where conquer.mix has no sprite: E1 comes from hires and E2
// keeps conquer's. Direction 1 of eight frames is frame 7.
TEST(ImageCache, HiresInfantryFillsOnlyTheGaps) {
  TDataFiles files;
  files.conquer["E2.SHP"] = FrameSprite(2, 2, 8, 100);
  files.hires["E1.SHP"] = FrameSprite(2, 2, 8, 120);
  files.hires["E2.SHP"] = FrameSprite(2, 2, 8, 140);
  TCache c(files);
  EXPECT_EQ(c.cache.InfantryPicture(0, 1)->At(0, 0), FrameColour(120, 7));
  EXPECT_EQ(c.cache.InfantryPicture(1, 1)->At(0, 0), FrameColour(100, 7));
  // Row 2 has no sprite in either archive.
  EXPECT_FALSE(c.cache.InfantryExists(2));
}

// When the expansion is present, its ships replace conquer.mix's, and the expansion types it holds
// get real pictures. Every other expansion type gets a placeholder, copied into all eight
// directions.
TEST(ImageCache, ExpansionPicturesAndPlaceholders) {
  struct Row {
    const char* name;
    bool expansion, expansionHires;
  };
  for (const Row& r : std::vector<Row>{{"no expansion", false, false}, {"expansion", true, true}}) {
    SCOPED_TRACE(r.name);
    TDataFiles files;
    files.hasExpansion = r.expansion;
    files.hasExpansionHires = r.expansionHires;
    files.conquer["CARR.SHP"] = FrameSprite(2, 2, 1, 100);
    files.conquer["MSUB.SHP"] = FrameSprite(2, 2, 16, 100);
    files.conquer["CTNK.SHP"] = FrameSprite(2, 2, 32, 100);  // the main archive's vehicles end at TRUK
    files.conquer["QUEE.SHP"] = FrameSprite(2, 2, 1, 100);
    files.expansion["CARR.SHP"] = FrameSprite(2, 2, 1, 130);
    files.expansion["MSUB.SHP"] = FrameSprite(2, 2, 16, 130);
    files.expansion["QUEE.SHP"] = FrameSprite(2, 2, 1, 130);  // QUEE is there already
    files.expansion["LAR1.SHP"] = FrameSprite(2, 2, 1, 130);
    files.expansion["ANT2.SHP"] = FrameSprite(2, 2, 8, 130);
    files.expansion["DTRK.SHP"] = FrameSprite(2, 2, 32, 130);
    files.expansionHires["SHOK.SHP"] = FrameSprite(2, 2, 8, 130);
    TCache c(files);
    ASSERT_EQ(c.cache.Status, TGrData::StatusOk);

    // Ships 5 and 6: the expansion's sprites replace the main archive's.
    const uint8_t shipBase = r.expansion ? 130 : 100;
    // Direction 1 of 16 frames is frame 14. CARR has one frame, so direction 3 is frame 0.
    EXPECT_EQ(c.cache.VesselPicture(5, 1)->At(0, 0), FrameColour(shipBase, 14));
    EXPECT_EQ(c.cache.VesselPicture(6, 3)->At(0, 0), FrameColour(shipBase, 0));
    // Building 84 comes from conquer.mix either way, building 85 exists only with the expansion,
    // and building 86 never exists here.
    EXPECT_EQ(c.cache.GetBuildingRaw(84)->At(0, 0), 100);
    EXPECT_EQ(c.cache.BuildingExists(85), r.expansion);
    EXPECT_FALSE(c.cache.BuildingExists(86));

    // Vehicles 14..21 and infantry 24, 25: real pictures where an archive has them, placeholders
    // otherwise.
    struct Type {
      const char* kind;
      int row;
      bool real;
    };
    // real is true only where an archive holds the sprite: vehicles 15 and 20 in the expansion,
    // and infantry 24 in the expansion hires archive. CTNK (17) stays a placeholder even though
    // conquer.mix holds CTNK.SHP.
    const std::vector<Type> types = {
        {"unit", 14, false}, {"unit", 15, r.expansion}, {"unit", 16, false}, {"unit", 17, false},
        {"unit", 18, false}, {"unit", 19, false}, {"unit", 20, r.expansion}, {"unit", 21, false},
        {"infantry", 24, r.expansionHires}, {"infantry", 25, false},
    };
    for (const Type& t : types) {
      const std::string id = Id(t.row, t.kind);
      SCOPED_TRACE(id);
      const bool unit = std::string(t.kind) == "unit";
      const TRawImage* first = unit ? c.cache.UnitPicture(t.row, 0) : c.cache.InfantryPicture(t.row, 0);
      ASSERT_NE(first, nullptr);
      if (t.real) {
        EXPECT_EQ(first->At(0, 0), FrameColour(130, 0));
        continue;
      }
      EXPECT_EQ(Rows(*first), Rows(*ExpectedPlaceholder(id)));
      for (int d = 1; d < 8; ++d) {
        const TRawImage* p = unit ? c.cache.UnitPicture(t.row, d) : c.cache.InfantryPicture(t.row, d);
        ASSERT_NE(p, nullptr);
        // Each direction holds its own copy of the placeholder, not the direction 0 pointer.
        EXPECT_NE(p, first);
        EXPECT_EQ(Rows(*p), Rows(*first));
      }
    }
  }
}

// The width is the ID's small-font width plus one and the height is seven. Each row y has
// background colour 82 + y, except the white (15) pixels of the text.
TEST(ImageCache, PlaceholderShowsTheIdOnASevenLineBand) {
  for (const std::string id : {"ANT1", "CTNK", "MSUB", "SHOK", "W"}) {
    SCOPED_TRACE(id);
    TRawImagePtr p = TGrData::MakePlaceholder(id);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Width(), SmallTextWidth(id) + 1);
    EXPECT_EQ(p->Height(), 7);
    int white = 0;
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < p->Width(); ++x) {
        const uint8_t v = p->At(x, y);
        EXPECT_TRUE(v == 82 + y || v == 15) << x << "," << y;
        white += v == 15;
      }
    }
    // At least one white pixel shows that the ID was actually drawn.
    EXPECT_GT(white, 0);
    EXPECT_EQ(Rows(*p), Rows(*ExpectedPlaceholder(id)));
  }
}

// A wall sprite gives one picture per connection frame 0..15. A shorter sprite gives only the
// frames it has, and fence rows or connections outside the table give nullptr.
TEST(ImageCache, WallsHaveSixteenConnectionPictures) {
  TDataFiles files;
  files.conquer["BRIK.SHP"] = FrameSprite(2, 2, 16, 100);
  files.conquer["FENC.SHP"] = FrameSprite(2, 2, 16, 130);
  files.conquer["WOOD.SHP"] = FrameSprite(2, 2, 3, 150);  // only three frames
  TCache c(files);
  for (int conn = 0; conn < 16; ++conn) {
    SCOPED_TRACE(conn);
    ASSERT_NE(c.cache.GetFence(2, conn), nullptr);
    EXPECT_EQ(c.cache.GetFence(2, conn)->At(0, 0), FrameColour(100, conn));
    EXPECT_EQ(c.cache.GetFence(5, conn)->At(1, 1), FrameColour(130, conn));
    // WOOD has three frames, so connections 3..15 are null.
    EXPECT_EQ(c.cache.GetFence(4, conn) != nullptr, conn < 3);
    EXPECT_EQ(c.cache.GetFence(0, conn), nullptr);
    EXPECT_EQ(c.cache.GetFence(6, conn), nullptr);
  }
  EXPECT_EQ(c.cache.GetFence(2, 16), nullptr);
  EXPECT_EQ(c.cache.GetFence(2, -1), nullptr);
  EXPECT_EQ(c.cache.GetFence(-1, 0), nullptr);
}

TEST(ImageCache, BibsAreAssembledFromCellFramesAndRecoloured) {
  // Cell frame k: colour 100 + k with the house ramp's first colour 80 in its top-left pixel, which
  // house colour table 5 turns into 128.
  auto bibSprite = [](int frames) {
    return SpriteOf(Cell, Cell, frames, [](int k, Bytes& px) {
      px.assign(px.size(), FrameColour(100, k));
      px[0] = 80;
    });
  };
  TDataFiles files;
  files.theater[0]["BIB1.DES"] = bibSprite(8);
  files.theater[0]["BIB2.DES"] = bibSprite(6);
  files.theater[0]["BIB3.DES"] = bibSprite(3);  // the last cell frame is missing
  TCache c(files);
  struct Row {
    int row, width, frames;
  };
  // The bibs are 4, 3 and 2 cells wide. Cell (col, l) uses frame columns × l + col, so BIB2's
  // second row starts with frame 3. BIB3's missing frame 3 leaves its cell transparent (0).
  for (const Row& r : std::vector<Row>{{12, 96, 8}, {13, 72, 6}, {14, 48, 3}}) {
    SCOPED_TRACE(SmudgeTypes.ID(r.row));
    const TRawImage* bib = c.cache.GetSmudge(r.row);
    ASSERT_NE(bib, nullptr);
    ASSERT_EQ(bib->Width(), r.width);
    ASSERT_EQ(bib->Height(), 48);
    const int columns = r.width / Cell;
    for (int l = 0; l < 2; ++l) {
      for (int col = 0; col < columns; ++col) {
        SCOPED_TRACE(std::to_string(col) + "," + std::to_string(l));
        const int frame = columns * l + col;
        const bool present = frame < r.frames;
        // Each present cell's top-left pixel is ramp colour 80 recoloured through table 5.
        EXPECT_EQ(bib->At(Cell * col, Cell * l), present ? HouseColourTable(5)[80] : 0);
        EXPECT_EQ(bib->At(Cell * col + 23, Cell * l + 23), present ? FrameColour(100, frame) : 0);
      }
    }
  }
  EXPECT_EQ(HouseColourTable(5)[80], 128);
}

// GetBuilding draws the structure through a house table over the theater's bib of the same width,
// which makes the output one cell taller. Shadow pixels become transparent, and holes let the bib
// show.
TEST(ImageCache, GetBuildingDrawsABibUnderTheStructure) {
  // A structure with the bib flag: colour 100 with a shadow pixel (4), a hole (0) and a house pixel
  // (80) on its last row.
  auto structure = [](int width, int height) {
    return SpriteOf(width, height, 1, [=](int, Bytes& px) {
      px.assign(px.size(), 100);
      const size_t last = static_cast<size_t>((height - 1) * width);
      px[last + 0] = 4;
      px[last + 1] = 0;
      px[last + 2] = 80;
    });
  };
  TDataFiles files;
  files.theater[0]["BIB1.DES"] = FrameSprite(Cell, Cell, 8, 110);
  files.theater[0]["BIB2.DES"] = FrameSprite(Cell, Cell, 6, 120);
  files.theater[0]["BIB3.DES"] = FrameSprite(Cell, Cell, 4, 130);
  files.conquer["FACT.SHP"] = structure(96, 48);   // bib flag, 4 cells wide
  files.conquer["WEAP.SHP"] = structure(72, 72);   // bib flag, 3 cells
  files.theater[0]["POWR.DES"] = structure(48, 48);  // bib flag, 2 cells, theater picture
  files.conquer["HPAD.SHP"] = structure(24, 24);   // bib flag, but no bib of its width
  files.conquer["PBOX.SHP"] = structure(24, 24);   // no bib flag
  TCache c(files);
  // 200 × 200 leaves room for the largest case, 96 × 72 = 6912 pixels for both FACT and WEAP with
  // their bibs.
  TRawImage out(200, 200);
  struct Row {
    int row;
    int width, height;  // of the sprite
    int bibBase;        // colour base of its bib sprite, 0 for none
  };
  // The rows are FACT (11), 4 cells wide over BIB1; WEAP (2), 3 cells over BIB2; POWR (17), 2
  // cells over BIB3 from the theater; and HPAD (14), 1 cell with no bib that wide.
  for (const Row& r : std::vector<Row>{{11, 96, 48, 110}, {2, 72, 72, 120}, {17, 48, 48, 130}, {14, 24, 24, 0}}) {
    SCOPED_TRACE(BuildingTypes.ID(r.row));
    ASSERT_EQ(BuildingTypes.Bib(r.row), 1);
    ASSERT_TRUE(c.cache.GetBuilding(r.row, 1, out));
    ASSERT_EQ(out.Width(), r.width);
    ASSERT_EQ(out.Height(), r.height + Cell);
    const int last = r.height - 1;
    const int columns = r.width / Cell;
    // The bib's cell (c, l) shows frame columns × l + c; it starts at the structure's last cell row.
    auto bibAt = [&](int x, int y) -> uint8_t {
      // Outside the bib's two cell rows, which start at the structure's last cell row, or when
      // there is no bib, the expected pixel is transparent 0.
      if (r.bibBase == 0 || y < r.height - Cell) return 0;
      const int l = (y - (r.height - Cell)) / Cell;
      return FrameColour(static_cast<uint8_t>(r.bibBase), columns * l + x / Cell);
    };
    EXPECT_EQ(out.At(0, last), 0);                  // shadow cut out, even over the bib
    EXPECT_EQ(out.At(1, last), bibAt(1, last));     // hole: the bib shows
    EXPECT_EQ(out.At(2, last), 160);                // house ramp 80 through table 1
    EXPECT_EQ(out.At(3, last), 100);
    EXPECT_EQ(out.At(0, 0), 100);
    for (int x : {0, r.width - 1}) {
      // The bib's lower row reaches below the structure into the added cell.
      EXPECT_EQ(out.At(x, r.height), bibAt(x, r.height));             // the row below the structure
      EXPECT_EQ(out.At(x, r.height + Cell - 1), bibAt(x, r.height + Cell - 1));
    }
  }
  // Without the bib flag: the picture through the table, no taller.
  ASSERT_TRUE(c.cache.GetBuilding(4, 2, out));
  EXPECT_EQ(out.Width(), 24);
  EXPECT_EQ(out.Height(), 24);
  // Without a bib the shadow colour 4 stays as it is, unlike the bib case above.
  EXPECT_EQ(out.At(0, 23), 4);
  EXPECT_EQ(out.At(2, 23), HouseColourTable(2)[80]);
  // Missing structures, rows outside the table and an out picture that is too small.
  for (int row : {0, -1, 87}) {
    // The output is reset to 10 × 10 first, to show that a failed call empties it to 0 × 0.
    out.SetSize(10, 10);
    EXPECT_FALSE(c.cache.GetBuilding(row, 0, out));
    EXPECT_EQ(out.Width(), 0);
    EXPECT_EQ(out.Height(), 0);
  }
  TRawImage small(20, 20);
  // FACT with its bib needs 96 × 72 pixels, more than the 400 pixels of 20 × 20, so the call fails
  // and empties the output.
  EXPECT_FALSE(c.cache.GetBuilding(11, 0, small));
  EXPECT_EQ(small.Width(), 0);
}

// GetUnit, GetVessel and GetInfantry share a signature and the same rules. Each copies the picture
// through house table t, and gives false with an empty output for a bad direction, a bad row or an
// output that is too small.
TEST(ImageCache, UnitVesselAndInfantryQueriesInHouseColours) {
  TDataFiles files;
  files.conquer["JEEP.SHP"] = SpriteOf(16, 2, 32, [](int, Bytes& px) { px = HouseRampFrame(16, 2); });
  files.conquer["SS.SHP"] = SpriteOf(16, 2, 16, [](int, Bytes& px) { px = HouseRampFrame(16, 2); });
  files.conquer["E1.SHP"] = SpriteOf(16, 2, 8, [](int, Bytes& px) { px = HouseRampFrame(16, 2); });
  files.conquer["APC.SHP"] = FrameSprite(2, 2, 1, 100);  // only direction picture 0
  TCache c(files);
  TRawImage out(200, 200);
  using TQuery = bool (TGrData::*)(int32_t, int32_t, TRawImage&, int32_t) const;
  struct Row {
    const char* name;
    TQuery query;
    int row;
  };
  for (const Row& r : std::vector<Row>{{"unit", &TGrData::GetUnit, 6},
                                       {"vessel", &TGrData::GetVessel, 0},
                                       {"infantry", &TGrData::GetInfantry, 0}}) {
    SCOPED_TRACE(r.name);
    for (int table = 0; table < 10; ++table) {
      // The direction wraps 0..7 while the table runs 0..9, so tables 8 and 9 are checked too.
      ASSERT_TRUE((c.cache.*r.query)(r.row, table % 8, out, table));
      ASSERT_EQ(out.Width(), 16);
      ASSERT_EQ(out.Height(), 2);
      // The first row holds ramp colours 80..95, so each output pixel must be that table's entry
      // for its colour.
      for (int i = 0; i < 16; ++i) EXPECT_EQ(out.At(i, 0), HouseColourTable(table)[80 + i]);
      EXPECT_EQ(out.At(0, 1), 100);
    }
    for (int d : {-1, 8}) {
      EXPECT_FALSE((c.cache.*r.query)(r.row, d, out, 0));
      EXPECT_EQ(out.Width(), 0);
      EXPECT_EQ(out.Height(), 0);
    }
    EXPECT_FALSE((c.cache.*r.query)(-1, 0, out, 0));
    // -1 and 26 are refused as rows by all three queries.
    EXPECT_FALSE((c.cache.*r.query)(26, 0, out, 0));
  }
  EXPECT_TRUE(c.cache.UnitExists(4));
  EXPECT_TRUE(c.cache.GetUnit(4, 0, out, 0));
  EXPECT_FALSE(c.cache.GetUnit(4, 1, out, 0));  // the requested picture is missing
  EXPECT_EQ(out.Width(), 0);
  EXPECT_FALSE(c.cache.UnitExists(5));
  EXPECT_FALSE(c.cache.UnitExists(22));
  EXPECT_FALSE(c.cache.VesselExists(7));
  TRawImage tiny(4, 4);
  // A 16 × 2 picture needs 32 pixels, and tiny holds only 16, so the copy is refused.
  EXPECT_FALSE(c.cache.GetUnit(6, 0, tiny, 0));
  EXPECT_EQ(tiny.Width(), 0);
}

// Templates are looked up by number, and 0xFFFF answers as template 0. GetTemplateInfo gives the
// width, height and icon map, and GetTemplatePart or GetTemplateBin fill a 24 × 24 tile, cleared
// to 0 when the tile is missing.
TEST(ImageCache, TemplateQueries) {
  TDataFiles files;
  files.theater[0]["CLEAR1.DES"] = TemplateOf(2, 2, 40, {1});  // cell 1 empty
  files.theater[0]["SH01.DES"] = TemplateOf(3, 1, 60);
  TCache c(files);
  ASSERT_EQ(c.cache.Status, TGrData::StatusOk);

  struct Row {
    int32_t t;
    bool exists;
    int32_t width, height;
  };
  // 0xFFFF answers as template 0, while 0xFFFE, -1 and 401 do not.
  for (const Row& r : std::vector<Row>{{0, true, 2, 2}, {0xFFFF, true, 2, 2}, {3, true, 3, 1}, {1, false, 0, 0},
                                       {401, false, 0, 0}, {-1, false, 0, 0}, {0xFFFE, false, 0, 0}}) {
    SCOPED_TRACE(r.t);
    EXPECT_EQ(c.cache.TemplateExists(r.t), r.exists);
    int32_t w = -1, h = -1;
    // map starts out non-null, so a failing call is seen to reset it to nullptr.
    const uint8_t* map = reinterpret_cast<const uint8_t*>(&w);
    EXPECT_EQ(c.cache.GetTemplateInfo(r.t, w, h, map), r.exists);
    EXPECT_EQ(w, r.width);
    EXPECT_EQ(h, r.height);
    EXPECT_EQ(map != nullptr, r.exists);
  }
  int32_t w = 0, h = 0;
  const uint8_t* map = nullptr;
  ASSERT_TRUE(c.cache.GetTemplateInfo(0, w, h, map));
  // Cell 1 is the empty byte 255, and the other cells number their icons in order: 0, 1, 2.
  EXPECT_EQ(std::vector<uint8_t>(map, map + 4), (std::vector<uint8_t>{0, 255, 1, 2}));

  // Tiles: 24 × 24 in every case; colour 0 and false outside, on an empty cell or without template.
  struct Tile {
    int32_t t, x, y;
    int colour;  // -1 for a missing tile
  };
  // The cell is y × width + x. For example, (0, x 1, y 1) is cell 3, colour 40 + 3 = 43; (0, 1, 0)
  // is the empty cell; (3, 2, 0) is SH01's cell 2, colour 62.
  const std::vector<Tile> tiles = {{0, 0, 0, 40},  {0xFFFF, 0, 1, 42}, {0, 1, 1, 43}, {0, 1, 0, -1},
                                   {0, 2, 0, -1},  {0, 0, 2, -1},      {0, -1, 0, -1}, {3, 2, 0, 62},
                                   {1, 0, 0, -1},  {500, 0, 0, -1}};
  for (const Tile& tile : tiles) {
    SCOPED_TRACE(std::to_string(tile.t) + ":" + std::to_string(tile.x) + "," + std::to_string(tile.y));
    // The output starts 30 × 30 and filled with 9, so each call is seen to resize it to 24 × 24
    // and overwrite all of it.
    TRawImage out(30, 30);
    out.Fill(9);
    EXPECT_EQ(c.cache.GetTemplatePart(tile.t, tile.x, tile.y, out), tile.colour >= 0);
    ASSERT_EQ(out.Width(), 24);
    ASSERT_EQ(out.Height(), 24);
    const uint8_t expected = static_cast<uint8_t>(tile.colour >= 0 ? tile.colour : 0);
    EXPECT_EQ(PixelsOf(out), std::vector<uint8_t>(576, expected));
  }
  // By the map's byte number.
  struct Bin {
    int32_t t, n;
    int colour;
  };
  // n indexes the map directly: byte 3 holds icon 2 with colour 43, byte 1 is the empty cell and
  // byte 4 lies past a 2 × 2 map.
  for (const Bin& b : std::vector<Bin>{{0, 0, 40}, {0, 1, -1}, {0, 3, 43}, {0, 4, -1}, {0, -1, -1}, {0xFFFF, 2, 42},
                                       {2, 0, -1}}) {
    SCOPED_TRACE(std::to_string(b.t) + ":" + std::to_string(b.n));
    TRawImage out(24, 24);
    out.Fill(9);
    EXPECT_EQ(c.cache.GetTemplateBin(b.t, b.n, out), b.colour >= 0);
    EXPECT_EQ(PixelsOf(out), std::vector<uint8_t>(576, static_cast<uint8_t>(b.colour >= 0 ? b.colour : 0)));
  }
}

// Template 400 comes from the current theater's archive. When that archive lacks it, it comes from
// the expansion file with the theater's own extension. Winter has neither here.
TEST(ImageCache, HillTemplateComesFromTheExpansionWhenTheTheaterLacksIt) {
  struct Row {
    const char* name;
    bool expansion;
    bool inTheater;
    int colour;  // of the first tile, -1 for no template
  };
  for (const Row& r : std::vector<Row>{{"expansion only", true, false, 70},
                                       {"theater's own first", true, true, 90},
                                       {"no expansion", false, false, -1}}) {
    SCOPED_TRACE(r.name);
    TDataFiles files;
    files.hasExpansion = r.expansion;
    files.expansion["HILL01.DES"] = TemplateOf(1, 1, 70);
    files.expansion["HILL01.SNO"] = TemplateOf(1, 1, 71);
    if (r.inTheater) files.theater[0]["HILL01.DES"] = TemplateOf(1, 1, 90);
    TCache c(files);
    TRawImage out(24, 24);
    EXPECT_EQ(c.cache.TemplateExists(400), r.colour >= 0);
    EXPECT_EQ(c.cache.GetTemplatePart(400, 0, 0, out), r.colour >= 0);
    EXPECT_EQ(out.At(5, 5), r.colour >= 0 ? r.colour : 0);
    // Each theater takes its own extension's file.
    ASSERT_TRUE(c.cache.SetTheater(1));
    EXPECT_EQ(c.cache.TemplateExists(400), r.expansion);
    ASSERT_TRUE(c.cache.SetTheater(2));
    EXPECT_FALSE(c.cache.TemplateExists(400));
  }
}

// Terrain and smudges come only from the current theater. Structures prefer the theater's file and
// fall back to conquer.mix.
TEST(ImageCache, TerrainSmudgeAndStructureQueriesUseTheCurrentTheater) {
  TDataFiles files;
  files.theater[0]["T01.DES"] = FrameSprite(2, 2, 2, 100);
  files.theater[1]["T01.SNO"] = FrameSprite(2, 2, 2, 120);
  files.theater[1]["CR1.SNO"] = FrameSprite(2, 2, 2, 130);
  files.theater[2]["V01.WIN"] = FrameSprite(2, 2, 2, 140);
  files.conquer["V01.SHP"] = FrameSprite(2, 2, 2, 150);
  files.conquer["T01.SHP"] = FrameSprite(2, 2, 2, 160);  // terrain is never general
  TCache c(files);
  struct Row {
    int theater;
    int terrain;    // colour of T01, -1 missing
    int smudge;     // colour of CR1
    int structure;  // colour of V01
  };
  for (const Row& r : std::vector<Row>{{0, 100, -1, 150}, {1, 120, 130, 150}, {2, -1, -1, 140}}) {
    SCOPED_TRACE(r.theater);
    ASSERT_TRUE(c.cache.SetTheater(r.theater));
    EXPECT_EQ(c.cache.TerrainExists(1), r.terrain >= 0);
    if (r.terrain >= 0) {
      EXPECT_EQ(c.cache.GetTerrain(1)->At(0, 0), r.terrain);
    }
    EXPECT_EQ(c.cache.SmudgeExists(0), r.smudge >= 0);
    if (r.smudge >= 0) {
      EXPECT_EQ(c.cache.GetSmudge(0)->At(0, 0), r.smudge);
    }
    ASSERT_TRUE(c.cache.BuildingExists(45));
    EXPECT_EQ(c.cache.GetBuildingRaw(45)->At(0, 0), r.structure);
  }
  // Rows outside each table give false for every kind.
  for (int bad : {-1, 35}) EXPECT_FALSE(c.cache.TerrainExists(bad));
  for (int bad : {-1, 15}) EXPECT_FALSE(c.cache.SmudgeExists(bad));
  for (int bad : {-1, 87}) EXPECT_FALSE(c.cache.BuildingExists(bad));
}

// Sprite files far larger than the game's (over 100000 bytes) are read whole and decode correctly.
TEST(ImageCache, LargeSpriteFilesDecodeWhole) {
  // A fixed seed makes the random frames the same on every run.
  std::mt19937 random(5);
  std::vector<Bytes> frames;
  const Bytes big = SpriteOf(80, 80, 32, [&](int k, Bytes& px) {
    for (uint8_t& v : px) v = static_cast<uint8_t>(100 + random() % 60);
    // The first pixel marks the frame with 20 + k, below the 100..159 range of the other pixels.
    px[0] = FrameColour(20, k);
    // Each frame is kept as drawn, so a decoded picture can be compared with it whole.
    frames.push_back(px);
  });
  ASSERT_GT(big.size(), 100000u);
  TDataFiles files;
  files.conquer["HARV.SHP"] = big;
  TCache c(files);
  for (int d = 0; d < 8; ++d) {
    const TRawImage* p = c.cache.UnitPicture(7, d);
    ASSERT_NE(p, nullptr);
    // Direction d is compared with frame (32 - 4d) mod 32, the same backward step as elsewhere.
    EXPECT_EQ(PixelsOf(*p), frames[static_cast<size_t>((32 - 4 * d) % 32)]);
  }
}

// Damaged sprite and template files leave their items missing and everything else loaded.
TEST(ImageCache, DamagedFilesAreSkipped) {
  const Bytes good = FrameSprite(4, 4, 32, 100);
  // Four damaged forms of one good sprite follow: cut in half, an impossible frame count, frame
  // data placed past the end, and random bytes.
  Bytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  Bytes hugeCount = good;
  hugeCount[0] = 0xFF, hugeCount[1] = 0xFF;  // frame count far beyond the table
  Bytes badOffsets = good;
  for (size_t i = 14; i < 14 + 8 * 32; i += 8) badOffsets[i + 2] = 0x7F;  // data far past the end
  std::mt19937 random(11);
  Bytes noise(300);
  for (uint8_t& v : noise) v = static_cast<uint8_t>(random());
  Bytes templ = TemplateOf(2, 2, 40);
  Bytes shortTemplate(templ.begin(), templ.begin() + 100);
  Bytes badMap = templ;
  badMap[36] = 0xF0, badMap[37] = 0xFF;  // icon map far past the end

  TDataFiles files;
  files.conquer["JEEP.SHP"] = good;
  files.conquer["4TNK.SHP"] = truncated;
  files.conquer["3TNK.SHP"] = hugeCount;
  files.conquer["2TNK.SHP"] = badOffsets;
  files.conquer["E1.SHP"] = noise;
  files.conquer["WEAP2.SHP"] = noise;
  files.conquer["WEAP.SHP"] = Bytes{1};
  files.conquer["SBAG.SHP"] = noise;
  files.conquer["ssam.shp"] = truncated;
  files.conquer["DD.SHP"] = FrameSprite(64, 64, 16, 100);
  files.theater[0]["CLEAR1.DES"] = shortTemplate;
  files.theater[0]["SH01.DES"] = badMap;
  files.theater[0]["W1.DES"] = noise;
  files.theater[0]["BIB1.DES"] = noise;
  files.theater[0]["T01.DES"] = truncated;
  TCache c(files);
  // Damaged files never change the overall status.
  ASSERT_EQ(c.cache.Status, TGrData::StatusOk);
  EXPECT_TRUE(c.cache.UnitExists(6));
  // 2TNK, whose offsets point past the end, is missing, while JEEP, read from the same archive,
  // loads.
  EXPECT_FALSE(c.cache.UnitExists(2));
  // DD still loads even though its turret sprite ssam.shp is truncated.
  EXPECT_TRUE(c.cache.VesselExists(1));
  EXPECT_FALSE(c.cache.InfantryExists(0));
  // WEAP.SHP is a one-byte file here, so building 2 is missing.
  EXPECT_FALSE(c.cache.BuildingExists(2));
  EXPECT_EQ(c.cache.GetFence(0, 0), nullptr);
  EXPECT_FALSE(c.cache.SmudgeExists(12));
  TRawImage out(24, 24);
  // Templates 0 and 3 are CLEAR1 and SH01. Each damaged template gives false, zero size, a null
  // map and a cleared tile.
  for (int t : {0, 1, 3}) {
    SCOPED_TRACE(t);
    int32_t w = -1, h = -1;
    const uint8_t* map = nullptr;
    EXPECT_FALSE(c.cache.GetTemplateInfo(t, w, h, map));
    EXPECT_EQ(w, 0);
    EXPECT_EQ(map, nullptr);
    out.Fill(9);
    EXPECT_FALSE(c.cache.GetTemplatePart(t, 0, 0, out));
    EXPECT_EQ(PixelsOf(out), std::vector<uint8_t>(576, 0));
  }
}

// Randomly damaged sprite and template files (bytes overwritten, files cut short) never make the
// cache read outside a file (the sanitizers watch) and every answer keeps its contract.
TEST(ImageCache, MutatedFilesKeepEveryQueryWithinItsContract) {
  const Bytes tank = HullAndTurret(24, 64, 32, 100, 10);
  const Bytes ship = FrameSprite(64, 64, 16, 100);
  const Bytes turret = HullAndTurret(6, 29, 0, 170, 2);
  const Bytes bib = FrameSprite(Cell, Cell, 8, 110);
  const Bytes templ = TemplateOf(3, 2, 40, {4});
  const Bytes wall = FrameSprite(4, 4, 16, 100);
  for (uint32_t seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    // Each copy has one to six random bytes overwritten and, one time in three, is cut to a random
    // shorter length, which can be 0.
    auto mutate = [&random](Bytes file) {
      const int edits = 1 + static_cast<int>(random() % 6);
      for (int i = 0; i < edits; ++i) file[random() % file.size()] = static_cast<uint8_t>(random());
      if (random() % 3 == 0) file.resize(random() % file.size());
      return file;
    };
    TDataFiles files;
    files.conquer["4TNK.SHP"] = mutate(tank);
    files.conquer["DD.SHP"] = mutate(ship);
    files.conquer["ssam.shp"] = mutate(turret);
    files.conquer["FACT.SHP"] = mutate(FrameSprite(96, 48, 1, 100));
    files.conquer["BRIK.SHP"] = mutate(wall);
    files.theater[0]["BIB1.DES"] = mutate(bib);
    files.theater[0]["CLEAR1.DES"] = mutate(templ);
    files.theater[0]["HILL01.DES"] = mutate(templ);
    TCache c(files);
    ASSERT_EQ(c.cache.Status, TGrData::StatusOk);

    TRawImage out(200, 200);
    // A damaged header may make a picture larger than the caller's: then it is refused.
    auto fits = [&out](const TRawImage* p, int extraHeight) {
      // The pixels needed are counted in 64 bits, so a huge size from a damaged header cannot
      // overflow before it is compared with the output's capacity.
      return p && static_cast<int64_t>(p->Width()) * (p->Height() + extraHeight) <= out.Capacity();
    };
    for (int d = 0; d < 8; ++d) {
      const TRawImage* picture = c.cache.UnitPicture(0, d);
      const bool got = c.cache.GetUnit(0, d, out, 1);
      // A unit query succeeds exactly when the unit exists and its picture fits.
      EXPECT_EQ(got, c.cache.UnitExists(0) && fits(picture, 0));
      EXPECT_EQ(out.Width(), got ? picture->Width() : 0);
      const TRawImage* hull = c.cache.VesselPicture(1, d);
      EXPECT_EQ(c.cache.GetVessel(1, d, out, 0), c.cache.VesselExists(1) && fits(hull, 0));
    }
    const TRawImage* fact = c.cache.GetBuildingRaw(11);
    // FACT is checked with one extra cell of height, the room its bib may add.
    EXPECT_EQ(c.cache.GetBuilding(11, 0, out), fits(fact, Cell));
    if (fits(fact, Cell)) {
      EXPECT_EQ(out.Width(), fact->Width());
      EXPECT_EQ(out.Height(), fact->Height() + Cell);
    }
    for (int t : {0, 400}) {
      int32_t w = 0, h = 0;
      const uint8_t* map = nullptr;
      const bool info = c.cache.GetTemplateInfo(t, w, h, map);
      EXPECT_EQ(map != nullptr, info);
      // The scan goes one tile past each edge but stops after column 7 and row 8, so a damaged,
      // huge template size cannot make it run long.
      for (int y = -1; y <= h; ++y) {
        for (int x = -1; x <= w && x < 8; ++x) {
          const bool tile = c.cache.GetTemplatePart(t, x, y, out);
          ASSERT_EQ(out.Width(), 24);
          ASSERT_EQ(out.Height(), 24);
          if (tile) {
            // A tile can only come from inside a template whose info call succeeded.
            EXPECT_TRUE(info && x >= 0 && y >= 0 && x < w && y < h);
          } else {
            EXPECT_EQ(PixelsOf(out), std::vector<uint8_t>(576, 0));
          }
        }
        if (y >= 8) break;
      }
    }
  }
}

// Index entries whose data lies outside their archive are skipped: nothing is allocated for the
// size they claim and nothing is read.
TEST(ImageCache, EntriesOutsideTheirArchiveAreMissing) {
  const Bytes jeep = FrameSprite(4, 4, 32, 100);
  const Bytes clear = TemplateOf(1, 1, 40);
  // conquer.mix: JEEP.SHP inside, 4TNK.SHP claiming 2 GB past the end, APC.SHP running past the end.
  Bytes body = jeep;
  const uint32_t fileSize = static_cast<uint32_t>(jeep.size());
  // 4TNK claims nearly 2 GB from offset 0, and APC starts halfway through the body but claims a
  // whole file's length, running past the end.
  std::vector<mixtest::TRawEntry> entries = {{MixId("JEEP.SHP"), 0, fileSize},
                                             {MixId("4TNK.SHP"), 0, 0x7FFFFFF0u},
                                             {MixId("APC.SHP"), fileSize / 2, fileSize}};
  auto data = std::make_unique<TGameData>();
  data->ConquerMix = std::make_unique<TMixFile>(
      mixtest::EncryptedArchive(static_cast<uint16_t>(entries.size()), entries, body), "conquer.mix");
  std::vector<mixtest::TRawEntry> theaterEntries = {{MixId("CLEAR1.DES"), 0, 0x7FFFFFF0u},
                                                    {MixId("SH01.DES"), 0, static_cast<uint32_t>(clear.size())}};
  data->DesertMix = std::make_unique<TMixFile>(mixtest::EncryptedArchive(2, theaterEntries, clear), "desert.mix");
  data->SnowMix = MemoryArchive(Marked("snow"));
  data->WinterMix = MemoryArchive(Marked("winter"));
  TRecordingSink sink;
  TScopedMessageSink scope(&sink);
  TGrData cache(*data);
  EXPECT_EQ(cache.Status, TGrData::StatusOk);
  // JEEP loads even with bad entries beside it. 4TNK (row 0) and APC (row 4) are missing.
  EXPECT_TRUE(cache.UnitExists(6));
  EXPECT_FALSE(cache.UnitExists(0));
  EXPECT_FALSE(cache.UnitExists(4));
  EXPECT_FALSE(cache.TemplateExists(0));
  // SH01's entry lies inside the desert archive and loads, while CLEAR1's oversized entry is
  // missing.
  EXPECT_TRUE(cache.TemplateExists(3));
}
