// The status text of a cell: position, ground and every visible object on or over it.
#include <gtest/gtest.h>

#include "catalogue/MapObjectTypes.h"
#include "edit/CellInfo.h"
#include "graphics/RawImage.h"
#include "scenario/HouseObjects.h"
#include "scenario/MapObjects.h"
#include "scenario/ObjectPictures.h"
#include "scenario/Scenario.h"

namespace {

// Structures and base entries 48 x 48 (two cells each way), terrain 24 x 216 (nine cells down: the widest span the
// text looks for), everything else without a picture.
class TSizedPictures : public TObjectPictures {
public:
  // Every structure, whatever its type, gets the same 48 x 48 picture, which at 24 pixels a cell
  // spans two columns and two rows; the pillbox anchored at (8, 2) therefore also covers (9, 3).
  TRawImage* StructurePicture(int32_t, int32_t, const std::string&, uint8_t) override { return &structure_; }
  // Terrain is one cell wide and CellInfoMaxSpan + 1 cells tall, so the tree anchored on row 40
  // reaches row 48 but not row 49, as the last two terrain rows of the table check.
  TRawImage* TerrainPicture(int32_t) override { return &tall_; }
  // Handing back the structure's own picture gives a base entry the same two-by-two footprint,
  // which is why the entry at (30, 30) shows at (31, 31).
  TRawImage* BasePicture(TRawImage* structure, const std::string&, uint8_t) override { return structure; }

private:
  TRawImage structure_{48, 48};
  TRawImage tall_{24, 24 * (CellInfoMaxSpan + 1)};
};

// Installs the pictures for the object's lifetime and puts the old ones back on destruction;
// pictures is declared before previous, so it exists before its address is installed.
struct TPicturesInstalled {
  TSizedPictures pictures;
  TObjectPictures* previous = SetObjectPictures(&pictures);
  ~TPicturesInstalled() { SetObjectPictures(previous); }
};

}  // namespace

TEST(CellInfo, DescribesTheCellItsGroundAndTheObjectsOnAndOverIt) {
  TPicturesInstalled installed;
  TScenario s("info.ini");
  const int pillbox = BuildingTypes.IndexByID("PBOX"), jeep = UnitTypes.IndexByID("JEEP");
  const int rifle = InfantryTypes.IndexByID("E1"), tree = TerrainTypes.IndexByID("T01");
  const int shore = TemplateTypes.IndexByID("SH01");
  // Cell 393 is 3 * 128 + 9, the cell whose text is checked first; the two template IDs built
  // below show plain ground as template 0 without an icon.
  s.Templates[3 * 128 + 9] = static_cast<uint16_t>(shore);
  s.Icons[3 * 128 + 9] = 3;
  s.InsertObject(new TBuilding(2 * 128 + 8, 0, 0, 0, "T1", 256, 1, pillbox));  // covers (8..9, 2..3)
  s.InsertObject(new TUnit(3 * 128 + 9, 0, 0, "None", 256, 0, jeep));
  s.InsertObject(new TOverlay(3 * 128 + 9, 0));
  s.InsertObject(new TInfantry(3 * 128 + 9, 2, 0, 0, "GO", 256, 2, rifle));
  s.InsertObject(new TWayPoint(20 * 128 + 20, 7));
  s.InsertObject(new TCellTrigger(20 * 128 + 20, "AMBUSH"));
  s.InsertObject(new TBase(30 * 128 + 30, 4, pillbox));
  s.InsertObject(new TTerrain(40 * 128 + 50, tree));  // reaches down to row 48

  // The expected order in the text is structure, overlay, vehicle, infantry, not the order of
  // insertion.
  const std::string structure = "structure " + BuildingTypes.Name(pillbox) + " (" + HouseNames.Name(1) + ", trigger T1)";
  const std::string vehicle = "vehicle " + UnitTypes.Name(jeep) + " (" + HouseNames.Name(0) + ")";
  const std::string infantry = "infantry " + InfantryTypes.Name(rifle) + " (" + HouseNames.Name(2) + ", trigger GO)";
  const std::string overlay = "overlay " + OverlayTypes.ID(0);
  const std::string plain = " | template " + TemplateTypes.ID(0);
  const struct {
    int x, y;
    int32_t mask;
    std::string text;
  } rows[] = {
      {9, 3, 0x13FF, "9, 3 (cell 393) | template SH01, icon 3 | " + structure + " | " + overlay + " | " + vehicle + " | " + infantry},
      {9, 3, 0x13FF & ~TObjectKind::Unit & ~TObjectKind::Overlay, "9, 3 (cell 393) | template SH01, icon 3 | " + structure + " | " + infantry},
      {8, 2, 0x13FF, "8, 2 (cell 264)" + plain + " | " + structure},
      {10, 3, 0x13FF, "10, 3 (cell 394)" + plain},
      {20, 20, 0x13FF, "20, 20 (cell 2580)" + plain + " | waypoint 7 | cell trigger AMBUSH"},
      {31, 31, 0x13FF, "31, 31 (cell 3999)" + plain + " | base entry 4: " + BuildingTypes.Name(pillbox)},
      {50, 48, 0x13FF, "50, 48 (cell 6194)" + plain + " | terrain " + TerrainTypes.ID(tree)},
      {50, 49, 0x13FF, "50, 49 (cell 6322)" + plain},
      {0, 0, 0x13FF, "0, 0 (cell 0)" + plain},
      {127, 127, 0x13FF, "127, 127 (cell 16383)" + plain},
      {-1, 5, 0x13FF, "-1, 5"},
      {128, 0, 0x13FF, "128, 0"},
      {3, 128, 0x13FF, "3, 128"},
  };
  // Coordinates off the 128 x 128 map give only the column and row, with no cell number, ground or
  // objects.
  for (const auto& row : rows) EXPECT_EQ(CellInfoText(s, row.x, row.y, row.mask), row.text);
}
