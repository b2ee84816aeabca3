// The data of the AI vocabulary tables. Every text here fits its column's capacity and is checked
// at compile time; the row counts are part of the tables' types.

#include "catalogue/AiVocabulary.h"

namespace {

using K = TParameterKind;

// Missions by row index: the trailing number on each line is the index of that line's first row,
// so "Guard" is row 5 and "Hunt" row 14. Triggers and team types store these indices, so inserting
// or reordering rows changes what saved scenarios mean; add only at the end.
constexpr std::array<TNameRow, 23> kMissionRows{{
    {"Sleep"}, {"Attack"}, {"Move"}, {"QMove"}, {"Retreat"}, {"Guard"},  // 0
    {"Sticky"}, {"Enter"}, {"Capture"}, {"Harvest"}, {"Area Guard"}, {"Return"},  // 6
    {"Stop"}, {"Ambush"}, {"Hunt"}, {"Unload"}, {"Sabotage"}, {"Construction"},  // 12
    {"Selling"}, {"Repair"}, {"Rescue"}, {"Missile"}, {"Harmless"},  // 18
}};

// Each event pairs its list text with the kind of parameter it takes. The kind picks the table the
// parameter's choices come from (House, BuildingType, TeamType and so on), or K::None when the
// event takes no parameter.
constexpr std::array<TKindRow, 33> kEventRows{{
    {"-No Event-", K::None},  // 0
    {"Entered by...", K::House},  // 1
    {"Spied by...", K::House},  // 2
    {"Thieved by...", K::House},  // 3
    {"Discovered by player", K::None},  // 4
    {"House Discovered...", K::House},  // 5
    {"Attacked by anybody", K::None},  // 6
    {"Destroyed by anybody", K::None},  // 7
    {"Any Event", K::None},  // 8
    {"Destroyed, Units, All...", K::House},  // 9
    {"Destroyed, Buildings, All...", K::House},  // 10
    {"Destroyed, All...", K::House},  // 11
    {"Credits exceed (x100)...", K::Number},  // 12
    {"Elapsed Time (1/10th min)...", K::Number},  // 13
    {"Mission Timer Expired", K::None},  // 14
    {"Destroyed, Buildings, #...", K::Number},  // 15
    {"Destroyed, Units, #...", K::Number},  // 16
    {"No Factories left", K::None},  // 17
    {"Civilians Evacuated", K::None},  // 18
    {"Build Building Type...", K::BuildingType},  // 19
    {"Build Unit Type...", K::UnitType},  // 20
    {"Build Infantry Type...", K::InfantryType},  // 21
    {"Build Aircraft Type...", K::AircraftType},  // 22
    {"Leaves map (team)...", K::TeamType},  // 23
    {"Zone Entry by...", K::House},  // 24
    {"Crosses Horizontal Line...", K::House},  // 25
    {"Crosses Vertical Line...", K::Number},  // 26
    {"Global is set...", K::Number},  // 27
    {"Global is clear...", K::Number},  // 28
    {"Destroyed, Fakes, All...", K::House},  // 29
    {"Low Power...", K::House},  // 30
    {"All bridges destroyed", K::None},  // 31
    {"Building exists...", K::BuildingType},  // 32
}};

// Row 14 keeps its place, though it has no parameter, so that every later action keeps the index
// stored in triggers. Actions 33 and 34 draw their choices from the special weapons, 35 from the
// target types and 10 from the movies.
constexpr std::array<TKindRow, 37> kActionRows{{
    {"-No Action-", K::None},  // 0
    {"Winner is...", K::House},  // 1
    {"Loser is...", K::House},  // 2
    {"Production Begins", K::House},  // 3
    {"Create Team...", K::TeamType},  // 4
    {"Destroy All Teams", K::TeamType},  // 5
    {"All to Hunt...", K::House},  // 6
    {"Reinforcement (team)...", K::TeamType},  // 7
    {"Drop Zone Flare (waypoint)...", K::Waypoint},  // 8
    {"Fire Sale...", K::House},  // 9
    {"Play Movie...", K::Movie},  // 10
    {"Text Trigger (ID num)...", K::Number},  // 11
    {"Destroy Trigger...", K::Trigger},  // 12
    {"Autocreate Begins...", K::House},  // 13
    {"~don't use~", K::None},  // 14
    {"Allow Win", K::None},  // 15
    {"Reveal all map", K::None},  // 16
    {"Reveal around waypoint...", K::Waypoint},  // 17
    {"Reveal zone of waypoint...", K::Waypoint},  // 18
    {"Play sound effect...", K::Sound},  // 19
    {"Play music theme...", K::Theme},  // 20
    {"Play speech...", K::Speech},  // 21
    {"Force Trigger...", K::Trigger},  // 22
    {"Timer Start", K::None},  // 23
    {"Timer Stop", K::None},  // 24
    {"Timer Extend (1/10th min)...", K::Number},  // 25
    {"Timer Shorten (1/10th min)...", K::Number},  // 26
    {"Timer Set (1/10th min)...", K::Number},  // 27
    {"Global Set...", K::Number},  // 28
    {"Global Clear...", K::Number},  // 29
    {"Auto Base Building...", K::Number},  // 30
    {"Grow shroud one 'step'", K::None},  // 31
    {"Destroy attached building", K::None},  // 32
    {"Add 1-time special weapon...", K::SpecialWeapon},  // 33
    {"Add repeating special weapon...", K::SpecialWeapon},  // 34
    {"Preferred target...", K::Target},  // 35
    {"Launch Nukes", K::None},  // 36
}};

// Team orders take their parameter the same way events and actions do. "Do this..." (row 11)
// chooses from the missions above and "Change Formation to..." (row 2) from the formations below.
constexpr std::array<TKindRow, 17> kTeamOrderRows{{
    {"Attack...", K::Target},  // 0
    {"Attack Waypoint...", K::Waypoint},  // 1
    {"Change Formation to...", K::Formation},  // 2
    {"Move to waypoint...", K::Waypoint},  // 3
    {"Move to Cell...", K::Number},  // 4
    {"Guard area (1/10th min)...", K::Number},  // 5
    {"Jump to line #...", K::Number},  // 6
    {"Attack Tarcom", K::None},  // 7
    {"Unload", K::None},  // 8
    {"Deploy", K::None},  // 9
    {"Follow friendlies", K::None},  // 10
    {"Do this...", K::Mission},  // 11
    {"Set global...", K::Number},  // 12
    {"Invulnerable", K::None},  // 13
    {"Load onto Transport", K::None},  // 14
    {"Spy on bldg @ waypt...", K::Waypoint},  // 15
    {"Patrol to waypoint...", K::Waypoint},  // 16
}};

// Formation indices run from 0 ("None") to 8, the choices behind a K::Formation parameter.
constexpr std::array<TNameRow, 9> kFormationRows{{
    {"None"}, {"Tight"}, {"Loose"}, {"Wedge North"}, {"Wedge East"},  // 0
    {"Wedge South"}, {"Wedge West"}, {"Line N/S"}, {"Line E/W"},  // 5
}};

// The 12 target types are the choices of a K::Target parameter, used by action 35 and team order
// 0; row 0 is the "N/A" entry.
constexpr std::array<TNameRow, 12> kTargetRows{{
    {"N/A"}, {"Anything"}, {"Buildings - any"}, {"Harvesters"},  // 0
    {"Infantry"}, {"Vehicles - any"}, {"Ships - any"}, {"Factories"},  // 4
    {"Base Defenses"}, {"Base Threats"}, {"Power Facilities"}, {"Fake Buildings"},  // 8
}};

// The 101 movie names are the choices of every K::Movie parameter: action 10 and the Intro, Brief,
// Win, Lose and Action keys of [Basic]. Each name is at most 8 characters, checked below.
constexpr std::array<TNameRow, 101> kMovieRows{{
    {"AAGUN"}, {"MIG"}, {"SFROZEN"}, {"AIRFIELD"}, {"BATTLE"}, {"BMAP"},  // 0
    {"BOMBRUN"}, {"DPTHCHRG"}, {"GRVESTNE"}, {"MONTPASS"}, {"MTNKFACT"}, {"CRONTEST"},  // 6
    {"OILDRUM"}, {"ALLYEND"}, {"RADRRAID"}, {"SHIPYARD"}, {"SHORBOMB"}, {"SITDUCK"},  // 12
    {"SLNTSRVC"}, {"SNOWBASE"}, {"EXECUTE"}, {"IRNINTRO"}, {"NUKESTOK"}, {"V2ROCKET"},  // 18
    {"SEARCH"}, {"BINOC"}, {"ELEVATOR"}, {"FROZEN"}, {"MCV"}, {"SHIPSINK"},  // 24
    {"SOVMCV"}, {"TRINITY"}, {"ALLYMORF"}, {"APCESCPE"}, {"BRDGTILT"}, {"CRONFAIL"},  // 30
    {"STRAFE"}, {"DESTROYR"}, {"DOUBLE"}, {"FLARE"}, {"SNSTRAFE"}, {"LANDING"},  // 36
    {"ONTHPRWL"}, {"OVERRUN"}, {"SNOWBOMB"}, {"SOVCEMET"}, {"TAKE_OFF"}, {"TESLA"},  // 42
    {"SOVIET8"}, {"SPOTTER"}, {"ALLY1"}, {"ALLY2"}, {"ALLY4"}, {"SOVFINAL"},  // 48
    {"ASSESS"}, {"SOVIET10"}, {"DUD"}, {"MCV_LAND"}, {"MCVBRDGE"}, {"PERISCOP"},  // 54
    {"SHORBOM1"}, {"SHORBOM2"}, {"SOVBATL"}, {"SOVTSTAR"}, {"DUSKMOOR"}, {"SOVIET11"},  // 60
    {"MASASSLT"}, {"ENGLISH"}, {"SOVIET1"}, {"SOVIET2"}, {"SOVIET3"}, {"SOVIET4"},  // 66
    {"SOVIET5"}, {"SOVIET6"}, {"SOVIET7"}, {"PROLOG"}, {"AVERTED"}, {"COUNTDWN"},  // 72
    {"MOVINGIN"}, {"ALLY10"}, {"ALLY12"}, {"ALLY5"}, {"ALLY6"}, {"ALLY8"},  // 78
    {"TANYA1"}, {"TANYA2"}, {"ALLY10B"}, {"ALLY11"}, {"ALLY14"}, {"ALLY9"},  // 84
    {"SPY"}, {"TOOFAR"}, {"SOVIET12"}, {"SOVIET13"}, {"SOVIET9"}, {"BEACHEAD"},  // 90
    {"SOVIET14"}, {"SIZZLE"}, {"SIZZLE2"}, {"ANTEND"}, {"ANTINTRO"},  // 96
}};

// Each theme pairs the title a list shows with its file name; the two columns are checked against
// separate capacities that TThemeTypes declares.
constexpr std::array<TThemeType, 39> kThemeRows{{
    {"Bigfoot", "BIGF226M"}, {"Crush", "CRUS226M"}, {"Face the Enemy 1", "FAC1226M"},  // 0
    {"Face the Enemy 2", "FAC2226M"}, {"Hell March", "HELL226M"}, {"Run for Your Life", "RUN1226M"},  // 3
    {"Smash", "SMSH226M"}, {"Trenches", "TREN226M"}, {"Workmen", "WORK226M"},  // 6
    {"Await", "AWAIT"}, {"Dense", "DENSE_R"}, {"Fogger", "FOGGER1A"},  // 9
    {"Mud", "MUD1A"}, {"Radio 2", "RADIO2"}, {"Roll Out", "ROLLOUT"},  // 12
    {"Snake", "SNAKE"}, {"Terminate", "TERMINAT"}, {"Twin", "TWIN"},  // 15
    {"Vector", "VECTOR1A"}, {"Map Selection", "MAP"}, {"SCORE", "SCORE"},  // 18
    {"INTRO", "INTRO"}, {"CREDITS", "CREDITS"}, {"2nd_Hand", "2ND_HAND"},  // 21
    {"Arazoid", "ARAZOID"}, {"BackStab", "BACKSTAB"}, {"Chaos2", "CHAOS2"},  // 24
    {"Shut_It", "SHUT_IT"}, {"TwinMix1", "TWINMIX1"}, {"Under3", "UNDER3"},  // 27
    {"VR2", "VR2"}, {"Bog", "BOG"}, {"Floating", "FLOAT_V2"},  // 30
    {"Gloom", "GLOOM"}, {"Ground Wire", "GRNDWIRE"}, {"Mech Man 2", "RPT"},  // 33
    {"Search", "SEARCH"}, {"Traction", "TRACTION"}, {"Wasteland", "WASTELND"},  // 36
}};

// The special weapons offered by actions 33 and 34, in index order from 0 to 7.
constexpr std::array<TNameRow, 8> kSpecialWeaponRows{{
    {"Sonar Pulse"}, {"Nuclear Missile"}, {"Chronosphere"}, {"Parachute Bomb"},  // 0
    {"Paratroopers"}, {"Recon Plane"}, {"Iron Curtain"}, {"GPS Satellite"},  // 4
}};

// Each sound name is blank-filled to exactly 8 characters, and AllFilled below enforces it. Rows
// 60, 78, 107 and 129 hold the same text; each still keeps its own index, and a search by that
// text returns row 60, the lowest.
constexpr std::array<TNameRow, 165> kSoundRows{{
    {"GIRLOKAY"}, {"GIRLYEAH"}, {"GUYOKAY1"}, {"GUYYEAH1"}, {"MINELAY1"}, {"ACKNO   "},  // 0
    {"AFFIRM1 "}, {"AWAIT1  "}, {"EAFFIRM1"}, {"EENGIN1 "}, {"NOPROB  "}, {"READY   "},  // 6
    {"REPORT1 "}, {"RITAWAY "}, {"ROGER   "}, {"UGOTIT  "}, {"VEHIC1  "}, {"YESSIR1 "},  // 12
    {"DEDMAN1 "}, {"DEDMAN2 "}, {"DEDMAN3 "}, {"DEDMAN4 "}, {"DEDMAN5 "}, {"DEDMAN6 "},  // 18
    {"DEDMAN7 "}, {"DEDMAN8 "}, {"DEDMAN10"}, {"CHRONO2 "}, {"CANNON1 "}, {"CANNON2 "},  // 24
    {"IRONCUR9"}, {"EMOVOUT1"}, {"SONPULSE"}, {"SANDBAG2"}, {"MINEBLO1"}, {"CHUTE1  "},  // 30
    {"DOGY1   "}, {"DOGW5   "}, {"DOGG5P  "}, {"FIREBL3 "}, {"FIRETRT1"}, {"GRENADE1"},  // 36
    {"GUN11   "}, {"GUN13   "}, {"EYESSIR1"}, {"GUN27   "}, {"HEAL2   "}, {"HYDROD1 "},  // 42
    {"INVUL2  "}, {"KABOOM1 "}, {"KABOOM12"}, {"KABOOM15"}, {"SPLASH9 "}, {"KABOOM22"},  // 48
    {"AACANON3"}, {"TANDETH1"}, {"MGUNINF1"}, {"MISSILE1"}, {"MISSILE6"}, {"MISSILE7"},  // 54
    {"x       "}, {"PILLBOX1"}, {"ZQBEEP1 "}, {"ZQMENU1 "}, {"SILENCER"}, {"TANK5   "},  // 60
    {"TANK6   "}, {"TORPEDO1"}, {"TURRET1 "}, {"TSLACHG2"}, {"TESLA1  "}, {"SQUISHY2"},  // 66
    {"SCOLDY1 "}, {"RADARON2"}, {"RADARDN1"}, {"PLACBLDG"}, {"KABOOM30"}, {"KABOOM25"},  // 72
    {"x       "}, {"DOGW7   "}, {"DOGW3PX "}, {"CRMBLE2 "}, {"CASHUP1 "}, {"CASHDN1 "},  // 78
    {"BUILD5  "}, {"BLEEP9  "}, {"BLEEP6  "}, {"BLEEP5  "}, {"BLEEP17 "}, {"BLEEP13 "},  // 84
    {"BLEEP12 "}, {"BLEEP11 "}, {"H2OBOMB2"}, {"CASHTURN"}, {"TUFFGUY1"}, {"ROKROLL1"},  // 90
    {"LAUGH1  "}, {"CMON1   "}, {"BOMBIT1 "}, {"GOTIT1  "}, {"KEEPEM1 "}, {"ONIT1   "},  // 96
    {"LEFTY1  "}, {"YEAH1   "}, {"YES1    "}, {"YO1     "}, {"WALLKIL2"}, {"x       "},  // 102
    {"GUN5    "}, {"SUBSHOW1"}, {"QHXAH1  "}, {"QHXOK1  "}, {"QHXYES1 "}, {"MINE1   "},  // 108
    {"SCOMND1 "}, {"SYESSIR1"}, {"SINDEED1"}, {"SONWAY1 "}, {"SKING1  "}, {"MRESPON1"},  // 114
    {"MYESSIR1"}, {"MAFFIRM1"}, {"MMOVOUT1"}, {"BEEPSLCT"}, {"SYEAH1  "}, {"ANTDIE  "},  // 120
    {"ANTBITE "}, {"SMOUT1  "}, {"SOKAY1  "}, {"x       "}, {"SWHAT1  "}, {"SAFFIRM1"},  // 126
    {"STAVCMDR"}, {"STAVCRSE"}, {"STAVYES "}, {"STAVMOV "}, {"BUZZY1  "}, {"RAMBO1  "},  // 132
    {"RAMBO2  "}, {"RAMBO3  "}, {"MYES1   "}, {"MHOWDY1 "}, {"MRISE1  "}, {"MHUH1   "},  // 138
    {"MHEAR1  "}, {"MLAFF1  "}, {"MBOSS1  "}, {"MYEEHAW1"}, {"MHOTDIG1"}, {"MWRENCH1"},  // 144
    {"JBURN1  "}, {"JCHRGE1 "}, {"JCRISP1 "}, {"JDANCE1 "}, {"JJUICE1 "}, {"JJUMP1  "},  // 150
    {"JLIGHT1 "}, {"JPOWER1 "}, {"JSHOCK1 "}, {"JYES1   "}, {"CHROTNK1"}, {"FIXIT1  "},  // 156
    {"MADCHRG2"}, {"MADEXPLO"}, {"SHKTROP1"},  // 162
}};

// Speech names are not filled. Some texts repeat: "NOFUNDS1" is row 9 and row 15, "AARRIVE1" is
// row 32 and row 113, and "none" fills several rows. A lookup by text therefore always finds the
// lower index, 9 or 32.
constexpr std::array<TNameRow, 116> kSpeechRows{{
    {"MISNWON1"}, {"MISNLST1"}, {"PROGRES1"}, {"CONSCMP1"}, {"UNITRDY1"}, {"NEWOPT1"},  // 0
    {"NODEPLY1"}, {"STRCKIL1"}, {"NOPOWR1"}, {"NOFUNDS1"}, {"BCT1"}, {"REINFOR1"},  // 6
    {"CANCLD1"}, {"ABLDGIN1"}, {"LOPOWER1"}, {"NOFUNDS1"}, {"BASEATK1"}, {"NOBUILD1"},  // 12
    {"PRIBLDG1"}, {"TANK01"}, {"none"}, {"UNITLST1"}, {"SLCTTGT1"}, {"ENMYAPP1"},  // 18
    {"SILOND1"}, {"ONHOLD1"}, {"REPAIR1"}, {"none"}, {"none"}, {"AUNITL1"},  // 24
    {"none"}, {"AAPPRO1"}, {"AARRIVE1"}, {"none"}, {"none"}, {"BLDGINF1"},  // 30
    {"CHROCHR1"}, {"CHRORDY1"}, {"CHROYES1"}, {"CMDCNTR1"}, {"CNTLDED1"}, {"CONVYAP1"},  // 36
    {"CONVLST1"}, {"XPLOPLC1"}, {"CREDIT1"}, {"NAVYLST1"}, {"SATLNCH1"}, {"PULSE1"},  // 42
    {"none"}, {"SOVFAPP1"}, {"SOVREIN1"}, {"TRAIN1"}, {"AREADY1"}, {"ALAUNCH1"},  // 48
    {"AARRIVN1"}, {"AARRIVS1"}, {"AARIVE1"}, {"AARRIVW1"}, {"1OBJMET1"}, {"2OBJMET1"},  // 54
    {"3OBJMET1"}, {"IRONCHG1"}, {"IRONRDY1"}, {"DRAVRES1"}, {"OBJNMET1"}, {"FLAREN1"},  // 60
    {"FLARES1"}, {"FLAREE1"}, {"FLAREW1"}, {"SPYPLN1"}, {"TANYAF1"}, {"ARMORUP1"},  // 66
    {"FIREPO1"}, {"UNITSPD1"}, {"MTIMEIN1"}, {"UNITFUL1"}, {"UNITREP1"}, {"40MINR"},  // 72
    {"30MINR"}, {"20MINR"}, {"10MINR"}, {"5MINR"}, {"4MINR"}, {"3MINR"},  // 78
    {"2MINR"}, {"1MINR"}, {"TIMERNO1"}, {"UNITSLD1"}, {"TIMERGO1"}, {"TARGRES1"},  // 84
    {"TARGFRE1"}, {"TANYAR1"}, {"STRUSLD1"}, {"SOVFORC1"}, {"SOVEMP1"}, {"SOVEFAL1"},  // 90
    {"OPTERM1"}, {"OBJRCH1"}, {"OBJNRCH1"}, {"OBJMET1"}, {"MERCR1"}, {"MERCF1"},  // 96
    {"DRAVFRE1"}, {"FLARE1"}, {"COMNDOR1"}, {"COMNDOF1"}, {"BLDGPRG1"}, {"ATPREP1"},  // 102
    {"ASELECT1"}, {"APREP1"}, {"ATLNCH1"}, {"AFALLEN1"}, {"AAVAIL1"}, {"AARRIVE1"},  // 108
    {"SAVE1"}, {"LOAD1"},  // 114
}};

// The four map edges in index order, North 0 to West 3.
constexpr std::array<TNameRow, 4> kEdgeRows{{
    {"North"}, {"East"}, {"South"}, {"West"},  // 0
}};

// The [Basic] keys in the order the header promises, each with the kind of its value. For example,
// "Theme" takes a theme index, "CarryOverMoney" a fraction and "Player" a house.
constexpr std::array<TKindRow, 22> kBasicRows{{
    {"Name", K::Text},  // 0
    {"Intro", K::Movie},  // 1
    {"Brief", K::Movie},  // 2
    {"Win", K::Movie},  // 3
    {"Lose", K::Movie},  // 4
    {"Action", K::Movie},  // 5
    {"ToCarryOver", K::YesNo},  // 6
    {"ToInherit", K::YesNo},  // 7
    {"TimerInherit", K::YesNo},  // 8
    {"EndOfGame", K::YesNo},  // 9
    {"CivEvac", K::YesNo},  // 10
    {"Theme", K::Theme},  // 11
    {"CarryOverMoney", K::Fraction},  // 12
    {"CarryOverCap", K::Fraction},  // 13
    {"NoSpyPlane", K::YesNo},  // 14
    {"SkipScore", K::YesNo},  // 15
    {"OneTimeOnly", K::YesNo},  // 16
    {"SkipMapSelect", K::YesNo},  // 17
    {"TruckCrate", K::YesNo},  // 18
    {"FillSilos", K::YesNo},  // 19
    {"Percent", K::Number},  // 20
    {"Player", K::House},  // 21
}};

// The capacities of the game's records.
static_assert(FitsCapacity(kMissionRows, &TNameRow::Name, 12));
// Events fit exactly at 28: "Destroyed, Buildings, All..." is 28 characters. A longer or empty
// name stops the build, because FitsCapacity also rejects empty texts.
static_assert(FitsCapacity(kEventRows, &TKindRow::Name, 28));
// "Add repeating special weapon..." fills the 31 characters exactly.
static_assert(FitsCapacity(kActionRows, &TKindRow::Name, 31));
// Team orders share the actions' 31-character record width, though their longest name is shorter.
static_assert(FitsCapacity(kTeamOrderRows, &TKindRow::Name, 31));
// "Wedge North" and "Wedge South" are 11 characters, at the limit.
static_assert(FitsCapacity(kFormationRows, &TNameRow::Name, 11));
// "Power Facilities" is 16 characters, at the limit.
static_assert(FitsCapacity(kTargetRows, &TNameRow::Name, 16));
// Movie names are limited to 8 characters, and these names stay within it.
static_assert(FitsCapacity(kMovieRows, &TNameRow::Name, 8));
// The theme capacities come from TThemeTypes rather than from literals, so the checks follow any
// change to those constants.
static_assert(FitsCapacity(kThemeRows, &TThemeType::Title, TThemeTypes::TitleCapacity));
static_assert(FitsCapacity(kThemeRows, &TThemeType::FileName, TThemeTypes::FileNameCapacity));
// "Nuclear Missile" is 15 characters, at the limit.
static_assert(FitsCapacity(kSpecialWeaponRows, &TNameRow::Name, 15));
static_assert(FitsCapacity(kSoundRows, &TNameRow::Name, 8));
// Speech names share the 8-character bound but may be shorter, since they are not filled.
static_assert(FitsCapacity(kSpeechRows, &TNameRow::Name, 8));
// "North" and "South" both reach the 5-character bound.
static_assert(FitsCapacity(kEdgeRows, &TNameRow::Name, 5));
// "CarryOverMoney" is 14 characters, the longest [Basic] key.
static_assert(FitsCapacity(kBasicRows, &TKindRow::Name, 14));

// Sound names are stored blank-filled to their full 8 characters, and lists show them so.
constexpr bool AllFilled(const std::array<TNameRow, 165>& rows) {
  // The parameter type fixes the size at 165, so this check can only be applied to the sound
  // table.
  for (const TNameRow& row : rows) {
    // A row of any other length, including an empty one, fails the check at once.
    if (row.Name.size() != 8) return false;
  }
  // The function reaches this point only when all 165 rows are exactly 8 characters long.
  return true;
}
// If a name is entered without its trailing blanks, the build fails here instead of the list
// showing a short name.
static_assert(AllFilled(kSoundRows));

}  // namespace

