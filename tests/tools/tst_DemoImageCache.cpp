// The game data set and the image cache over the demo game data, in both layouts.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "catalogue/MapObjectTypes.h"
#include "core/Messages.h"
#include "graphics/GameData.h"
#include "graphics/GrData.h"
#include "testutil/TestUtil.h"
#include "demodata/DemoData.h"
#include "demodata/DemoPictures.h"

namespace {

// The demo data set written once per layout for the whole program (writing it takes seconds).
const testutil::TempDir& DemoDir(bool combined) {
  // Two slots, index 0 for the separate layout and index 1 for the combined one; being static,
  // each layout is written at most once per test program and kept until it exits.
  static std::unique_ptr<testutil::TempDir> dirs[2];
  std::unique_ptr<testutil::TempDir>& dir = dirs[combined ? 1 : 0];
  if (!dir) {
    dir = std::make_unique<testutil::TempDir>();
    std::string error;
    // A failed write is only recorded as a test failure: the directory is still kept and returned,
    // so later tests open whatever was written.
    EXPECT_TRUE(WriteDemoData(dir->str(), combined, error)) << error;
  }
  return *dir;
}

struct TDemoCache {
  // sink is declared before scope, so it is built first and scope can take its address; every
  // message raised while the data set opens then lands in sink for the tests to read.
  explicit TDemoCache(bool combined) : scope(&sink) {
    const std::string dir = DemoDir(combined).str();
    EXPECT_TRUE(HasVorn1(dir));
    EXPECT_TRUE(data.HasGameData(dir));
    // The same directory is passed as both arguments; opened keeps the result for the tests
    // instead of stopping here.
    opened = data.OpenDataSet(dir, dir);
    // The cache is built from data even when opening failed, so a test can still check Status.
    cache = std::make_unique<TGrData>(data);
  }
  TRecordingSink sink;
  TScopedMessageSink scope;
  TGameData data;
  bool opened = false;
  std::unique_ptr<TGrData> cache;
};

// Copies all Size() bytes so two pictures compare with ==; a null image gives an empty vector, so
// two missing pictures compare equal.
std::vector<uint8_t> PixelsOf(const TRawImage* image) {
  if (!image) return {};
  return std::vector<uint8_t>(image->Pixels(), image->Pixels() + image->Size());
}

}  // namespace

TEST(DemoImageCache, BothLayoutsOpenEverythingWithoutAMessage) {
  // Each layout gets a fresh TDemoCache, but both reuse the directories that DemoDir keeps.
  for (bool combined : {false, true}) {
    SCOPED_TRACE(combined ? "combined" : "separate");
    TDemoCache demo(combined);
    // The layout read back must match what was written: 0 for separate, 1 for combined.
    EXPECT_EQ(demo.data.GameDataLayout, combined ? 1 : 0);
    EXPECT_TRUE(demo.opened);
    EXPECT_NE(demo.data.ExpansionMix, nullptr);
    EXPECT_NE(demo.data.ExpansionHiresMix, nullptr);
    EXPECT_EQ(demo.cache->Status, TGrData::StatusOk);
    EXPECT_EQ(demo.cache->Th, demo.cache->Theaters[0].get());
    // The streamed front() is only evaluated when the expectation fails, that is when the list is
    // not empty.
    EXPECT_TRUE(demo.sink.Texts().empty()) << demo.sink.Texts().front();
  }
}

// Every vehicle, ship and infantry type whose sprite the demo archives hold (in an archive the cache
// takes that type from) has all eight real pictures; the expansion's types always have pictures,
// placeholders at worst; C3..C10 show C2.
TEST(DemoImageCache, MovingTypesGetThePicturesTheArchivesHold) {
  // Upper-cases every name so the set lookups below do not depend on how the archives spell a
  // name.
  auto names = [](std::initializer_list<TDemoFiles> lists) {
    std::set<std::string> out;
    for (const TDemoFiles& files : lists)
      for (const TDemoFile& f : files) out.insert(CatalogueUpper(f.Name));
    return out;
  };
  const std::set<std::string> conquer = names({DemoConquerFiles()});
  const std::set<std::string> expansion = names({DemoExpansionFiles()});
  // Base infantry sprites may sit in either the conquer archive or the hires one.
  const std::set<std::string> infantry = names({DemoConquerFiles(), DemoHiresFiles()});
  const std::set<std::string> expansionInfantry = names({DemoExpansionHiresFiles()});
  TDemoCache demo(false);
  TRawImage out(200, 200);
  struct Kind {
    const char* name;
    int count;
    int firstExpansion;  // rows from here on are the expansion's
    // Member-function pointers let one loop drive units, vessels and infantry alike.
    bool (TGrData::*get)(int32_t, int32_t, TRawImage&, int32_t) const;
    const TRawImage* (TGrData::*picture)(int32_t, int32_t) const;
    std::string (*id)(int);
  };
  const std::vector<Kind> kinds = {
      {"unit", TGrData::UnitCount, 14, &TGrData::GetUnit, &TGrData::UnitPicture, [](int r) { return UnitTypes.ID(r); }},
      {"vessel", TGrData::VesselCount, 5, &TGrData::GetVessel, &TGrData::VesselPicture,
       [](int r) { return VesselTypes.ID(r); }},
      {"infantry", TGrData::InfantryCount, 24, &TGrData::GetInfantry, &TGrData::InfantryPicture,
       [](int r) { return InfantryTypes.ID(r); }},
  };
  int real = 0;
  for (const Kind& kind : kinds) {
    for (int row = 0; row < kind.count; ++row) {
      const std::string id = kind.id(row);
      SCOPED_TRACE(std::string(kind.name) + " " + id);
      const std::string file = id + ".SHP";
      const bool isExpansion = row >= kind.firstExpansion;
      const bool isInfantry = std::string(kind.name) == "infantry";
      // Rows 13 to 20 are left out here and compared with row 12 after the loop.
      if (isInfantry && row >= 13 && row <= 20) continue;  // the civilians copied from C2, below
      // Vehicles 14.. come from the expansion only; ships 5 and 6 and infantry 24 and 25 from either.
      bool held = (isInfantry ? infantry : conquer).count(file) > 0;
      // Expansion vehicles count only when the expansion archive holds them; a base archive copy
      // does not count.
      if (std::string(kind.name) == "unit" && isExpansion) held = expansion.count(file) > 0;
      if (std::string(kind.name) == "vessel" && isExpansion) held = held || expansion.count(file) > 0;
      if (isInfantry && isExpansion) held = held || expansionInfantry.count(file) > 0;
      // Base types with no sprite are not checked at all; expansion types must still succeed, with
      // direction 0 and last argument 0.
      if (!held) {
        if (isExpansion) {
          EXPECT_TRUE((demo.cache.get()->*kind.get)(row, 0, out, 0));
        }
        continue;
      }
      ++real;
      // Every one of the eight directions must succeed, here with last argument 1.
      for (int d = 0; d < 8; ++d) EXPECT_TRUE((demo.cache.get()->*kind.get)(row, d, out, 1)) << d;
      // Direction 0's pixels must differ from the placeholder built for the same id, so a real
      // sprite was used.
      EXPECT_NE(PixelsOf((demo.cache.get()->*kind.picture)(row, 0)), PixelsOf(TGrData::MakePlaceholder(id).get()));
    }
  }
  // Without this, a loop that skipped every type would pass.
  EXPECT_GT(real, 0);
  // Each civilian row must match row 12 pixel for pixel in every direction.
  for (int row = 13; row <= 20; ++row) {
    for (int d = 0; d < 8; ++d)
      EXPECT_EQ(PixelsOf(demo.cache->InfantryPicture(row, d)), PixelsOf(demo.cache->InfantryPicture(12, d)));
  }
}

