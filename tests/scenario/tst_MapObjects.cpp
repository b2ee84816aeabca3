/*
 * Tests the map object classes read from scenario sections. The tests cover each line
 * constructor's error codes in check order, how records write themselves back, the kinds and sort
 * keys set by the plain constructors, infantry offsets, radar colours and the picture requests
 * made through the installed TObjectPictures. A table of makers turns a section name into the
 * matching constructor, so row tables can cover every section in one loop. TFakePictures answers
 * every query with one fixed-size picture and records a text form of each query for the tests to
 * compare. TScopedPictures installs it and restores the previous set when it goes out of scope.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "graphics/RawImage.h"
#include "scenario/HouseObjects.h"
#include "scenario/MapObjects.h"
#include "scenario/ObjectPictures.h"

namespace {

// Builds the object of one section from a record line.
using TMaker = std::function<std::unique_ptr<TMapObject>(const std::string&)>;


// Keys are the section names as they appear in a scenario file; makers.at throws for an unknown
// key, so a mistyped row fails at once.
const std::map<std::string, TMaker> makers = {
    {"SMUDGE", [](const std::string& l) { return std::make_unique<TSmudge>(l); }},
    {"TERRAIN", [](const std::string& l) { return std::make_unique<TTerrain>(l); }},
    {"Base", [](const std::string& l) { return std::make_unique<TBase>(l); }},
    {"STRUCTURES", [](const std::string& l) { return std::make_unique<TBuilding>(l); }},
    {"UNITS", [](const std::string& l) { return std::make_unique<TUnit>(l); }},
    {"SHIPS", [](const std::string& l) { return std::make_unique<TVessel>(l); }},
    {"INFANTRY", [](const std::string& l) { return std::make_unique<TInfantry>(l); }},
    {"Waypoints", [](const std::string& l) { return std::make_unique<TWayPoint>(l); }},
    {"CellTriggers", [](const std::string& l) { return std::make_unique<TCellTrigger>(l); }},
};

// IniLine fills the record name and value with RecordTextMax as both limits; an object whose
// record is carried elsewhere gives both empty.
std::pair<std::string, std::string> Line(const TIniObject& object) {
  std::string name, value;
  object.IniLine(name, RecordTextMax, RecordTextMax, value);
  return {name, value};
}

// Pictures of fixed sizes for every query, recording what was asked.
class TFakePictures : public TObjectPictures {
public:
  // One picture answers every query, so spans and offsets derived from its size depend only on the
  // width and height given here.
  TFakePictures(int32_t width, int32_t height) : picture(width, height) {}
  TRawImage picture;
  std::vector<std::string> asked;
  // Each query is recorded before the picture is returned; the tests clear asked and read its last
  // entry, so only the latest request counts.
  TRawImage* Answer(const std::string& query) {
    asked.push_back(query);
    return &picture;
  }
  TRawImage* WallPicture(int32_t group, int32_t connection) override {
    return Answer("wall " + std::to_string(group) + " " + std::to_string(connection));
  }
  TRawImage* OverlayPicture(int32_t type) override { return Answer("overlay " + std::to_string(type)); }
  TRawImage* SmudgePicture(int32_t type) override { return Answer("smudge " + std::to_string(type)); }
  TRawImage* TerrainPicture(int32_t type) override { return Answer("terrain " + std::to_string(type)); }
  TRawImage* StructurePicture(int32_t type, int32_t house, const std::string& label, uint8_t colour) override {
    return Answer("structure " + std::to_string(type) + " " + std::to_string(house) + " '" + label + "' " +
                  std::to_string(colour));
  }
  TRawImage* UnitPicture(int32_t type, int32_t direction, int32_t house, const std::string& label,
                         uint8_t colour) override {
    return Answer("unit " + std::to_string(type) + " " + std::to_string(direction) + " " + std::to_string(house) +
                  " '" + label + "' " + std::to_string(colour));
  }
  TRawImage* InfantryPicture(int32_t type, int32_t direction, int32_t house, const std::string& label,
                             uint8_t colour) override {
    return Answer("infantry " + std::to_string(type) + " " + std::to_string(direction) + " " +
                  std::to_string(house) + " '" + label + "' " + std::to_string(colour));
  }
  TRawImage* VesselPicture(int32_t type, int32_t direction, int32_t house, const std::string& label,
                           uint8_t colour) override {
    return Answer("vessel " + std::to_string(type) + " " + std::to_string(direction) + " " + std::to_string(house) +
                  " '" + label + "' " + std::to_string(colour));
  }
  TRawImage* BasePicture(TRawImage* structure, const std::string& label, uint8_t colour) override {
    return Answer(std::string("base ") + (structure ? "of-structure" : "none") + " '" + label + "' " +
                  std::to_string(colour));
  }
  TRawImage* WaypointPicture(int32_t number, uint8_t colour) override {
    return Answer("waypoint " + std::to_string(number) + " " + std::to_string(colour));
  }
  TRawImage* CellTriggerPicture(const std::string& label, uint8_t colour) override {
    return Answer("celltrigger '" + label + "' " + std::to_string(colour));
  }
  // Adding the house number to the colour makes the remap visible, as in the radar test's 88 + 3.
  uint8_t HouseColour(int32_t house, uint8_t colour) override { return static_cast<uint8_t>(colour + house); }
  void SwitchTheater(int32_t theater) override { asked.push_back("theater " + std::to_string(theater)); }
};

// Installs pictures for the lifetime of the object.
struct TScopedPictures {
  // The previous set is taken in the initializer and put back by the destructor, so the set is
  // restored even when an ASSERT ends a test early.
  explicit TScopedPictures(TObjectPictures* p) : previous(SetObjectPictures(p)) {}
  ~TScopedPictures() { SetObjectPictures(previous); }
  TObjectPictures* previous;
};

}  // namespace

// Every check of every line constructor, in its order: a row's line fails exactly at the code given.
TEST(MapObjects, LineConstructorsReportTheFirstFailingCheck) {
  struct Row {
    const char* section;
    std::string line;
    int32_t code;
  };
  // The Base section's Count and Player keys, in any case, give 999 instead of a position error. A
  // line without "=" is read with an empty value, so a cell trigger then fails like one with an
  // empty name.
  const std::vector<Row> rows = {
      {"SMUDGE", "100=CR1,100,0", 0},
      {"SMUDGE", "16384=CR1,100,0", 1},
      {"SMUDGE", "-1=CR1,100,0", 1},
      {"SMUDGE", "100 =CR1,100,0", 1},  // nothing may follow a number
      {"SMUDGE", "100=XX1,100,0", 2},
      {"SMUDGE", "100=CR1,100,x", 102},
      {"SMUDGE", "100=CR1,100", 102},   // a missing field fails its check
      {"SMUDGE", "100=cr1,junk,7", 0},  // field 2 is not read; IDs in any case
      {"TERRAIN", "2000=T01", 0},
      {"TERRAIN", "2000=T01,None", 2},  // the whole value must be an ID
      {"TERRAIN", "x=T01", 1},
      {"Base", "Count=3", 999},
      {"Base", "pLaYeR=USSR", 999},
      {"Base", "005=FACT,1234", 0},
      {"Base", "-1=FACT,1234", 3},
      {"Base", "abc=FACT,1234", 3},
      {"Base", "001=FACT,16384", 1},
      {"Base", "001=FACT", 1},
      {"Base", "001=XXXX,1234", 2},
      {"STRUCTURES", "0=GoodGuy,FACT,256,1234,0,None,1,0", 0},
      {"STRUCTURES", "0=Nobody,FACT,256,1234,0,None,1,0", 4},
      {"STRUCTURES", "0=goodguy,XXXX,256,1234,0,None,1,0", 2},
      {"STRUCTURES", "0=GoodGuy,FACT,0,1234,0,None,1,0", 5},
      {"STRUCTURES", "0=GoodGuy,FACT,257,1234,0,None,1,0", 5},
      {"STRUCTURES", "0=GoodGuy,FACT,1,99999,0,None,1,0", 1},
      {"STRUCTURES", "0=GoodGuy,FACT,1,1234,256,None,1,0", 7},
      {"STRUCTURES", "0=GoodGuy,FACT,1,1234,0,,1,0", 6},
      {"STRUCTURES", "0=GoodGuy,FACT,1,1234,0,None,2,0", 11},
      {"STRUCTURES", "0=GoodGuy,FACT,1,1234,0,None", 11},
      {"STRUCTURES", "0=GoodGuy,FACT,1,1234,0,None,0,-1", 12},
      {"UNITS", "7=USSR,4TNK,256,500,64,Guard,None", 0},
      {"UNITS", "7=Moon,4TNK,256,500,64,Guard,None", 4},
      {"UNITS", "7=USSR,E1,256,500,64,Guard,None", 2},  // an infantry ID is not a vehicle
      {"UNITS", "7=USSR,4TNK,300,500,64,Guard,None", 5},
      {"UNITS", "7=USSR,4TNK,256,,64,Guard,None", 1},
      {"UNITS", "7=USSR,4TNK,256,500,-1,Guard,None", 7},
      {"UNITS", "7=USSR,4TNK,256,500,64,Dance,None", 8},
      {"UNITS", "7=USSR,4TNK,256,500,64,Guard", 6},
      {"SHIPS", "0=Greece,DD,256,600,0,Hunt,None", 0},
      {"SHIPS", "0=Greece,4TNK,256,600,0,Hunt,None", 2},
      {"SHIPS", "0=Greece,DD,256,600,0,Hunt,", 6},
      {"INFANTRY", "0=Spain,E1,256,700,4,Guard,128,None", 0},
      {"INFANTRY", "0=Spaain,E1,256,700,4,Guard,128,None", 4},
      {"INFANTRY", "0=Spain,DD,256,700,4,Guard,128,None", 2},
      {"INFANTRY", "0=Spain,E1,$101,700,4,Guard,128,None", 5},
      {"INFANTRY", "0=Spain,E1,256,70 0,4,Guard,128,None", 1},
      {"INFANTRY", "0=Spain,E1,256,700,5,Guard,128,None", 9},
      {"INFANTRY", "0=Spain,E1,256,700,4,Run,128,None", 8},
      {"INFANTRY", "0=Spain,E1,256,700,4,Guard,1000,None", 7},
      {"INFANTRY", "0=Spain,E1,256,700,4,Guard,128,", 6},
      {"Waypoints", "7=20000", 0},
      {"Waypoints", "7=abc", 1},
      {"Waypoints", "100=5", 3},
      {"Waypoints", "-1=5", 3},
      {"Waypoints", "abc=x", 1},  // the value is checked first
      {"CellTriggers", "300=trig1", 0},
      {"CellTriggers", "16384=trig1", 1},
      {"CellTriggers", "300=", 6},
      {"CellTriggers", "300", 6},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.section) + " " + r.line);
    // Each row builds a new object, so no state passes from one row to the next.
    const auto object = makers.at(r.section)(r.line);
    EXPECT_EQ(object->ErrorCode, r.code);
  }
}

// A record that was read writes itself back; the house objects get their record name from Number.
TEST(MapObjects, RecordsThatLoadWriteThemselvesBack) {
  struct Row {
    const char* section;
    std::string line;
    std::string name, value;  // written
    std::string display;      // GetName
  };
  // Worked cases: IDs and orders are written back in their canonical case, and " $10" is read as
  // 16. A waypoint displays one-digit numbers padded, and cell 6696 shows as (40, 52) because 6696
  // = 52 × 128 + 40. Waypoints at 20000 or -1 are unplaced: they write no line and show (-1, 0).
  // Names longer than 20 characters are cut to 20.
  const std::vector<Row> rows = {
      {"SMUDGE", "100=cr1,junk,7", "100", "CR1,100,7", "CR1"},
      {"SMUDGE", "100=SC2,100, $10", "100", "SC2,100,16", "SC2"},
      {"TERRAIN", "2000=t01", "2000", "T01", "T01"},
      {"Base", "005=fact,1234", "005", "FACT,1234", "Construction Yard"},
      {"Base", "1234=POWR,0", "1234", "POWR,0", "Power Plant"},
      {"STRUCTURES", "9=goodguy,fact,256,1234,0,Trig1,1,0", "0", "GoodGuy,FACT,256,1234,0,Trig1,1,0",
       "Construction Yard"},
      {"UNITS", "7=ussr,4tnk,1,500,64,guard,None", "0", "USSR,4TNK,1,500,64,Guard,None", "Mammoth Tank"},
      {"SHIPS", "3=Greece,dd,256,600,255,Area Guard,none", "0", "Greece,DD,256,600,255,Area Guard,none",
       "Destroyer"},
      {"INFANTRY", "0=Spain,e1,256,700,4,Guard,128,None", "0", "Spain,E1,256,700,4,Guard,128,None",
       "Rifle Infantry"},
      {"Waypoints", "7=6696", "7", "6696", " 7  (40, 52)"},
      {"Waypoints", "42=0", "42", "0", "42  (0, 0)"},
      {"Waypoints", "7=20000", "", "", " 7  (-1, 0)"},  // unplaced: not written
      {"Waypoints", "8=-1", "", "", " 8  (-1, 0)"},
      {"CellTriggers", "300=trig1", "300", "trig1", "trig1"},
      {"CellTriggers", "300=a trigger name of 25 ch", "300", "a trigger name of 25", "a trigger name of 25"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.section) + " " + r.line);
    const auto object = makers.at(r.section)(r.line);
    ASSERT_EQ(object->ErrorCode, 0);
    EXPECT_EQ(Line(*object), std::make_pair(r.name, r.value));
    EXPECT_EQ(object->GetName(), r.display);
  }
}

TEST(MapObjects, PlainConstructorsSetKindsKeysAndFields) {
  // Cell 130 is column 130 % 128 = 2 of row 1; the sort key is the cell times 65536 plus Kind,
  // here (1 × 128 + 2) × 65536 + 1.
  const TOverlay overlay(130, 5);
  EXPECT_EQ(overlay.Kind, 1);
  EXPECT_EQ(overlay.X, 2);
  EXPECT_EQ(overlay.Y, 1);
  EXPECT_EQ(overlay.SortKey, (1 * 128 + 2) * 65536 + 1);
  EXPECT_EQ(overlay.SearchKey, 130);
  EXPECT_EQ(overlay.Connection, 0);
  EXPECT_EQ(overlay.GetName(), "GOLD01");
  EXPECT_EQ(Line(overlay), std::make_pair(std::string(), std::string()));  // carried by the pack

  // Cell 1234 is 9 × 128 + 82, so the base's key is (9 × 128 + 82) × 65536 + Kind 8; a base made
  // this way has house 20 and empty trigger, strength and flags.
  const TBase base(1234, 5, 11);
  EXPECT_EQ(base.Kind, 8);
  EXPECT_EQ(base.House, 20);
  EXPECT_EQ(base.Number, 5);
  EXPECT_EQ(base.Strength, 0);
  EXPECT_EQ(base.Trigger, "");
  EXPECT_EQ(base.Sellable, 0);
  EXPECT_EQ(base.Rebuild, 0);
  EXPECT_EQ(base.RadarColour, 88);
  EXPECT_EQ(base.SortKey, (9 * 128 + 82) * 65536 + 8);

  // The trigger name is cut to 20 characters, both in the field and in the written line.
  const TBuilding building(200, 1, 1, 32, "a trigger name longer than twenty", 128, 8, 17);
  EXPECT_EQ(building.Kind, 16);
  EXPECT_EQ(building.Trigger, "a trigger name longe");
  EXPECT_EQ(building.RadarColour, 88);
  EXPECT_EQ(building.SpanY, 0);  // a bib structure without a picture keeps its own row
  EXPECT_EQ(Line(building).second, "GoodGuy,POWR,128,200,32,a trigger name longe,1,1");

  const TUnit unit(500, 5, 64, "None", 256, 2, 0);
  EXPECT_EQ(unit.Kind, 32);
  EXPECT_EQ(unit.RadarColour, 82);
  const TVessel vessel(600, 14, 0, "None", 256, 1, 1);
  EXPECT_EQ(vessel.Kind, 64);
  EXPECT_EQ(vessel.RadarColour, 82);
  EXPECT_EQ(Line(vessel).second, "Greece,DD,256,600,0,Hunt,None");

  const TWayPoint waypoint(-1, 3);
  EXPECT_EQ(waypoint.Kind, 256);
  EXPECT_EQ(waypoint.Type, 3);
  EXPECT_EQ(waypoint.X, -1);
  EXPECT_EQ(waypoint.Y, 0);
  EXPECT_EQ(waypoint.SearchKey, -1);
  // An unplaced waypoint keeps cell -1, so its key is -1 × 65536 + Kind 256 and it sorts before
  // every placed object.
  EXPECT_EQ(waypoint.SortKey, -65536 + 256);

  const TCellTrigger cellTrigger(77, "xyz");
  EXPECT_EQ(cellTrigger.Kind, 512);
  EXPECT_EQ(cellTrigger.Type, 0);

  const TSmudge smudge(10, 3, 12);
  EXPECT_EQ(smudge.Kind, 2);
  EXPECT_EQ(Line(smudge), std::make_pair(std::string("10"), std::string("BIB1,10,3")));
}

TEST(MapObjects, InfantrySubPositionsOffsetFromTheCentre) {
  struct Row {
    int32_t s, x, y;
  };
  // No picture: the centre offset is 0, 0.
  for (const Row& r : std::vector<Row>{{0, 0, 1}, {1, -6, -5}, {2, 6, -5}, {3, -6, 7}, {4, 6, 7}}) {
    SCOPED_TRACE(r.s);
    // The offsets depend only on the sub-position; after SetCorner(1) they are (-6, -5) whatever
    // the starting corner was.
    TInfantry infantry(700, r.s, 5, 0, "None", 256, 0, 0);
    EXPECT_EQ(infantry.SubPosition, r.s);
    EXPECT_EQ(infantry.OffsetX, r.x);
    EXPECT_EQ(infantry.OffsetY, r.y);
    // SetCorner moves relative to the centre, not to the last corner.
    infantry.SetCorner(1);
    EXPECT_EQ(infantry.OffsetX, -6);
    EXPECT_EQ(infantry.OffsetY, -5);
  }
  // A picture of 10 x 15 pixels centres at (7, 4); the corner is added to that.
  TFakePictures pictures(10, 15);
  TScopedPictures scoped(&pictures);
  const TInfantry infantry(700, 2, 5, 0, "None", 256, 0, 0);
  EXPECT_EQ(infantry.CentreOffsetX, 7);
  EXPECT_EQ(infantry.CentreOffsetY, 4);
  // Worked number: sub-position 2 adds (6, -5) to the centre (7, 4), giving (13, -1).
  EXPECT_EQ(infantry.OffsetX, 13);
  EXPECT_EQ(infantry.OffsetY, -1);
}

TEST(MapObjects, RadarColours) {
  struct Row {
    std::string what;
    const TMapObject* object;
    bool shown;
    int colour;
  };
  // GetRadarColor returns whether the object shows on the radar and writes the colour it uses.
  // Plain objects and waypoints never show. Overlays take a colour from their type, smudges 0 and
  // terrain 127. A cell trigger shows, in colour 5, only when its name matches the marked trigger
  // in any case.
  const TMapObject plain(5, 5);
  std::vector<std::unique_ptr<TMapObject>> keep;
  // The vector owns each overlay, so the raw pointers kept in the rows stay valid for the whole
  // test.
  auto overlay = [&keep](int32_t type) {
    keep.push_back(std::make_unique<TOverlay>(0, type));
    return keep.back().get();
  };
  const TMapMarks marks{0, "TRIG1"};
  const TCellTrigger lit(5, "trig1");
  const TCellTrigger unlit(5, "trig2");
  const TWayPoint waypoint(5, 0);
  const TSmudge smudge(5, 0, 0);
  const TTerrain terrain(5, 0);
  const TBuilding building(5, 0, 0, 0, "None", 256, 3, 11);
  const TInfantry infantry(5, 0, 0, 0, "None", 256, 3, 0);
  const std::vector<Row> rows = {
      {"plain", &plain, false, 0},          {"waypoint", &waypoint, false, 0},
      {"SBAG", overlay(0), true, 14},       {"WOOD", overlay(4), true, 14},
      {"GOLD01", overlay(5), true, 83},     {"GOLD04", overlay(8), true, 80},
      {"GEM01", overlay(9), true, 211},     {"GEM04", overlay(12), true, 214},
      {"V12", overlay(13), true, 14},       {"FENC", overlay(23), true, 14},
      {"WWCRATE", overlay(24), true, 14},   {"type 200", overlay(200), true, 14},
      {"smudge", &smudge, true, 0},         {"terrain", &terrain, true, 127},
      {"building", &building, true, 88},    {"infantry", &infantry, true, 82},
      {"lit cell trigger", &lit, true, 5},  {"other cell trigger", &unlit, false, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    uint8_t colour = 0;
    EXPECT_EQ(r.object->GetRadarColor(colour, marks), r.shown);
    if (r.shown) {
      EXPECT_EQ(colour, r.colour);
    }
  }
  uint8_t unmarked = 0;
  EXPECT_FALSE(lit.GetRadarColor(unmarked, TMapMarks()));  // nothing marked: no cell trigger shows
  // The house remap of an installed picture set applies to house objects only.
  TFakePictures pictures(1, 1);
  TScopedPictures scoped(&pictures);
  uint8_t colour = 0;
  ASSERT_TRUE(building.GetRadarColor(colour, marks));
  // With the fake set installed, the building's 88 goes through HouseColour with house 3 and
  // becomes 91; terrain keeps 127 because it is not a house object.
  EXPECT_EQ(colour, 88 + 3);
  ASSERT_TRUE(terrain.GetRadarColor(colour, marks));
  EXPECT_EQ(colour, 127);
}

// Without an installed picture set there are no pictures; with one, each object asks for the right
// picture and derives its spans or offsets from its size.
TEST(MapObjects, PicturesAreAskedForWithTheirParameters) {
  {
    // With no set installed the building gets no picture and its spans stay 0.
    const TBuilding building(5, 0, 0, 0, "Trig", 256, 3, 11);
    EXPECT_EQ(building.GetImage(), nullptr);
    EXPECT_EQ(building.SpanX, 0);
  }
  TFakePictures pictures(72, 72);
  TScopedPictures scoped(&pictures);
  // ShowTriggerNames is global, so its value is saved here and put back at the end of the test.
  const bool wasShown = ShowTriggerNames;
  ShowTriggerNames = true;

  // A bib structure of 72 x 72 pixels covers 3 x 2 cells; its sort key uses the lower row.
  const TBuilding fact(130, 0, 0, 0, "Trig", 256, 3, 11);
  EXPECT_EQ(fact.SpanX, 2);
  EXPECT_EQ(fact.SpanY, 1);
  // Worked number: cell 130 is row 1, column 2; the key uses the lower row, 1 + SpanY 1 = 2,
  // giving (2 × 128 + 2) × 65536 + Kind 16.
  EXPECT_EQ(fact.SortKey, ((1 + 1) * 128 + 2) * 65536 + 16);
  // Without the bib flag all three rows count.
  const TBuilding pbox(130, 0, 0, 0, "None", 256, 3, 4);
  EXPECT_EQ(pbox.SpanY, 2);
  // A 72-pixel picture covers 3 cells each way, so the tree spans 2 extra cells in both
  // directions.
  const TTerrain tree(130, 1);
  EXPECT_EQ(tree.SpanX, 2);
  EXPECT_EQ(tree.SpanY, 2);
  // Units are centred: (24 - 72) / 2.
  const TUnit tank(130, 5, 240, "None", 256, 2, 0);
  EXPECT_EQ(tank.SpanX, 0);
  EXPECT_EQ(tank.OffsetX, -24);
  EXPECT_EQ(tank.OffsetY, -24);

  struct Row {
    std::string what;
    std::function<TRawImage*()> get;
    std::string asked;
  };
  // A wall overlay asks for a wall picture with its type as the group and its Connection. Overlay
  // type 23 asks for group 5, and so does structure type 42, which passes its own Connection.
  TOverlay wall(300, 2);
  wall.Connection = 5;
  TBuilding fence(300, 0, 0, 0, "None", 256, 0, 42);
  fence.Connection = 10;
  const TMapMarks marks{4, "AB"};
  // Expected queries: facings become directions 240 → 0 and 16 → 1 for units, 15 → 0 for infantry
  // and 112 → 4 for vessels. The trigger "None" gives an empty label. A base is labelled with its
  // Number in colour 6. The marked waypoint uses colour 5 and others 6; a cell trigger matching
  // the marked name in any case uses 5, otherwise 3.
  const std::vector<Row> rows = {
      {"wall overlay", [&] { return wall.GetImage(); }, "wall 2 5"},
      {"FENC overlay", [] { return TOverlay(300, 23).GetImage(); }, "wall 5 0"},
      {"ore", [] { return TOverlay(300, 6).GetImage(); }, "overlay 6"},
      {"wall structure", [&] { return fence.GetImage(); }, "wall 5 10"},
      {"smudge", [] { return TSmudge(300, 0, 3).GetImage(); }, "smudge 3"},
      {"structure", [] { return TBuilding(300, 0, 0, 0, "Trig", 256, 9, 11).GetImage(); },
       "structure 11 9 'Trig' 3"},
      {"structure without trigger", [] { return TBuilding(300, 0, 0, 0, "None", 256, 9, 11).GetImage(); },
       "structure 11 9 '' 3"},
      {"base", [] { return TBase(300, 7, 11).GetImage(); }, "base of-structure '7' 6"},
      {"unit facing 240", [] { return TUnit(300, 5, 240, "T", 256, 2, 0).GetImage(); }, "unit 0 0 2 'T' 3"},
      {"unit facing 16", [] { return TUnit(300, 5, 16, "None", 256, 2, 0).GetImage(); }, "unit 0 1 2 '' 3"},
      {"infantry facing 15", [] { return TInfantry(300, 0, 5, 15, "None", 256, 1, 3).GetImage(); },
       "infantry 3 0 1 '' 3"},
      {"vessel facing 112", [] { return TVessel(300, 5, 112, "None", 256, 1, 2).GetImage(); },
       "vessel 2 4 1 '' 3"},
      {"selected waypoint", [&] { return TWayPoint(300, 4).MarkedImage(marks); }, "waypoint 4 5"},
      {"other waypoint", [&] { return TWayPoint(300, 3).MarkedImage(marks); }, "waypoint 3 6"},
      {"waypoint, no marks", [] { return TWayPoint(300, 4).GetImage(); }, "waypoint 4 6"},
      {"lit cell trigger", [&] { return TCellTrigger(300, "ab").MarkedImage(marks); }, "celltrigger 'ab' 5"},
      {"cell trigger", [&] { return TCellTrigger(300, "abc").MarkedImage(marks); }, "celltrigger 'abc' 3"},
      {"cell trigger, no marks", [] { return TCellTrigger(300, "ab").GetImage(); }, "celltrigger 'ab' 3"},
      {"unit, marks", [&] { return TUnit(300, 5, 16, "None", 256, 2, 0).MarkedImage(marks); }, "unit 0 1 2 '' 3"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    pictures.asked.clear();
    // Each getter must return the fake's picture, and its last query must match the expected text
    // exactly.
    EXPECT_EQ(r.get(), &pictures.picture);
    ASSERT_FALSE(pictures.asked.empty());
    EXPECT_EQ(pictures.asked.back(), r.asked);
  }
  // An unplaced waypoint has no picture and asks for none.
  pictures.asked.clear();
  // The waypoint at -1 returns before any query is made.
  EXPECT_EQ(TWayPoint(-1, 4).MarkedImage(marks), nullptr);
  EXPECT_TRUE(pictures.asked.empty());

  // With trigger names off, no labels.
  ShowTriggerNames = false;
  const TBuilding labelled(300, 0, 0, 0, "Trig", 256, 9, 11);
  const TBase base(300, 7, 11);
  const TCellTrigger named(300, "ab");
  pictures.asked.clear();
  labelled.GetImage();
  base.GetImage();
  named.MarkedImage(marks);
  // With names off, every label is empty. The base's request for the structure picture in house 20
  // comes before its own base query, and the marked cell trigger still uses colour 5.
  EXPECT_EQ(pictures.asked, (std::vector<std::string>{"structure 11 9 '' 3", "structure 11 20 '' 3",
                                                       "base of-structure '' 6", "celltrigger '' 5"}));
  ShowTriggerNames = wasShown;
}

TEST(MapObjects, BasePictureStippleClearsEveryFourthPixel) {
  TRawImage picture(5, 6);
  picture.Fill(9);
  // In a 5 × 6 picture the stipple clears 8 of the 30 pixels: even columns on rows 0 and 4, odd
  // columns on row 2; odd rows are untouched.
  StippleBasePicture(picture);
  const std::vector<std::string> expected = {
      "09090",  // row 0: columns 0, 2, 4
      "99999",  //
      "90909",  // row 2: columns 1, 3
      "99999",  //
      "09090",  // row 4: columns 0, 2, 4
      "99999",
  };
  for (int32_t y = 0; y < 6; ++y) {
    std::string row;
    // The pixel values are only 0 or 9, so each one maps directly to a single digit.
    for (int32_t x = 0; x < 5; ++x) row += static_cast<char>('0' + picture.At(x, y));
    EXPECT_EQ(row, expected[static_cast<size_t>(y)]) << "row " << y;
  }
}

TEST(MapObjects, ParseErrorReasons) {
  // Codes from 102 on name the parameter position as the code minus 100, so 102 gives "Invalid 2
  // parameter" and 118 "Invalid 18 parameter".
  EXPECT_EQ(ParseErrorReason(1), "Invalid position");
  EXPECT_EQ(ParseErrorReason(4), "Invalid owner");
  EXPECT_EQ(ParseErrorReason(10), "Invalid trigger type");
  EXPECT_EQ(ParseErrorReason(11), "Invalid 'sellable'");
  EXPECT_EQ(ParseErrorReason(12), "Invalid 'rebuild'");
  EXPECT_EQ(ParseErrorReason(102), "Invalid 2 parameter");
  EXPECT_EQ(ParseErrorReason(118), "Invalid 18 parameter");
}
