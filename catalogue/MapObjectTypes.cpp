// The data of the map object tables. Every text here fits its column's capacity and is checked at
// compile time; the row counts are part of the tables' types.

#include "catalogue/MapObjectTypes.h"

namespace {

// Terrain template rows, each an ID and a second number whose meaning belongs to TTemplateType.
// The trailing comment on each line is the index of that line's first row, so "SH01" is row 3 and
// "HILL01" is row 400, the last of 401. Objects are held in memory as indices and saved as IDs.
// Inserting or removing a row therefore shifts every later index, and any index already held would
// then name a different template.
constexpr std::array<TTemplateType, 401> kTemplateRows{{
    {"CLEAR1", 42}, {"W1", 11}, {"W2", 11}, {"SH01", 61},  // 0
    {"SH02", 61}, {"SH03", 61}, {"SH04", 61}, {"SH05", 61},  // 4
    {"SH06", 61}, {"SH07", 61}, {"SH08", 61}, {"SH09", 61},  // 8
    {"SH10", 61}, {"SH11", 61}, {"SH12", 61}, {"SH13", 61},  // 12
    {"SH14", 61}, {"SH15", 61}, {"SH16", 61}, {"SH17", 61},  // 16
    {"SH18", 61}, {"SH19", 61}, {"SH20", 61}, {"SH21", 61},  // 20
    {"SH22", 61}, {"SH23", 61}, {"SH24", 61}, {"SH25", 61},  // 24
    {"SH26", 61}, {"SH27", 61}, {"SH28", 61}, {"SH29", 61},  // 28
    {"SH30", 61}, {"SH31", 61}, {"SH32", 61}, {"SH33", 61},  // 32
    {"SH34", 61}, {"SH35", 61}, {"SH36", 61}, {"SH37", 61},  // 36
    {"SH38", 61}, {"SH39", 61}, {"SH40", 61}, {"SH41", 61},  // 40
    {"SH42", 61}, {"SH43", 61}, {"SH44", 61}, {"SH45", 61},  // 44
    {"SH46", 61}, {"SH47", 61}, {"SH48", 61}, {"SH49", 61},  // 48
    {"SH50", 61}, {"SH51", 61}, {"SH52", 61}, {"SH53", 61},  // 52
    {"SH54", 61}, {"SH55", 61}, {"SH56", 61}, {"WC01", 92},  // 56
    {"WC02", 92}, {"WC03", 92}, {"WC04", 92}, {"WC05", 92},  // 60
    {"WC06", 92}, {"WC07", 92}, {"WC08", 92}, {"WC09", 92},  // 64
    {"WC10", 92}, {"WC11", 92}, {"WC12", 92}, {"WC13", 92},  // 68
    {"WC14", 92}, {"WC15", 92}, {"WC16", 92}, {"WC17", 92},  // 72
    {"WC18", 92}, {"WC19", 92}, {"WC20", 92}, {"WC21", 92},  // 76
    {"WC22", 92}, {"WC23", 92}, {"WC24", 92}, {"WC25", 92},  // 80
    {"WC26", 92}, {"WC27", 92}, {"WC28", 92}, {"WC29", 92},  // 84
    {"WC30", 92}, {"WC31", 92}, {"WC32", 92}, {"WC33", 92},  // 88
    {"WC34", 92}, {"WC35", 92}, {"WC36", 92}, {"WC37", 92},  // 92
    {"WC38", 92}, {"B1", 92}, {"B2", 92}, {"B3", 92},  // 96
    {"B4", 92}, {"B5", 92}, {"B6", 92}, {"P01", 61},  // 100
    {"P02", 61}, {"P03", 61}, {"P04", 61}, {"P07", 61},  // 104
    {"P08", 61}, {"P13", 61}, {"P14", 61}, {"P15", 61},  // 108
    {"RV01", 11}, {"RV02", 11}, {"RV03", 11}, {"RV04", 11},  // 112
    {"RV05", 11}, {"RV06", 11}, {"RV07", 11}, {"RV08", 11},  // 116
    {"RV09", 11}, {"RV10", 11}, {"RV11", 11}, {"RV12", 11},  // 120
    {"RV13", 11}, {"FALLS1", 11}, {"FALLS1A", 11}, {"FALLS2", 11},  // 124
    {"FALLS2A", 11}, {"FORD1", 42}, {"FORD2", 42}, {"BRIDGE1", 42},  // 128
    {"BRIDGE1D", 11}, {"BRIDGE2", 42}, {"BRIDGE2D", 11}, {"S01", 92},  // 132
    {"S02", 92}, {"S03", 92}, {"S04", 92}, {"S05", 92},  // 136
    {"S06", 92}, {"S07", 92}, {"S08", 92}, {"S09", 92},  // 140
    {"S10", 92}, {"S11", 92}, {"S12", 92}, {"S13", 92},  // 144
    {"S14", 92}, {"S15", 92}, {"S16", 92}, {"S17", 92},  // 148
    {"S18", 92}, {"S19", 92}, {"S20", 92}, {"S21", 92},  // 152
    {"S22", 92}, {"S23", 92}, {"S24", 92}, {"S25", 92},  // 156
    {"S26", 92}, {"S27", 92}, {"S28", 92}, {"S29", 92},  // 160
    {"S30", 92}, {"S31", 92}, {"S32", 92}, {"S33", 92},  // 164
    {"S34", 92}, {"S35", 92}, {"S36", 92}, {"S37", 92},  // 168
    {"S38", 92}, {"D01", 42}, {"D02", 42}, {"D03", 42},  // 172
    {"D04", 42}, {"D05", 42}, {"D06", 42}, {"D07", 42},  // 176
    {"D08", 42}, {"D09", 42}, {"D10", 42}, {"D11", 42},  // 180
    {"D12", 42}, {"D13", 42}, {"D14", 42}, {"D15", 42},  // 184
    {"D16", 42}, {"D17", 42}, {"D18", 42}, {"D19", 42},  // 188
    {"D20", 42}, {"D21", 42}, {"D22", 42}, {"D23", 42},  // 192
    {"D24", 42}, {"D25", 42}, {"D26", 42}, {"D27", 42},  // 196
    {"D28", 42}, {"D29", 42}, {"D30", 42}, {"D31", 42},  // 200
    {"D32", 42}, {"D33", 42}, {"D34", 42}, {"D35", 42},  // 204
    {"D36", 42}, {"D37", 42}, {"D38", 42}, {"D39", 42},  // 208
    {"D40", 42}, {"D41", 42}, {"D42", 42}, {"D43", 42},  // 212
    {"RF01", 42}, {"RF02", 42}, {"RF03", 42}, {"RF04", 42},  // 216
    {"RF05", 42}, {"RF06", 42}, {"RF07", 42}, {"RF08", 42},  // 220
    {"RF09", 42}, {"RF10", 42}, {"RF11", 42}, {"D44", 42},  // 224
    {"D45", 42}, {"RV14", 11}, {"RV15", 11}, {"RC01", 11},  // 228
    {"RC02", 11}, {"RC03", 11}, {"RC04", 11}, {"BR1A", 42},  // 232
    {"BR1B", 42}, {"BR1C", 11}, {"BR2A", 42}, {"BR2B", 42},  // 236
    {"BR2C", 11}, {"BR3A", 42}, {"BR3B", 42}, {"BR3C", 11},  // 240
    {"BR3D", 11}, {"BR3E", 11}, {"BR3F", 11}, {"F01", 42},  // 244
    {"F02", 42}, {"F03", 42}, {"F04", 42}, {"F05", 42},  // 248
    {"F06", 42}, {"ARRO0001", 61}, {"ARRO0002", 61}, {"ARRO0003", 0},  // 252
    {"ARRO0004", 61}, {"ARRO0005", 61}, {"ARRO0006", 61}, {"ARRO0007", 61},  // 256
    {"ARRO0008", 61}, {"ARRO0009", 61}, {"ARRO0010", 61}, {"ARRO0011", 61},  // 260
    {"ARRO0012", 61}, {"ARRO0013", 61}, {"ARRO0014", 61}, {"ARRO0015", 61},  // 264
    {"FLOR0001", 61}, {"FLOR0002", 61}, {"FLOR0003", 61}, {"FLOR0004", 61},  // 268
    {"FLOR0005", 61}, {"FLOR0006", 61}, {"FLOR0007", 61}, {"GFLR0001", 61},  // 272
    {"GFLR0002", 61}, {"GFLR0003", 61}, {"GFLR0004", 61}, {"GFLR0005", 61},  // 276
    {"GSTR0001", 61}, {"GSTR0002", 61}, {"GSTR0003", 61}, {"GSTR0004", 61},  // 280
    {"GSTR0005", 61}, {"GSTR0006", 61}, {"GSTR0007", 61}, {"GSTR0008", 61},  // 284
    {"GSTR0009", 61}, {"GSTR0010", 61}, {"GSTR0011", 61}, {"LWAL0001", 92},  // 288
    {"LWAL0002", 92}, {"LWAL0003", 92}, {"LWAL0004", 92}, {"LWAL0005", 92},  // 292
    {"LWAL0006", 92}, {"LWAL0007", 92}, {"LWAL0008", 92}, {"LWAL0009", 92},  // 296
    {"LWAL0010", 92}, {"LWAL0011", 92}, {"LWAL0012", 92}, {"LWAL0013", 92},  // 300
    {"LWAL0014", 92}, {"LWAL0015", 92}, {"LWAL0016", 92}, {"LWAL0017", 92},  // 304
    {"LWAL0018", 92}, {"LWAL0019", 92}, {"LWAL0020", 92}, {"LWAL0021", 92},  // 308
    {"LWAL0022", 92}, {"LWAL0023", 92}, {"LWAL0024", 92}, {"LWAL0025", 92},  // 312
    {"LWAL0026", 92}, {"LWAL0027", 92}, {"STRP0001", 61}, {"STRP0002", 61},  // 316
    {"STRP0003", 61}, {"STRP0004", 61}, {"STRP0005", 61}, {"STRP0006", 61},  // 320
    {"STRP0007", 61}, {"STRP0008", 61}, {"STRP0009", 61}, {"STRP0010", 61},  // 324
    {"STRP0011", 61}, {"WALL0001", 92}, {"WALL0002", 92}, {"WALL0003", 92},  // 328
    {"WALL0004", 92}, {"WALL0005", 92}, {"WALL0006", 92}, {"WALL0007", 92},  // 332
    {"WALL0008", 92}, {"WALL0009", 92}, {"WALL0010", 92}, {"WALL0011", 92},  // 336
    {"WALL0012", 92}, {"WALL0013", 92}, {"WALL0014", 92}, {"WALL0015", 92},  // 340
    {"WALL0016", 92}, {"WALL0017", 92}, {"WALL0018", 92}, {"WALL0019", 92},  // 344
    {"WALL0020", 92}, {"WALL0021", 92}, {"WALL0022", 92}, {"WALL0023", 92},  // 348
    {"WALL0024", 92}, {"WALL0025", 92}, {"WALL0026", 92}, {"WALL0027", 92},  // 352
    {"WALL0028", 92}, {"WALL0029", 92}, {"WALL0030", 92}, {"WALL0031", 92},  // 356
    {"WALL0032", 92}, {"WALL0033", 92}, {"WALL0034", 92}, {"WALL0035", 92},  // 360
    {"WALL0036", 92}, {"WALL0037", 92}, {"WALL0038", 92}, {"WALL0039", 92},  // 364
    {"WALL0040", 92}, {"WALL0041", 92}, {"WALL0042", 92}, {"WALL0043", 92},  // 368
    {"WALL0044", 92}, {"WALL0045", 92}, {"WALL0046", 92}, {"WALL0047", 92},  // 372
    {"WALL0048", 92}, {"WALL0049", 92}, {"BRIDGE1H", 42}, {"BRIDGE2H", 42},  // 376
    {"BR1X", 42}, {"BR2X", 42}, {"BRIDGE1X", 42}, {"BRIDGE2X", 42},  // 380
    {"XTRA0001", 92}, {"XTRA0002", 92}, {"XTRA0003", 92}, {"XTRA0004", 92},  // 384
    {"XTRA0005", 92}, {"XTRA0006", 92}, {"XTRA0007", 92}, {"XTRA0008", 92},  // 388
    {"XTRA0009", 92}, {"XTRA0010", 92}, {"XTRA0011", 92}, {"XTRA0012", 92},  // 392
    {"XTRA0013", 92}, {"XTRA0014", 92}, {"XTRA0015", 92}, {"XTRA0016", 92},  // 396
    {"HILL01", 92},  // 400
}};

// Each theater row holds a Name, an ArchiveName and an Extension, in that order, as the
// static_asserts below name them. Each extension is three characters, for example "DES" for row 0.
constexpr std::array<TTheaterType, 3> kTheaterRows{{
    {"DESERT", "DESERT", "DES"},  // 0
    {"SNOW", "SNOW", "SNO"},  // 1
    {"WINTER", "WINTER", "WIN"},  // 2
}};

// IsWallOverlay and IsOreOverlay in MapObjectTypes.h test fixed row numbers, not IDs. Rows 0-4
// ("SBAG" to "WOOD") and 23 ("FENC") count as walls, and rows 5-12 ("GOLD01" to "GEM04") count as
// ore. Moving a row here changes what those functions report. "V12" to "V18" also appear in
// kBuildingRows, but each table is searched on its own: "V12" is overlay 13 and building 56.
constexpr std::array<TIdType, 25> kOverlayRows{{
    {"SBAG"}, {"CYCL"}, {"BRIK"}, {"BARB"}, {"WOOD"}, {"GOLD01"}, {"GOLD02"}, {"GOLD03"},  // 0
    {"GOLD04"}, {"GEM01"}, {"GEM02"}, {"GEM03"}, {"GEM04"}, {"V12"}, {"V13"}, {"V14"},  // 8
    {"V15"}, {"V16"}, {"V17"}, {"V18"}, {"FPLS"}, {"WCRATE"}, {"SCRATE"}, {"FENC"},  // 16
    {"WWCRATE"},  // 24
}};

// BibSmudgeIndex returns 16 - width, so width 4 gives 12 ("BIB1"), width 3 gives 13 ("BIB2") and
// width 2 gives 14 ("BIB3"). The bibs must stay at rows 12-14 in this order. "BIB1" is four
// characters and exactly fills this table's capacity of 4.
constexpr std::array<TIdType, 15> kSmudgeRows{{
    {"CR1"}, {"CR2"}, {"CR3"}, {"CR4"}, {"CR5"}, {"CR6"}, {"SC1"}, {"SC2"},  // 0
    {"SC3"}, {"SC4"}, {"SC5"}, {"SC6"}, {"BIB1"}, {"BIB2"}, {"BIB3"},  // 8
}};

// The digits in an ID are not its index: "T04" and "T09" are absent, so "T05" is row 4 and "T10"
// is row 8. The "BOXES" IDs are seven characters and exactly fill the capacity of 7.
constexpr std::array<TIdType, 35> kTerrainRows{{
    {"MINE"}, {"T01"}, {"T02"}, {"T03"}, {"T05"}, {"T06"}, {"T07"}, {"T08"},  // 0
    {"T10"}, {"T11"}, {"T12"}, {"T13"}, {"T14"}, {"T15"}, {"T16"}, {"T17"},  // 8
    {"TC01"}, {"TC02"}, {"TC03"}, {"TC04"}, {"TC05"}, {"ICE01"}, {"ICE02"}, {"ICE03"},  // 16
    {"ICE04"}, {"ICE05"}, {"BOXES01"}, {"BOXES02"}, {"BOXES03"}, {"BOXES04"}, {"BOXES05"}, {"BOXES06"},  // 24
    {"BOXES07"}, {"BOXES08"}, {"BOXES09"},  // 32
}};

// Each building row holds an ID, a display name and a 0 or 1 whose meaning belongs to
// TBuildingType. Names repeat: "Church" is rows 45 and 69, and "Village Well" is rows 67 and 74. A
// name alone therefore does not identify a row; the ID does. Rows 37-42 reuse the IDs of wall
// overlays, but they are separate rows of a separate table.
constexpr std::array<TBuildingType, 87> kBuildingRows{{
    {"ATEK", "Allied Tech Center", 1},  // 0
    {"IRON", "Iron Curtain", 0},  // 1
    {"WEAP", "War Factory", 1},  // 2
    {"PDOX", "Chronosphere", 0},  // 3
    {"PBOX", "Pillbox", 0},  // 4
    {"HBOX", "Camo. Pillbox", 0},  // 5
    {"DOME", "Radar Dome", 1},  // 6
    {"GAP", "Gap Generator", 0},  // 7
    {"GUN", "Turret", 0},  // 8
    {"AGUN", "AA Gun", 0},  // 9
    {"FTUR", "Flame Tower", 0},  // 10
    {"FACT", "Construction Yard", 1},  // 11
    {"PROC", "Ore Refinery", 1},  // 12
    {"SILO", "Ore Silo", 0},  // 13
    {"HPAD", "Helipad", 1},  // 14
    {"SAM", "SAM Site", 0},  // 15
    {"AFLD", "Airfield", 1},  // 16
    {"POWR", "Power Plant", 1},  // 17
    {"APWR", "Advanced Power Plant", 1},  // 18
    {"STEK", "Soviet Tech Center", 1},  // 19
    {"HOSP", "Hospital", 1},  // 20
    {"BARR", "Barracks (Soviet)", 1},  // 21
    {"TENT", "Barracks (Allied)", 1},  // 22
    {"KENN", "Kennel", 0},  // 23
    {"FIX", "Service Depot", 0},  // 24
    {"BIO", "Bio-Research Lab.", 1},  // 25
    {"MISS", "Technology Center", 1},  // 26
    {"SYRD", "Naval Yard", 0},  // 27
    {"SPEN", "Sub Pen", 0},  // 28
    {"MSLO", "Missile Silo", 0},  // 29
    {"FCOM", "Forward Command Post", 1},  // 30
    {"TSLA", "Tesla Coil", 0},  // 31
    {"WEAF", "Fake War Factory", 1},  // 32
    {"FACF", "Fake Const. Yard", 1},  // 33
    {"SYRF", "Fake Naval Yard", 0},  // 34
    {"SPEF", "Fake Sub Pen", 0},  // 35
    {"DOMF", "Fake Radar Dome", 1},  // 36
    {"SBAG", "Sandbags", 0},  // 37
    {"CYCL", "Chain Link Fence", 0},  // 38
    {"BRIK", "Concrete Wall", 0},  // 39
    {"BARB", "Barbwire Fence", 0},  // 40
    {"WOOD", "Wood Fence", 0},  // 41
    {"FENC", "Wire Fence", 0},  // 42
    {"MINV", "Anti-Vehicle Mine", 0},  // 43
    {"MINP", "Anti-Personnel Mine", 0},  // 44
    {"V01", "Church", 0},  // 45
    {"V02", "Cottage", 0},  // 46
    {"V03", "Farmhouse", 0},  // 47
    {"V04", "Village House", 0},  // 48
    {"V05", "Manor House", 0},  // 49
    {"V06", "The Barn", 0},  // 50
    {"V07", "Wooden Shed", 0},  // 51
    {"V08", "Log Cabin", 0},  // 52
    {"V09", "Music Factory", 0},  // 53
    {"V10", "Toymaker's", 0},  // 54
    {"V11", "Storehouse", 0},  // 55
    {"V12", "Haystacks", 0},  // 56
    {"V13", "Haystack", 0},  // 57
    {"V14", "Wheat Field", 0},  // 58
    {"V15", "Fallow Field", 0},  // 59
    {"V16", "Corn Field", 0},  // 60
    {"V17", "Celery Field", 0},  // 61
    {"V18", "Potato Field", 0},  // 62
    {"V19", "Oil Pump", 0},  // 63
    {"V20", "Desert House", 0},  // 64
    {"V21", "Adobe House", 0},  // 65
    {"V22", "Mud Brick House", 0},  // 66
    {"V23", "Village Well", 0},  // 67
    {"V24", "Camel Trader", 0},  // 68
    {"V25", "Church", 0},  // 69
    {"V26", "Desert Villa", 0},  // 70
    {"V27", "Clay House", 0},  // 71
    {"V28", "Trader's Stall", 0},  // 72
    {"V29", "Desert Shack", 0},  // 73
    {"V30", "Village Well", 0},  // 74
    {"V31", "Witch Doctor's Hut", 0},  // 75
    {"V32", "Round Hut", 0},  // 76
    {"V33", "Thatched Hut", 0},  // 77
    {"V34", "Long Hut", 0},  // 78
    {"V35", "Grass Hut", 0},  // 79
    {"V36", "Jungle Hut", 0},  // 80
    {"V37", "The Studio", 0},  // 81
    {"BARL", "Barrel", 0},  // 82
    {"BRL3", "Barrels", 0},  // 83
    {"QUEE", "QUEE (GH)", 0},  // 84
    {"LAR1", "LAR1 (GH)", 0},  // 85
    {"LAR2", "LAR2 (GH)", 0},  // 86
}};

// In the combined TechnoTypes index, vehicles occupy 26-47, so "4TNK" (row 0) is combined index 26
// and "STNK" (row 21) is 47. TechnoTypes.cpp checks that this row count of 22 matches the gap
// between FirstUnit and FirstAircraft.
constexpr std::array<TDisplayType, 22> kUnitRows{{
    {"4TNK", "Mammoth Tank"},  // 0
    {"3TNK", "Heavy Tank"},  // 1
    {"2TNK", "Medium Tank"},  // 2
    {"1TNK", "Light Tank"},  // 3
    {"APC", "APC"},  // 4
    {"MNLY", "Mine Layer"},  // 5
    {"JEEP", "Ranger"},  // 6
    {"HARV", "Ore Truck"},  // 7
    {"ARTY", "Artillery"},  // 8
    {"MRJ", "Mobile Radar Jammer"},  // 9
    {"MGG", "Mobile Gap Generator"},  // 10
    {"MCV", "Mobile Const. Vehicle"},  // 11
    {"V2RL", "V2 Rocket Launcher"},  // 12
    {"TRUK", "Supply Truck"},  // 13
    {"ANT1", "Ant 1 (GH)"},  // 14
    {"ANT2", "Ant 2 (GH)"},  // 15
    {"ANT3", "Ant 3 (GH)"},  // 16
    {"CTNK", "Chrono Tank (DM)"},  // 17
    {"TTNK", "Tesla Tank (DM)"},  // 18
    {"QTNK", "M.A.D. Tank (DM)"},  // 19
    {"DTRK", "Demolition Truck (DM)"},  // 20
    {"STNK", "Phase Transport (DM)"},  // 21
}};

// Infantry comes first in the combined index, at 0-25, so a row here has the same number as its
// combined index. Names for Civilian 1 to 9 contain two spaces. IndexByName compares exactly, so
// "Civilian  1" is found at 11 but "Civilian 1" gives -1. "HOLBRECK" is eight characters and
// exactly fills the ID capacity of 8.
constexpr std::array<TDisplayType, 26> kInfantryRows{{
    {"E1", "Rifle Infantry"},  // 0
    {"E2", "Grenadier"},  // 1
    {"E3", "Rocket Soldier"},  // 2
    {"E4", "Flamethrower"},  // 3
    {"E6", "Engineer"},  // 4
    {"E7", "Tanya"},  // 5
    {"SPY", "Spy"},  // 6
    {"THF", "Thief"},  // 7
    {"MEDI", "Field Medic"},  // 8
    {"GNRL", "General"},  // 9
    {"DOG", "Attack Dog"},  // 10
    {"C1", "Civilian  1"},  // 11
    {"C2", "Civilian  2"},  // 12
    {"C3", "Civilian  3"},  // 13
    {"C4", "Civilian  4"},  // 14
    {"C5", "Civilian  5"},  // 15
    {"C6", "Civilian  6"},  // 16
    {"C7", "Civilian  7"},  // 17
    {"C8", "Civilian  8"},  // 18
    {"C9", "Civilian  9"},  // 19
    {"C10", "Civilian 10"},  // 20
    {"HOLBRECK", "Prof. Holbreck"},  // 21
    {"DELPHI", "Agent Delphi"},  // 22
    {"CHAN", "Agent Chan"},  // 23
    {"SHOK", "Shock Trooper (DM)"},  // 24
    {"MECH", "Mechanic (DM)"},  // 25
}};

// Vessels are last in the combined index, at 55-61: "SS" is 55 and "CARR" is 61.
// ParameterKindChoiceCount has no case for vessels, so these rows are never offered as parameter
// choices.
constexpr std::array<TDisplayType, 7> kVesselRows{{
    {"SS", "Submarine"},  // 0
    {"DD", "Destroyer"},  // 1
    {"CA", "Cruiser"},  // 2
    {"LST", "Transport"},  // 3
    {"PT", "Gun Boat"},  // 4
    {"MSUB", "Missile Sub (DM)"},  // 5
    {"CARR", "Helicarrier (DM)"},  // 6
}};

// Aircraft sit between vehicles and vessels in the combined index, at 48-54, so "U2" (row 2) is
// combined index 50.
constexpr std::array<TDisplayType, 7> kAircraftRows{{
    {"TRAN", "Transport Helicopter"},  // 0
    {"BADR", "Badger Bomber"},  // 1
    {"U2", "Spy Plane"},  // 2
    {"MIG", "Mig Attack Plane"},  // 3
    {"YAK", "Yak Attack Plane"},  // 4
    {"HELI", "Longbow Helicopter"},  // 5
    {"HIND", "Hind Helicopter"},  // 6
}};

// The house dialog offers only the first DialogHouseCount (12) rows, "Spain" to "Special".
// "Multi1" to "Multi8" are rows 12-19 and can still be chosen as owners. Several names, such as
// "England" and "GoodGuy", are seven characters and exactly fill the capacity of 7.
constexpr std::array<TNameRow, 20> kHouseRows{{
    {"Spain"}, {"Greece"}, {"USSR"}, {"England"}, {"Ukraine"}, {"Germany"},  // 0
    {"France"}, {"Turkey"}, {"GoodGuy"}, {"BadGuy"}, {"Neutral"}, {"Special"},  // 6
    {"Multi1"}, {"Multi2"}, {"Multi3"}, {"Multi4"}, {"Multi5"}, {"Multi6"},  // 12
    {"Multi7"}, {"Multi8"},  // 18
}};

// The capacities of the game's records.
static_assert(FitsCapacity(kTemplateRows, &TTemplateType::ID, TTemplateTypes::IDCapacity));
// Each assertion checks one text column against a capacity and stops the build if a text is too
// long. For theaters, name, archive name and extension are each checked against their own
// TTheaterTypes capacity.
static_assert(FitsCapacity(kTheaterRows, &TTheaterType::Name, TTheaterTypes::NameCapacity));
static_assert(FitsCapacity(kTheaterRows, &TTheaterType::ArchiveName, TTheaterTypes::ArchiveNameCapacity));
static_assert(FitsCapacity(kTheaterRows, &TTheaterType::Extension, TTheaterTypes::ExtensionCapacity));
// The literal capacities from here on are the same numbers the extern declarations in
// MapObjectTypes.h give in comments. Neither is derived from the other, so changing one does not
// change the other. "WWCRATE" is seven characters and exactly fills this limit.
static_assert(FitsCapacity(kOverlayRows, &TIdType::ID, 7));
static_assert(FitsCapacity(kSmudgeRows, &TIdType::ID, 4));
static_assert(FitsCapacity(kTerrainRows, &TIdType::ID, 7));
// Building IDs and names are checked against the capacities TBuildingTypes defines, rather than
// against literals as the simpler tables are.
static_assert(FitsCapacity(kBuildingRows, &TBuildingType::ID, TBuildingTypes::IDCapacity));
static_assert(FitsCapacity(kBuildingRows, &TBuildingType::Name, TBuildingTypes::NameCapacity));
static_assert(FitsCapacity(kUnitRows, &TDisplayType::ID, 4));
// The longest vehicle names, "Mobile Const. Vehicle" and "Demolition Truck (DM)", are 21
// characters, so one of the 22 is spare.
static_assert(FitsCapacity(kUnitRows, &TDisplayType::Name, 22));
static_assert(FitsCapacity(kInfantryRows, &TDisplayType::ID, 8));
// "Shock Trooper (DM)" is 18 characters and exactly fills this capacity, so any longer infantry
// name stops the build here.
static_assert(FitsCapacity(kInfantryRows, &TDisplayType::Name, 18));
static_assert(FitsCapacity(kVesselRows, &TDisplayType::ID, 4));
// "Missile Sub (DM)" and "Helicarrier (DM)" are both 16 characters and exactly fill the vessel
// name capacity.
static_assert(FitsCapacity(kVesselRows, &TDisplayType::Name, 16));
static_assert(FitsCapacity(kAircraftRows, &TDisplayType::ID, 4));
// "Transport Helicopter" is 20 characters and exactly fills the aircraft name capacity.
static_assert(FitsCapacity(kAircraftRows, &TDisplayType::Name, 20));
// "Ukraine", "England", "Germany", "GoodGuy", "Neutral" and "Special" all reach this capacity of
// 7.
static_assert(FitsCapacity(kHouseRows, &TNameRow::Name, 7));

}  // namespace

