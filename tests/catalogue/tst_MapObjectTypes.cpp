// The map object tables: their sizes, their contents at the edges of every run of rows, and the
// lookups each table offers.

#include <climits>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/MapObjectTypes.h"

namespace {

using TTextOf = std::function<std::string(int)>;
using TIndexOf = std::function<int(std::string_view)>;

// Every text column of every table, with its row count and capacity.
struct TextColumn {
  // Label handed to SCOPED_TRACE, so a failure inside the shared loops names the table and column
  // it came from.
  const char* name;
  // Number of filled rows: every index below it must give a non-empty text, and every index from
  // it upward must give the empty string.
  int rows;
  // Longest text allowed in the column. The check is inclusive: a theater extension such as "DES"
  // has exactly 3 characters against a capacity of 3, and "Mobile Const. Vehicle" is 21 against
  // 22.
  size_t capacity;
  // Wrapping each accessor in std::function lets columns of differently typed tables share one
  // vector; the lambdas capture nothing and call the global tables directly.
  TTextOf text;
};

// The row counts here repeat the table sizes by hand, so a table that grows or shrinks must be
// changed here and in the Count checks below, or the empty and non-empty checks fail at the old
// edge.
std::vector<TextColumn> AllTextColumns() {
  return {
      {"TemplateTypes.ID", 401, 8, [](int i) { return TemplateTypes.ID(i); }},
      {"TheaterTypes.Name", 3, 9, [](int i) { return TheaterTypes.Name(i); }},
      {"TheaterTypes.ArchiveName", 3, 8, [](int i) { return TheaterTypes.ArchiveName(i); }},
      {"TheaterTypes.Extension", 3, 3, [](int i) { return TheaterTypes.Extension(i); }},
      {"OverlayTypes.ID", 25, 7, [](int i) { return OverlayTypes.ID(i); }},
      {"SmudgeTypes.ID", 15, 4, [](int i) { return SmudgeTypes.ID(i); }},
      {"TerrainTypes.ID", 35, 7, [](int i) { return TerrainTypes.ID(i); }},
      {"BuildingTypes.ID", 87, 4, [](int i) { return BuildingTypes.ID(i); }},
      {"BuildingTypes.Name", 87, 20, [](int i) { return BuildingTypes.Name(i); }},
      {"UnitTypes.ID", 22, 4, [](int i) { return UnitTypes.ID(i); }},
      {"UnitTypes.Name", 22, 22, [](int i) { return UnitTypes.Name(i); }},
      {"InfantryTypes.ID", 26, 8, [](int i) { return InfantryTypes.ID(i); }},
      {"InfantryTypes.Name", 26, 18, [](int i) { return InfantryTypes.Name(i); }},
      {"VesselTypes.ID", 7, 4, [](int i) { return VesselTypes.ID(i); }},
      {"VesselTypes.Name", 7, 16, [](int i) { return VesselTypes.Name(i); }},
      {"AircraftTypes.ID", 7, 4, [](int i) { return AircraftTypes.ID(i); }},
      {"AircraftTypes.Name", 7, 20, [](int i) { return AircraftTypes.Name(i); }},
      {"HouseNames.Name", 20, 7, [](int i) { return HouseNames.Name(i); }},
      {"TechnoTypes.ID", 62, 8, [](int i) { return TechnoTypes.ID(i); }},
      {"TechnoTypes.Name", 62, 22, [](int i) { return TechnoTypes.Name(i); }},
  };
}

// Together the two loops pin the exact edge of each column: a row count one too high fails the
// non-empty check, one too low fails the empty check.
TEST(MapObjectTypes, EveryTextColumnIsFilledExactlyUpToItsRowCount) {
  for (const TextColumn& col : AllTextColumns()) {
    SCOPED_TRACE(col.name);
    for (int i = 0; i < col.rows; ++i) {
      const std::string text = col.text(i);
      // An empty text inside the table would look the same as the answer for an index outside it,
      // so every row must hold some text.
      EXPECT_FALSE(text.empty()) << "row " << i;
      EXPECT_LE(text.size(), col.capacity) << "row " << i;
    }
    // INT_MIN and INT_MAX probe the range test at the ends of int; col.rows + 1 stays far below
    // INT_MAX for these small tables.
    for (int outside : {-1, col.rows, col.rows + 1, INT_MIN, INT_MAX}) {
      EXPECT_EQ(col.text(outside), "") << "index " << outside;
    }
  }
  // Only these four Count constants are checked directly; the other tables' sizes are held only by
  // the row counts in the list above.
  EXPECT_EQ(TTemplateTypes::Count, 401);
  EXPECT_EQ(TTheaterTypes::Count, 3);
  EXPECT_EQ(TBuildingTypes::Count, 87);
  EXPECT_EQ(TTechnoTypes::Count, 62);
}

TEST(MapObjectTypes, NumbersByIndexAreZeroOutsideTheTable) {
  // 0xFFFF is simply an index far past the 401 rows; every value in the list must give 0.
  for (int outside : {-1, 401, 0xFFFF, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(outside);
    EXPECT_EQ(TemplateTypes.RadarColor(outside), 0);
  }
  for (int outside : {-1, 87, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(outside);
    EXPECT_EQ(BuildingTypes.Bib(outside), 0);
  }
  // The last rows inside still answer.
  EXPECT_EQ(TemplateTypes.RadarColor(400), 92);
  // Row 86 lies inside yet has bib 0, so it is row 0's answer of 1 that shows an in-range row is
  // really read and not replaced by the outside default.
  EXPECT_EQ(BuildingTypes.Bib(86), 0);
  EXPECT_EQ(BuildingTypes.Bib(0), 1);
}

// Every ID table holds each ID once, so the lookup of a row's own ID, in any case, leads back to it.
TEST(MapObjectTypes, EveryIdLeadsBackToItsRowInAnyCase) {
  // Pairs a text accessor with its lookup. TheaterTypes and HouseNames enter through their name
  // column and IndexByName, which this test holds to the same whole-string, case-ignoring rules as
  // an ID lookup.
  struct IdTable {
    const char* name;
    int rows;
    TTextOf id;
    TIndexOf find;
  };
  const std::vector<IdTable> tables = {
      {"TemplateTypes", 401, [](int i) { return TemplateTypes.ID(i); }, [](std::string_view s) { return TemplateTypes.IndexByID(s); }},
      {"TheaterTypes", 3, [](int i) { return TheaterTypes.Name(i); }, [](std::string_view s) { return TheaterTypes.IndexByName(s); }},
      {"OverlayTypes", 25, [](int i) { return OverlayTypes.ID(i); }, [](std::string_view s) { return OverlayTypes.IndexByID(s); }},
      {"SmudgeTypes", 15, [](int i) { return SmudgeTypes.ID(i); }, [](std::string_view s) { return SmudgeTypes.IndexByID(s); }},
      {"TerrainTypes", 35, [](int i) { return TerrainTypes.ID(i); }, [](std::string_view s) { return TerrainTypes.IndexByID(s); }},
      {"BuildingTypes", 87, [](int i) { return BuildingTypes.ID(i); }, [](std::string_view s) { return BuildingTypes.IndexByID(s); }},
      {"UnitTypes", 22, [](int i) { return UnitTypes.ID(i); }, [](std::string_view s) { return UnitTypes.IndexByID(s); }},
      {"InfantryTypes", 26, [](int i) { return InfantryTypes.ID(i); }, [](std::string_view s) { return InfantryTypes.IndexByID(s); }},
      {"VesselTypes", 7, [](int i) { return VesselTypes.ID(i); }, [](std::string_view s) { return VesselTypes.IndexByID(s); }},
      {"AircraftTypes", 7, [](int i) { return AircraftTypes.ID(i); }, [](std::string_view s) { return AircraftTypes.IndexByID(s); }},
      {"HouseNames", 20, [](int i) { return HouseNames.Name(i); }, [](std::string_view s) { return HouseNames.IndexByName(s); }},
      {"TechnoTypes", 62, [](int i) { return TechnoTypes.ID(i); }, [](std::string_view s) { return TechnoTypes.IndexByID(s); }},
  };
  // Lower-cases ASCII letters only, leaving digits and other bytes alone: "ARRO0001" becomes
  // "arro0001", which the lookup must still map back to its row.
  auto lower = [](std::string s) {
    for (char& c : s) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return s;
  };
  for (const IdTable& t : tables) {
    SCOPED_TRACE(t.name);
    // Holds the upper-cased IDs already met, so two IDs differing only in case count as a repeat;
    // with a case-ignoring lookup the later one could never be found.
    std::set<std::string> seen;
    for (int i = 0; i < t.rows; ++i) {
      const std::string id = t.id(i);
      // insert reports false in .second when the ID is already in the set, which is the repeat
      // being flagged.
      EXPECT_TRUE(seen.insert(CatalogueUpper(id)).second) << "repeated ID " << id;
      EXPECT_EQ(t.find(id), i) << id;
      EXPECT_EQ(t.find(lower(id)), i) << id;
      // A trailing blank must break the match, since lookups compare whole strings with no
      // trimming.
      EXPECT_EQ(t.find(id + " "), -1) << id;
    }
    // The empty string matches no row in any table.
    EXPECT_EQ(t.find(""), -1);
  }
}

// Each listed row is checked three ways: its ID, its radar colour, and that the ID lookup leads
// back to the same index.
TEST(MapObjectTypes, TemplateRunsHaveTheirIdsAndRadarColours) {
  struct Row {
    int index;
    const char* id;
    int colour;
  };
  // The first and last row of every run, and the rows whose colour breaks their run.
  const std::vector<Row> rows = {
      {0, "CLEAR1", 42},     {1, "W1", 11},         {2, "W2", 11},         {3, "SH01", 61},
      {58, "SH56", 61},      {59, "WC01", 92},      {96, "WC38", 92},      {97, "B1", 92},
      {102, "B6", 92},       {103, "P01", 61},      {106, "P04", 61},      {107, "P07", 61},
      {108, "P08", 61},      {109, "P13", 61},      {111, "P15", 61},      {112, "RV01", 11},
      {124, "RV13", 11},     {125, "FALLS1", 11},   {126, "FALLS1A", 11},  {128, "FALLS2A", 11},
      {129, "FORD1", 42},    {130, "FORD2", 42},    {131, "BRIDGE1", 42},  {132, "BRIDGE1D", 11},
      {133, "BRIDGE2", 42},  {134, "BRIDGE2D", 11}, {135, "S01", 92},      {172, "S38", 92},
      {173, "D01", 42},      {215, "D43", 42},      {216, "RF01", 42},     {226, "RF11", 42},
      {227, "D44", 42},      {228, "D45", 42},      {229, "RV14", 11},     {230, "RV15", 11},
      {231, "RC01", 11},     {234, "RC04", 11},     {235, "BR1A", 42},     {236, "BR1B", 42},
      {237, "BR1C", 11},     {238, "BR2A", 42},     {240, "BR2C", 11},     {241, "BR3A", 42},
      {242, "BR3B", 42},     {243, "BR3C", 11},     {246, "BR3F", 11},     {247, "F01", 42},
      {252, "F06", 42},      {253, "ARRO0001", 61}, {254, "ARRO0002", 61}, {255, "ARRO0003", 0},
      {256, "ARRO0004", 61}, {267, "ARRO0015", 61}, {268, "FLOR0001", 61}, {274, "FLOR0007", 61},
      {275, "GFLR0001", 61}, {279, "GFLR0005", 61}, {280, "GSTR0001", 61}, {290, "GSTR0011", 61},
      {291, "LWAL0001", 92}, {317, "LWAL0027", 92}, {318, "STRP0001", 61}, {328, "STRP0011", 61},
      {329, "WALL0001", 92}, {377, "WALL0049", 92}, {378, "BRIDGE1H", 42}, {379, "BRIDGE2H", 42},
      {380, "BR1X", 42},     {381, "BR2X", 42},     {382, "BRIDGE1X", 42}, {383, "BRIDGE2X", 42},
      {384, "XTRA0001", 92}, {399, "XTRA0016", 92}, {400, "HILL01", 92},
  };
  // Row 255 ("ARRO0003") is the only listed row with colour 0, the same value an index outside the
  // table gives, so it is checked here by index rather than by the palette loop below.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.index);
    EXPECT_EQ(TemplateTypes.ID(r.index), r.id);
    EXPECT_EQ(TemplateTypes.RadarColor(r.index), r.colour);
    EXPECT_EQ(TemplateTypes.IndexByID(r.id), r.index);
  }
  // Only the radar colours of the game's palette occur.
  for (int i = 0; i < TTemplateTypes::Count; ++i) {
    // Every row's colour must be one of the four values, with row 255's 0 as the one exception
    // allowed.
    const int c = TemplateTypes.RadarColor(i);
    EXPECT_TRUE(c == 11 || c == 42 || c == 61 || c == 92 || (i == 255 && c == 0)) << "row " << i << ": " << c;
  }
  // Runs count up in the digit width of their first ID: "B1", not "B01"; "SH09", not "SH9".
  EXPECT_EQ(TemplateTypes.IndexByID("sh09"), 11);
  // Lookup compares text, not numbers: the SH run starts at "SH01" in row 3, so "SH09" is row 3 +
  // 8 = 11, while "SH9" matches nothing.
  EXPECT_EQ(TemplateTypes.IndexByID("SH9"), -1);
  // The B run is "B1".."B6" in rows 97..102, so the zero-padded form is absent.
  EXPECT_EQ(TemplateTypes.IndexByID("B01"), -1);
  // The P run jumps from "P04" (row 106) to "P07" (row 107), so "P05" and "P06" have no row.
  EXPECT_EQ(TemplateTypes.IndexByID("P05"), -1);  // the gaps in the P run are not rows
  EXPECT_EQ(TemplateTypes.IndexByID("clear1"), 0);
  // Case is ignored but blanks are not: "clear1" finds row 0, "clear1 " finds nothing.
  EXPECT_EQ(TemplateTypes.IndexByID("clear1 "), -1);
}

TEST(MapObjectTypes, SmallIdTablesInOrder) {
  // Expected IDs in row order; the order matters because each is compared with the text at its own
  // index.
  const std::vector<std::string> overlays = {"SBAG",  "CYCL",  "BRIK",  "BARB", "WOOD",  "GOLD01", "GOLD02",
                                             "GOLD03", "GOLD04", "GEM01", "GEM02", "GEM03", "GEM04",  "V12",
                                             "V13",   "V14",   "V15",   "V16",  "V17",   "V18",    "FPLS",
                                             "WCRATE", "SCRATE", "FENC", "WWCRATE"};
  // The bib smudges "BIB1".."BIB3" sit in the last three rows, 12..14.
  const std::vector<std::string> smudges = {"CR1", "CR2", "CR3", "CR4", "CR5", "CR6", "SC1", "SC2",
                                            "SC3", "SC4", "SC5", "SC6", "BIB1", "BIB2", "BIB3"};
  const std::vector<std::string> terrain = {
      "MINE",  "T01",   "T02",   "T03",   "T05",   "T06",     "T07",     "T08",     "T10",
      "T11",   "T12",   "T13",   "T14",   "T15",   "T16",     "T17",     "TC01",    "TC02",
      "TC03",  "TC04",  "TC05",  "ICE01", "ICE02", "ICE03",   "ICE04",   "ICE05",   "BOXES01",
      "BOXES02", "BOXES03", "BOXES04", "BOXES05", "BOXES06", "BOXES07", "BOXES08", "BOXES09"};
  // House names are stored in mixed case; their lookup ignores case (see the house test below).
  const std::vector<std::string> houses = {"Spain",   "Greece",  "USSR",    "England", "Ukraine", "Germany", "France",
                                           "Turkey",  "GoodGuy", "BadGuy",  "Neutral", "Special", "Multi1",  "Multi2",
                                           "Multi3",  "Multi4",  "Multi5",  "Multi6",  "Multi7",  "Multi8"};
  struct Table {
    const char* name;
    // Refers to the local vectors above, which outlive the table list built from them.
    const std::vector<std::string>& expected;
    int rows;
    TTextOf text;
  };
  const std::vector<Table> tables = {
      {"OverlayTypes", overlays, 25, [](int i) { return OverlayTypes.ID(i); }},
      {"SmudgeTypes", smudges, 15, [](int i) { return SmudgeTypes.ID(i); }},
      {"TerrainTypes", terrain, 35, [](int i) { return TerrainTypes.ID(i); }},
      {"HouseNames", houses, 20, [](int i) { return HouseNames.Name(i); }},
  };
  for (const Table& t : tables) {
    SCOPED_TRACE(t.name);
    // ASSERT stops this table when the sizes differ, so the loop below never indexes past the end
    // of the expected vector.
    ASSERT_EQ(static_cast<int>(t.expected.size()), t.rows);
    for (int i = 0; i < t.rows; ++i) EXPECT_EQ(t.text(i), t.expected[static_cast<size_t>(i)]) << "row " << i;
  }
}

TEST(MapObjectTypes, TheatersNameTheirArchiveAndExtension) {
  struct Row {
    int index;
    const char *name, *archive, *extension;
  };
  // In every row the archive name equals the theater name, while the extension is a separate
  // three-letter text.
  for (const Row& r : std::vector<Row>{{0, "DESERT", "DESERT", "DES"}, {1, "SNOW", "SNOW", "SNO"}, {2, "WINTER", "WINTER", "WIN"}}) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(TheaterTypes.Name(r.index), r.name);
    EXPECT_EQ(TheaterTypes.ArchiveName(r.index), r.archive);
    EXPECT_EQ(TheaterTypes.Extension(r.index), r.extension);
  }
  EXPECT_EQ(TheaterTypes.IndexByName("winter"), 2);
  EXPECT_EQ(TheaterTypes.IndexByName("Snow"), 1);
  EXPECT_EQ(TheaterTypes.IndexByName("TEMPERATE"), -1);
  // Only the name column is searched, so an extension is not a name.
  EXPECT_EQ(TheaterTypes.IndexByName("DES"), -1);  // the extension is not a name
  // ArchiveName and Extension follow the same outside-the-table rule as the other columns.
  EXPECT_EQ(TheaterTypes.ArchiveName(3), "");
  EXPECT_EQ(TheaterTypes.Extension(-1), "");
}

TEST(MapObjectTypes, BuildingRowsCarryIdNameAndBib) {
  struct Row {
    int index;
    const char *id, *name;
    int bib;
  };
  const std::vector<Row> rows = {
      {0, "ATEK", "Allied Tech Center", 1},   {1, "IRON", "Iron Curtain", 0},
      {5, "HBOX", "Camo. Pillbox", 0},        {7, "GAP", "Gap Generator", 0},
      {11, "FACT", "Construction Yard", 1},   {14, "HPAD", "Helipad", 1},
      {18, "APWR", "Advanced Power Plant", 1}, {21, "BARR", "Barracks (Soviet)", 1},
      {22, "TENT", "Barracks (Allied)", 1},   {23, "KENN", "Kennel", 0},
      {24, "FIX", "Service Depot", 0},        {25, "BIO", "Bio-Research Lab.", 1},
      {27, "SYRD", "Naval Yard", 0},          {30, "FCOM", "Forward Command Post", 1},
      {33, "FACF", "Fake Const. Yard", 1},    {36, "DOMF", "Fake Radar Dome", 1},
      {37, "SBAG", "Sandbags", 0},            {42, "FENC", "Wire Fence", 0},
      {44, "MINP", "Anti-Personnel Mine", 0}, {45, "V01", "Church", 0},
      {50, "V06", "The Barn", 0},             {54, "V10", "Toymaker's", 0},
      {63, "V19", "Oil Pump", 0},             {67, "V23", "Village Well", 0},
      {69, "V25", "Church", 0},               {74, "V30", "Village Well", 0},
      {75, "V31", "Witch Doctor's Hut", 0},   {81, "V37", "The Studio", 0},
      {82, "BARL", "Barrel", 0},              {84, "QUEE", "QUEE (GH)", 0},
      {86, "LAR2", "LAR2 (GH)", 0},
  };
  // Names repeat among the civilian rows ("Church" at 45 and 69), so each row is checked by index,
  // not by name lookup.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.index);
    EXPECT_EQ(BuildingTypes.ID(r.index), r.id);
    EXPECT_EQ(BuildingTypes.Name(r.index), r.name);
    EXPECT_EQ(BuildingTypes.Bib(r.index), r.bib);
  }
  // The structures on bibs, all of them.
  std::set<std::string> onBib;
  for (int i = 0; i < TBuildingTypes::Count; ++i) {
    // Collects the IDs of every row with bib 1 to compare with the full list below.
    if (BuildingTypes.Bib(i) == 1) onBib.insert(BuildingTypes.ID(i));
    // Bib acts as a flag: only 0 and 1 occur in range.
    EXPECT_TRUE(BuildingTypes.Bib(i) == 0 || BuildingTypes.Bib(i) == 1) << "row " << i;
  }
  // The complete set of 19 IDs on a bib; a row gaining or losing one fails here.
  EXPECT_EQ(onBib, (std::set<std::string>{"ATEK", "WEAP", "DOME", "FACT", "PROC", "HPAD", "AFLD", "POWR", "APWR",
                                          "STEK", "HOSP", "BARR", "TENT", "BIO", "MISS", "FCOM", "WEAF", "FACF",
                                          "DOMF"}));
  // The civilian buildings V01..V37 fill rows 45..81 in order.
  for (int v = 1; v <= 37; ++v) {
    // Pads single digits to two: 1 gives "V01", 10 gives "V10".
    const std::string id = (v < 10 ? "V0" : "V") + std::to_string(v);
    // V01 is row 45 and each following number one row further, so V37 lands on 44 + 37 = 81.
    EXPECT_EQ(BuildingTypes.IndexByID(id), 44 + v) << id;
  }
}

