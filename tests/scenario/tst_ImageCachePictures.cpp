/*
 * Tests an adapter that serves object pictures from a TGrData cache built over a small in-memory
 * data set. Walls, overlays, terrain and smudges come straight from the cache. House objects are
 * recoloured with their house's colour table and kept between requests; a labelled request gets a
 * copy in one shared picture. Each test builds a fresh TSmallSet, wraps its cache and compares
 * results pixel by pixel with the cache's own output plus DrawSmallText, StippleBasePicture or a
 * hand-drawn frame. The last test installs the adapter as the global picture source and then
 * restores the previous one.
 */
#include <gtest/gtest.h>

#include "core/Messages.h"
#include "graphics/GameData.h"
#include "graphics/GameDataFixture.h"
#include "graphics/GrData.h"
#include "graphics/HouseColours.h"
#include "graphics/TextDrawing.h"
#include "scenario/HouseObjects.h"
#include "scenario/ImageCachePictures.h"
#include "scenario/MapPack.h"

using namespace gamedatatest;

namespace {

// Copies the pixels so two pictures compare by content; a null picture gives an empty vector, so
// null against a real picture fails the comparison instead of crashing.
std::vector<uint8_t> PixelsOf(const TRawImage* image) {
  if (!image) return {};
  return std::vector<uint8_t>(image->Pixels(), image->Pixels() + image->Size());
}

// A small data set: a jeep, a destroyer, a rifleman, a pillbox, a sandbag wall, an overlay, a
// terrain object, a smudge and a 2 × 1 template, the moving types and the pillbox in house colours;
// the snow theater has a pillbox of its own.
struct TSmallSet {
  // Members are built in declaration order, so sink exists before scope takes its address; the
  // cache is made last, from the fully filled data set.
  TSmallSet() : scope(&sink) {
    // Every frame is filled with 100 and its first 16 pixels with 80 to 95, so on a 16-wide frame
    // row 0 reads 80, 81, ... and pixel (0, 15), at index 240, stays 100; the house-colour checks
    // below rely on these values.
    auto ramp = [](int, Bytes& px) {
      px.assign(px.size(), 100);
      for (size_t i = 0; i < 16 && i < px.size(); ++i) px[i] = static_cast<uint8_t>(80 + i);
    };
    TFiles conquer;
    conquer["JEEP.SHP"] = SpriteOf(16, 16, 32, ramp);
    conquer["DD.SHP"] = SpriteOf(16, 16, 16, ramp);
    conquer["E1.SHP"] = SpriteOf(16, 16, 8, ramp);
    conquer["PBOX.SHP"] = SpriteOf(24, 24, 1, ramp);
    conquer["SBAG.SHP"] = FrameSprite(24, 24, 16, 100);
    conquer["V12.SHP"] = FrameSprite(24, 24, 1, 120);
    // Object sprites go in the conquer archive, while the desert archive holds the terrain, smudge
    // and template types. The snow archive's own pillbox has colour 150, which
    // KeptStructuresFollowTheTheater looks for.
    data.ConquerMix = MemoryArchive(conquer);
    data.DesertMix = MemoryArchive({{"T01.DES", FrameSprite(24, 48, 1, 130)},
                                    {"CR1.DES", FrameSprite(24, 24, 1, 140)},
                                    {"SH01.DES", TemplateOf(2, 1, 40)}});
    data.SnowMix = MemoryArchive(Marked("snow", {{"PBOX.SNO", FrameSprite(24, 24, 1, 150)}}));
    data.WinterMix = MemoryArchive(Marked("winter"));
    cache = std::make_unique<TGrData>(data);
  }
  TRecordingSink sink;
  TScopedMessageSink scope;
  TGameData data;
  std::unique_ptr<TGrData> cache;
};

}  // namespace