// Constant-initialised, so other translation units may use them during their own start-up.
constinit const TNameTable<23> MissionNames(kMissionRows);
// The counts in these types must equal the sizes of the row arrays passed in, and must match the
// extern declarations in the header. A row added to a table therefore needs its count changed both
// here and in the header.
constinit const TKindTable<33> EventTypes(kEventRows);
constinit const TKindTable<37> ActionTypes(kActionRows);
constinit const TKindTable<17> TeamOrderTypes(kTeamOrderRows);
constinit const TNameTable<9> FormationNames(kFormationRows);
constinit const TNameTable<12> TargetTypes(kTargetRows);
constinit const TNameTable<101> MovieNames(kMovieRows);
// ThemeTypes takes no count argument; its table class fixes the row count.
constinit const TThemeTypes ThemeTypes(kThemeRows);
constinit const TNameTable<8> SpecialWeaponNames(kSpecialWeaponRows);
// SoundNames is built from the blank-filled rows checked above, so list text keeps its trailing
// blanks.
constinit const TNameTable<165> SoundNames(kSoundRows);
constinit const TNameTable<116> SpeechNames(kSpeechRows);
constinit const TNameTable<4> EdgeNames(kEdgeRows);
// BasicVariables keeps the [Basic] key order of kBasicRows, starting with "Name" at row 0 and
// ending with "Player" at row 21.
constinit const TKindTable<22> BasicVariables(kBasicRows);