TEST(MapObjectTypes, BuildingDisplayNamesAreFoundByExactTextFirstRowFirst) {
  // "Church" is at rows 45 and 69; the name lookup returns the first.
  EXPECT_EQ(BuildingTypes.IndexByName("Church"), 45);
  // Likewise "Village Well" is at rows 67 and 74, and 67 is returned.
  EXPECT_EQ(BuildingTypes.IndexByName("Village Well"), 67);
  // The name lookup is exact: case and trailing blanks both count.
  EXPECT_EQ(BuildingTypes.IndexByName("church"), -1);
  EXPECT_EQ(BuildingTypes.IndexByName("Church "), -1);
  // IndexByName searches names only and IndexByID IDs only, each with its own case rule.
  EXPECT_EQ(BuildingTypes.IndexByName("ATEK"), -1);  // an ID is not a display name
  EXPECT_EQ(BuildingTypes.IndexByID("Allied Tech Center"), -1);
  EXPECT_EQ(BuildingTypes.IndexByID("atek"), 0);
  EXPECT_EQ(BuildingTypes.IndexByID("fix"), 24);

  // Every other display name, the chosen civilian names among them, is unique and found at its row.
  for (int i = 0; i < TBuildingTypes::Count; ++i) {
    // Rows 69 and 74 repeat names of earlier rows, so their lookup returns 45 and 67 instead of
    // their own index.
    if (i == 69 || i == 74) continue;
    SCOPED_TRACE(i);
    EXPECT_EQ(BuildingTypes.IndexByName(BuildingTypes.Name(i)), i) << BuildingTypes.Name(i);
  }
}