TEST(DemoImageCache, StructuresAndTheirBibsInEveryTheater) {
  TDemoCache demo(false);
  TRawImage out(200, 200);
  for (int t = 0; t < 3; ++t) {
    SCOPED_TRACE(TheaterTypes.Name(t));
    ASSERT_TRUE(demo.cache->SetTheater(t));
    for (int row = 0; row < TGrData::BuildingCount; ++row) {
      SCOPED_TRACE(BuildingTypes.ID(row));
      const TRawImage* raw = demo.cache->GetBuildingRaw(row);
      // Buildings with no raw picture in this theater are skipped.
      if (!raw) continue;
      ASSERT_TRUE(demo.cache->GetBuilding(row, 4, out));
      EXPECT_EQ(out.Width(), raw->Width());
      // A bib adds one 24-pixel cell row below: a raw picture 48 high with a bib gives 72, while
      // the width stays the same.
      EXPECT_EQ(out.Height(), raw->Height() + (BuildingTypes.Bib(row) ? 24 : 0));
    }
    // Building rows 32 to 36 must exist in every theater.
    for (int fake = 32; fake <= 36; ++fake) EXPECT_TRUE(demo.cache->BuildingExists(fake));
  }
}

// The two layouts hold the same files, so they give the same pictures and templates.
TEST(DemoImageCache, BothLayoutsGiveTheSamePictures) {
  // The two caches are open side by side, one per layout.
  TDemoCache separate(false), combined(true);
  TRawImage a(24, 24), b(24, 24);
  for (int t = 0; t < 3; ++t) {
    SCOPED_TRACE(TheaterTypes.Name(t));
    ASSERT_TRUE(separate.cache->SetTheater(t));
    ASSERT_TRUE(combined.cache->SetTheater(t));
    int templates = 0;
    for (int row = 0; row < TTheater::TemplateCount; ++row) {
      // Both layouts must agree on which templates exist before their tiles are compared.
      ASSERT_EQ(separate.cache->TemplateExists(row), combined.cache->TemplateExists(row));
      int32_t w = 0, h = 0;
      const uint8_t* map = nullptr;
      if (!separate.cache->GetTemplateInfo(row, w, h, map)) continue;
      ++templates;
      // Every cell n of the w × h layout must give the same return value and the same pixels in
      // both.
      for (int n = 0; n < w * h; ++n) {
        EXPECT_EQ(separate.cache->GetTemplateBin(row, n, a), combined.cache->GetTemplateBin(row, n, b));
        EXPECT_EQ(PixelsOf(&a), PixelsOf(&b));
      }
    }
    // At least one template per theater, so the comparison is not empty.
    EXPECT_GT(templates, 0);
    for (int row = 0; row < TTheater::OverlayCount; ++row)
      EXPECT_EQ(PixelsOf(separate.cache->GetOverlay(row)), PixelsOf(combined.cache->GetOverlay(row)));
    for (int row = 0; row < TTheater::TerrainCount; ++row)
      EXPECT_EQ(PixelsOf(separate.cache->GetTerrain(row)), PixelsOf(combined.cache->GetTerrain(row)));
    for (int row = 0; row < TTheater::SmudgeCount; ++row)
      EXPECT_EQ(PixelsOf(separate.cache->GetSmudge(row)), PixelsOf(combined.cache->GetSmudge(row)));
  }
  // Units are compared once, outside the theater loop and in direction 5 only.
  for (int row = 0; row < TGrData::UnitCount; ++row)
    EXPECT_EQ(PixelsOf(separate.cache->UnitPicture(row, 5)), PixelsOf(combined.cache->UnitPicture(row, 5)));
}