// Constant-initialised, so other translation units may use them during their own start-up.
constinit const TTemplateTypes TemplateTypes(kTemplateRows);
// Each object is built from the row array of the same name above. The table types fix the row
// count, so an array of a different size cannot be passed to the constructor the way these are.
constinit const TTheaterTypes TheaterTypes(kTheaterRows);
// The template argument is the row count, 25 here. It must match both kOverlayRows and the extern
// declaration; a different count would be a different type and would clash with that declaration.
constinit const TIdTypes<25> OverlayTypes(kOverlayRows);
constinit const TIdTypes<15> SmudgeTypes(kSmudgeRows);
constinit const TIdTypes<35> TerrainTypes(kTerrainRows);
constinit const TBuildingTypes BuildingTypes(kBuildingRows);
// UnitTypes and InfantryTypes are declared with 22 and 26 rows. TechnoTypes.cpp checks these
// counts against the combined index boundaries.
constinit const TDisplayTypes<22> UnitTypes(kUnitRows);
constinit const TDisplayTypes<26> InfantryTypes(kInfantryRows);
constinit const TDisplayTypes<7> VesselTypes(kVesselRows);
constinit const TDisplayTypes<7> AircraftTypes(kAircraftRows);
// HouseNames is a TNameTable, so lookups ignore ASCII case: "ussr" finds row 2, "USSR".
constinit const TNameTable<20> HouseNames(kHouseRows);
// TechnoTypes has no rows of its own and is default-constructed. Each ID or Name call on it is
// answered from InfantryTypes, UnitTypes, AircraftTypes or VesselTypes above.
constinit const TTechnoTypes TechnoTypes;