TEST(MapObjectTypes, WallsAndOreAreMarkedConsistentlyAcrossTables) {
  // Every wall overlay is also a wall structure of the same ID, and the other way round.
  std::set<std::string> wallOverlays, wallBuildings;
  // Starts at -1 and ends at Count inclusive so that the predicate is also asked about indexes
  // outside the table; a true answer there would add an empty ID to the set.
  for (int i = -1; i <= TIdTypes<25>::Count; ++i) {
    if (IsWallOverlay(i)) wallOverlays.insert(OverlayTypes.ID(i));
  }
  // Same bounds for buildings: IsWall must be false at -1 and at Count.
  for (int i = -1; i <= TBuildingTypes::Count; ++i) {
    if (TBuildingTypes::IsWall(i)) wallBuildings.insert(BuildingTypes.ID(i));
  }
  EXPECT_EQ(wallOverlays, (std::set<std::string>{"SBAG", "CYCL", "BRIK", "BARB", "WOOD", "FENC"}));
  // The two tables must agree on exactly the same wall IDs, so marking a wall in one and not the
  // other fails here.
  EXPECT_EQ(wallOverlays, wallBuildings);
  for (int i = 0; i < TIdTypes<25>::Count; ++i) {
    const std::string id = OverlayTypes.ID(i);
    // rfind with position 0 matches only at the start, so this is a prefix test: "GOLD01" and
    // "GEM04" are ore, "WOOD" is not.
    const bool ore = id.rfind("GOLD", 0) == 0 || id.rfind("GEM", 0) == 0;
    EXPECT_EQ(IsOreOverlay(i), ore) << id;
  }
  EXPECT_FALSE(IsOreOverlay(-1));
  EXPECT_FALSE(IsWallOverlay(-1));
  // Index 25 is one past the last overlay.
  EXPECT_FALSE(IsWallOverlay(25));

  struct Bib {
    int width;
    const char* smudge;
  };
  // Widths 4, 3 and 2 give BIB1, BIB2 and BIB3; any other width must give an index whose smudge ID
  // is empty, that is, one outside the smudge table.
  for (const Bib& b : std::vector<Bib>{{4, "BIB1"}, {3, "BIB2"}, {2, "BIB3"}, {1, ""}, {5, ""}, {0, ""}}) {
    SCOPED_TRACE(b.width);
    EXPECT_EQ(SmudgeTypes.ID(BibSmudgeIndex(b.width)), b.smudge);
  }
}