// Kinds without house colours are passed through as the cache's own pointers, so the test compares
// addresses; wall group 6 and smudge 1 give null.
TEST(ImageCachePictures, PlainPicturesAreTheCachesOwn) {
  TSmallSet set;
  ASSERT_EQ(set.cache->Status, TGrData::StatusOk);
  TImageCachePictures pictures(*set.cache);
  EXPECT_EQ(pictures.WallPicture(0, 5), set.cache->GetFence(0, 5));
  EXPECT_NE(pictures.WallPicture(0, 5), nullptr);
  EXPECT_EQ(pictures.WallPicture(6, 0), nullptr);
  EXPECT_EQ(pictures.OverlayPicture(13), set.cache->GetOverlay(13));
  EXPECT_NE(pictures.OverlayPicture(13), nullptr);
  EXPECT_EQ(pictures.TerrainPicture(1), set.cache->GetTerrain(1));
  EXPECT_NE(pictures.TerrainPicture(1), nullptr);
  EXPECT_EQ(pictures.SmudgePicture(0), set.cache->GetSmudge(0));
  EXPECT_NE(pictures.SmudgePicture(0), nullptr);
  EXPECT_EQ(pictures.SmudgePicture(1), nullptr);
}

TEST(ImageCachePictures, HousePicturesAreColouredOnceAndLabelledInTheSharedPicture) {
  TSmallSet set;
  TImageCachePictures pictures(*set.cache);
  // The cache's Get* calls below write into this image; its width and height are compared with the
  // picture the adapter returns.
  TRawImage expected(200, 200);
  struct Row {
    const char* name;
    int type;
    int house;
    std::string label;
  };
  // Unlabelled and labelled requests of one picture alternate, twice over: the first round makes
  // the pictures, the second finds them kept, so a label drawn into a kept picture would show.
  const std::vector<Row> rows = {{"structure", 4, 2, ""},  {"structure", 4, 2, "trig1"}, {"structure", 4, 20, "trig1"},
                                 {"unit", 6, 1, ""},       {"unit", 6, 1, "attack"},     {"infantry", 0, 9, "x"},
                                 {"infantry", 0, 9, ""},   {"vessel", 1, 6, ""}};
  for (int round = 0; round < 2; ++round) {
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string(r.name) + " '" + r.label + "' round " + std::to_string(round));
      const std::string kind = r.name;
      // The direct cache calls and the adapter use the same colour table for a house, so both
      // sides recolour alike.
      const int table = HouseColourScheme(r.house);
      TRawImage* got = nullptr;
      if (kind == "structure") {
        got = pictures.StructurePicture(r.type, r.house, r.label, 3);
        ASSERT_TRUE(set.cache->GetBuilding(r.type, table, expected));
      } else if (kind == "unit") {
        got = pictures.UnitPicture(r.type, 2, r.house, r.label, 3);
        ASSERT_TRUE(set.cache->GetUnit(r.type, 2, expected, table));
      } else if (kind == "infantry") {
        got = pictures.InfantryPicture(r.type, 2, r.house, r.label, 3);
        ASSERT_TRUE(set.cache->GetInfantry(r.type, 2, expected, table));
      } else {
        got = pictures.VesselPicture(r.type, 2, r.house, r.label, 3);
        ASSERT_TRUE(set.cache->GetVessel(r.type, 2, expected, table));
      }
      ASSERT_NE(got, nullptr);
      // Only labelled requests come back as the shared ObjectPicture; unlabelled ones are the
      // adapter's kept picture, which therefore never carries a label.
      EXPECT_EQ(got == &pictures.ObjectPicture(), !r.label.empty());
      // Drawing the same label at (1, 1) in colour 3 into the expected image reproduces the
      // labelled result.
      if (!r.label.empty()) DrawSmallText(expected, 1, 1, r.label, 3);
      EXPECT_EQ(got->Width(), expected.Width());
      EXPECT_EQ(got->Height(), expected.Height());
      EXPECT_EQ(PixelsOf(got), PixelsOf(&expected));
      // Worked number: pixel (0, 15) held 100 before recolouring, so it must be entry 100 of the
      // house's table.
      EXPECT_EQ(got->At(0, 15), HouseColourTable(table)[100]);
      if (r.label.empty()) {
        // Pixel (1, 0) held 81 from the ramp, so it becomes entry 81 of the table; only unlabelled
        // pictures are checked here.
        EXPECT_EQ(got->At(1, 0), HouseColourTable(table)[81]);
      }
    }
  }
  // Missing types give none, also after a picture was there.
  EXPECT_EQ(pictures.StructurePicture(0, 2, "", 3), nullptr);
  EXPECT_EQ(pictures.UnitPicture(0, 0, 2, "", 3), nullptr);
  EXPECT_EQ(pictures.UnitPicture(6, 8, 2, "", 3), nullptr);
  EXPECT_EQ(pictures.InfantryPicture(1, 0, 2, "", 3), nullptr);
  EXPECT_EQ(pictures.VesselPicture(0, 0, 2, "", 3), nullptr);
  EXPECT_NE(pictures.UnitPicture(6, 0, 2, "", 3), nullptr);  // the shared picture is whole again
}