TEST(MapObjectTypes, MovingTypesCarryIdAndDisplayName) {
  struct Row {
    const char* table;
    TTextOf id, name;
    int index;
    const char *expectedID, *expectedName;
  };
  // Accessors built once and shared by every row of the same family.
  TTextOf uid = [](int i) { return UnitTypes.ID(i); }, uname = [](int i) { return UnitTypes.Name(i); };
  TTextOf iid = [](int i) { return InfantryTypes.ID(i); }, iname = [](int i) { return InfantryTypes.Name(i); };
  TTextOf vid = [](int i) { return VesselTypes.ID(i); }, vname = [](int i) { return VesselTypes.Name(i); };
  TTextOf aid = [](int i) { return AircraftTypes.ID(i); }, aname = [](int i) { return AircraftTypes.Name(i); };
  // Civilians 1..9 carry two blanks before the number ("Civilian  1") and 10 carries one, so the
  // stored names keep the same length.
  const std::vector<Row> rows = {
      {"Unit", uid, uname, 0, "4TNK", "Mammoth Tank"},
      {"Unit", uid, uname, 6, "JEEP", "Ranger"},
      {"Unit", uid, uname, 11, "MCV", "Mobile Const. Vehicle"},
      {"Unit", uid, uname, 14, "ANT1", "Ant 1 (GH)"},
      {"Unit", uid, uname, 21, "STNK", "Phase Transport (DM)"},
      {"Infantry", iid, iname, 0, "E1", "Rifle Infantry"},
      {"Infantry", iid, iname, 4, "E6", "Engineer"},
      {"Infantry", iid, iname, 10, "DOG", "Attack Dog"},
      {"Infantry", iid, iname, 11, "C1", "Civilian  1"},
      {"Infantry", iid, iname, 19, "C9", "Civilian  9"},
      {"Infantry", iid, iname, 20, "C10", "Civilian 10"},
      {"Infantry", iid, iname, 21, "HOLBRECK", "Prof. Holbreck"},
      {"Infantry", iid, iname, 25, "MECH", "Mechanic (DM)"},
      {"Vessel", vid, vname, 0, "SS", "Submarine"},
      {"Vessel", vid, vname, 3, "LST", "Transport"},
      {"Vessel", vid, vname, 6, "CARR", "Helicarrier (DM)"},
      {"Aircraft", aid, aname, 0, "TRAN", "Transport Helicopter"},
      {"Aircraft", aid, aname, 3, "MIG", "Mig Attack Plane"},
      {"Aircraft", aid, aname, 6, "HIND", "Hind Helicopter"},
  };
  // The trace names the family and index, since several families share this loop.
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.table) + " " + std::to_string(r.index));
    EXPECT_EQ(r.id(r.index), r.expectedID);
    EXPECT_EQ(r.name(r.index), r.expectedName);
  }
  EXPECT_EQ(UnitTypes.IndexByName("Mammoth Tank"), 0);
  EXPECT_EQ(UnitTypes.IndexByName("mammoth tank"), -1);
  // C1 is row 11, so C3 is row 13; the lookup needs both blanks.
  EXPECT_EQ(InfantryTypes.IndexByName("Civilian  3"), 13);
  EXPECT_EQ(InfantryTypes.IndexByName("Civilian 3"), -1);  // the blanks are part of the name
  EXPECT_EQ(VesselTypes.IndexByName("Transport"), 3);
  EXPECT_EQ(InfantryTypes.IndexByID("holbreck"), 21);
  // "MSUB" is found by its lower-case form at row 5, a row the list above does not check.
  EXPECT_EQ(VesselTypes.IndexByID("msub"), 5);
  // Each table looks only in its own rows: an infantry ID is not found among units.
  EXPECT_EQ(UnitTypes.IndexByID("E1"), -1);  // each table searches only itself
}

TEST(MapObjectTypes, HouseNamesAreFoundIgnoringCase) {
  struct Case {
    const char* text;
    int index;
  };
  // Matches ignore case but not blanks, and "Multi9" lies past the eight multiplayer rows.
  for (const Case& c : std::vector<Case>{{"USSR", 2}, {"ussr", 2}, {"Ussr", 2}, {"goodguy", 8}, {"MULTI8", 19},
                                         {"Spain", 0}, {"USSR ", -1}, {"Multi9", -1}, {"", -1}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(HouseNames.IndexByName(c.text), c.index);
  }
  // "Special" is row 11, so DialogHouseCount must be 12.
  EXPECT_EQ(HouseNames.Name(DialogHouseCount - 1), "Special");
}

TEST(MapObjectTypes, TechnoTypesPassEachIndexToItsMemberTable) {
  struct Case {
    const char* id;
    int index;
  };
  // Combined indexes run infantry 0..25, units 26..47, aircraft 48..54, vessels 55..61. STNK, unit
  // row 21, gives 26 + 21 = 47; CARR, vessel row 6, gives 55 + 6 = 61. Buildings such as FACT are
  // not part of it.
  for (const Case& c : std::vector<Case>{{"E1", 0}, {"e1", 0}, {"MECH", 25}, {"4TNK", 26}, {"4tnk", 26},
                                         {"STNK", 47}, {"TRAN", 48}, {"HIND", 54}, {"SS", 55}, {"CARR", 61},
                                         {"carr", 61}, {"FACT", -1}, {"E1 ", -1}, {"", -1}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(TechnoTypes.IndexByID(c.id), c.index);
  }
  EXPECT_EQ(TechnoTypes.Name(0), "Rifle Infantry");
  EXPECT_EQ(TechnoTypes.Name(26), "Mammoth Tank");
  EXPECT_EQ(TechnoTypes.Name(48), "Transport Helicopter");
  EXPECT_EQ(TechnoTypes.Name(61), "Helicarrier (DM)");
  // Index 62 is one past the last vessel, so both texts are empty.
  EXPECT_EQ(TechnoTypes.Name(62), "");
  EXPECT_EQ(TechnoTypes.ID(62), "");
  EXPECT_EQ(TechnoTypes.ID(-1), "");

  // Family, row and combined index agree for every index, and the texts are the member's.
  for (int i = -2; i <= 63; ++i) {
    SCOPED_TRACE(i);
    const TTechnoFamily family = TTechnoTypes::Family(i);
    const int row = TTechnoTypes::Row(i);
    // Outside the table, Family must be None and Row -1 together.
    if (!TTechnoTypes::InRange(i)) {
      EXPECT_EQ(family, TTechnoFamily::None);
      EXPECT_EQ(row, -1);
      continue;
    }
    // IndexOf must invert Family and Row exactly, for every index in range.
    EXPECT_EQ(TTechnoTypes::IndexOf(family, row), i);
    std::string id, name;
    switch (family) {
      case TTechnoFamily::Infantry: id = InfantryTypes.ID(row); name = InfantryTypes.Name(row); break;
      case TTechnoFamily::Unit: id = UnitTypes.ID(row); name = UnitTypes.Name(row); break;
      case TTechnoFamily::Aircraft: id = AircraftTypes.ID(row); name = AircraftTypes.Name(row); break;
      case TTechnoFamily::Vessel: id = VesselTypes.ID(row); name = VesselTypes.Name(row); break;
      // An in-range index reporting no family is a failure in its own right.
      case TTechnoFamily::None: ADD_FAILURE(); break;
    }
    EXPECT_EQ(TechnoTypes.ID(i), id);
    EXPECT_EQ(TechnoTypes.Name(i), name);
  }
  // The four indexes on either side of each family boundary.
  EXPECT_EQ(TTechnoTypes::Family(25), TTechnoFamily::Infantry);
  EXPECT_EQ(TTechnoTypes::Family(26), TTechnoFamily::Unit);
  EXPECT_EQ(TTechnoTypes::Family(54), TTechnoFamily::Aircraft);
  EXPECT_EQ(TTechnoTypes::Family(55), TTechnoFamily::Vessel);
  // Unit row 22 is one past UnitTypes' 22 rows, so it gives -1 instead of running on into the
  // aircraft block at 48.
  EXPECT_EQ(TTechnoTypes::IndexOf(TTechnoFamily::Unit, 22), -1);
  EXPECT_EQ(TTechnoTypes::IndexOf(TTechnoFamily::Vessel, -1), -1);
  // None has no rows, so even row 0 gives -1.
  EXPECT_EQ(TTechnoTypes::IndexOf(TTechnoFamily::None, 0), -1);
}

}  // namespace