// Theaters 0, 1, 0 in turn: a kept structure picture must not outlive a switch. In theater 1 the
// cache gives the snow pillbox, with 150 at (5, 20); otherwise it gives the ramp sprite, with 100
// there.
TEST(ImageCachePictures, KeptStructuresFollowTheTheater) {
  TSmallSet set;
  TImageCachePictures pictures(*set.cache);
  TRawImage expected(200, 200);
  const int table = HouseColourScheme(2);
  for (int theater : {0, 1, 0}) {
    SCOPED_TRACE(theater);
    pictures.SwitchTheater(theater);
    ASSERT_TRUE(set.cache->GetBuilding(4, table, expected));
    EXPECT_EQ(expected.At(5, 20), theater == 1 ? 150 : 100);
    EXPECT_EQ(PixelsOf(pictures.StructurePicture(4, 2, "", 3)), PixelsOf(&expected));
  }
}

TEST(ImageCachePictures, BaseEntriesAreStippledCopies) {
  TSmallSet set;
  TImageCachePictures pictures(*set.cache);
  // From the shared picture itself, and from a picture of the caller's.
  TRawImage* structure = pictures.StructurePicture(4, 20, "", 3);
  ASSERT_NE(structure, nullptr);
  // The expected result is a stippled copy with the label drawn at (1, 1) in colour 6, the steps
  // BasePicture takes.
  TRawImagePtr expected = CloneRawImage(structure);
  StippleBasePicture(*expected);
  DrawSmallText(*expected, 1, 1, "7", 6);
  EXPECT_EQ(PixelsOf(pictures.BasePicture(structure, "7", 6)), PixelsOf(expected.get()));

  // A clone of the uncoloured building picture belongs to the test, so the last checks can show
  // that BasePicture writes only into the shared ObjectPicture.
  TRawImagePtr own = CloneRawImage(set.cache->GetBuildingRaw(4));
  TRawImage* base = pictures.BasePicture(own.get(), "", 6);
  ASSERT_EQ(base, &pictures.ObjectPicture());
  TRawImagePtr stippled = CloneRawImage(own.get());
  StippleBasePicture(*stippled);
  EXPECT_EQ(PixelsOf(base), PixelsOf(stippled.get()));
  EXPECT_EQ(PixelsOf(own.get()), PixelsOf(set.cache->GetBuildingRaw(4)));  // the caller's picture is untouched
  // Without a structure picture there is no base picture.
  EXPECT_EQ(pictures.BasePicture(nullptr, "1", 6), nullptr);
}

// Markers come back in the shared CellPicture, a 24 × 24 picture with a one-pixel frame in the
// given colour. A waypoint's frame lies on rows and columns 0 and 23, a cell trigger's one pixel
// further in at 1 and 22. The label is centred, and an empty trigger name leaves only the frame.
TEST(ImageCachePictures, MarkersAreFramedCellPictures) {
  TSmallSet set;
  TImageCachePictures pictures(*set.cache);
  struct Row {
    const char* name;
    bool waypoint;
    std::string label;
    int frameFirst, frameLast;
  };
  for (const Row& r : std::vector<Row>{{"waypoint", true, "42", 0, 23},
                                       {"cell trigger", false, "trg", 1, 22},
                                       {"cell trigger without a name", false, "", 1, 22}}) {
    SCOPED_TRACE(r.name);
    TRawImage* cell = r.waypoint ? pictures.WaypointPicture(42, 5) : pictures.CellTriggerPicture(r.label, 5);
    ASSERT_EQ(cell, &pictures.CellPicture());
    ASSERT_EQ(cell->Width(), 24);
    ASSERT_EQ(cell->Height(), 24);
    TRawImage expected(24, 24);
    // Each step sets the four edge pixels at position i, so the loop draws the whole square from
    // frameFirst to frameLast inclusive.
    for (int i = r.frameFirst; i <= r.frameLast; ++i) {
      expected.At(i, r.frameFirst) = expected.At(i, r.frameLast) = 5;
      expected.At(r.frameFirst, i) = expected.At(r.frameLast, i) = 5;
    }
    if (!r.label.empty()) DrawSmallTextCentred(expected, r.label, 5);
    EXPECT_EQ(PixelsOf(cell), PixelsOf(&expected));
  }
}

TEST(ImageCachePictures, HouseColoursTemplatesAndInstallation) {
  TSmallSet set;
  TImageCachePictures pictures(*set.cache);
  // HouseColour maps a palette index through a house's table: house 20 turns 80 into 0 and 81 into
  // 65, while for house 2 index 100 stays 100.
  EXPECT_EQ(pictures.HouseColour(20, 80), 0);
  EXPECT_EQ(pictures.HouseColour(20, 81), 65);
  EXPECT_EQ(pictures.HouseColour(2, 80), 229);
  EXPECT_EQ(pictures.HouseColour(2, 100), 100);

  // Template stamping through the adapter.
  int32_t w = 0, h = 0;
  const uint8_t* map = nullptr;
  // Template 3 reports the 2 × 1 size of the set's only template; type 4 reports false.
  ASSERT_TRUE(pictures.GetTemplateInfo(3, w, h, map));
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 1);
  EXPECT_FALSE(pictures.GetTemplateInfo(4, w, h, map));
  auto templates = std::make_unique<TTemplateGrid>();
  auto icons = std::make_unique<TIconGrid>();
  templates->fill(NoTemplate);
  icons->fill(0);
  // Stamping type 3 at (5, 6) fills two cells of row 6, using a row stride of 128. The icons are
  // numbered from the template's left cell, so (6, 6) gets icon 1, and (7, 6) keeps NoTemplate.
  EXPECT_TRUE(StampTemplate(*templates, *icons, 5, 6, 3, pictures));
  EXPECT_EQ((*templates)[6 * 128 + 5], 3);
  EXPECT_EQ((*templates)[6 * 128 + 6], 3);
  EXPECT_EQ((*icons)[6 * 128 + 6], 1);
  EXPECT_EQ((*templates)[6 * 128 + 7], NoTemplate);

  // Installed, the scenario's objects get their pictures from the cache.
  TObjectPictures* previous = SetObjectPictures(&pictures);
  TUnit jeep(1000, 0, 0, "None", 256, 2, 6);
  TRawImage* image = jeep.GetImage();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Width(), 16);
  // The unit's picture is the 16-pixel-wide sprite, whose first pixel, 80 before recolouring,
  // comes back as house 2's entry 80.
  EXPECT_EQ(image->At(0, 0), HouseColourTable(HouseColourScheme(2))[80]);
  SetObjectPictures(previous);
}
