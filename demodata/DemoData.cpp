/*
 * Builds the demo game data set in memory and writes it to disk. Rules text is generated from the
 * row tables through TIni. Every archive is assembled by a TArchiveBuild that wraps a TMixWriter
 * and encrypts it with a key derived only from the archive's name. BuildDemoData fills the three
 * theater archives, conquer.mix and general.mix first, then either nests them inside vorn.mix or
 * keeps them separate, and then builds vorn1.mix (holding hires.mix and local.mix), vorn2.mix and
 * hires1.mix. WriteDemoData checks the target directory, runs that build and writes each resulting
 * file in order.
 */
#include "demodata/DemoData.h"

#include <filesystem>
#include <map>

#include "archive/MixId.h"
#include "catalogue/MapObjectTypes.h"
#include "core/ReplaceFile.h"
#include "ini/Ini.h"

namespace {

// The game data set's file and entry names.
const char* const ArchiveVorn1 = "vorn1.mix";
const char* const ArchiveHires = "hires.mix";
const char* const ArchiveLocal = "local.mix";
const char* const ArchiveCombined = "vorn.mix";
const char* const ArchiveConquer = "conquer.mix";
const char* const ArchiveGeneral = "general.mix";
const char* const ArchiveExpansion = "vorn2.mix";
const char* const ArchiveExpansionHires = "hires1.mix";
// Stored inside local.mix, which is itself nested in vorn1.mix.
const char* const RulesName = "rules.ini";
// Stored at the top level of vorn2.mix, ahead of the expansion pictures.
const char* const ExpansionRulesName = "duskmoor.ini";
// The theater archives, in the order of TheaterTypes.
const char* const TheaterArchives[] = {"desert.mix", "snow.mix", "winter.mix"};

// An archive of the set: its entries in order, then its bytes in the encrypted layout.
class TArchiveBuild {
public:
  // The names entry is switched on before any Add, so every archive built through this class
  // carries it.
  explicit TArchiveBuild(std::string name) : name_(std::move(name)) { writer_.SetNamesEntry(true); }
  // The data is moved into the writer. A false result from TMixWriter::Add is reported as an id
  // clash, with the entry and archive named in `error`.
  bool Add(const std::string& entry, std::vector<uint8_t> data, std::string& error) {
    if (writer_.Add(entry, std::move(data))) return true;
    error = "Cannot add " + entry + " to " + name_ + ": an entry with the same id is there already.";
    return false;
  }
  // Each entry's data is copied because `files` is const. This stops at the first clash, leaving
  // the entries already added in the writer.
  bool AddFiles(const TDemoFiles& files, std::string& error) {
    for (const TDemoFile& f : files)
      if (!Add(f.Name, f.Data, error)) return false;
    return true;
  }
  // out.Name is set even when assembly fails. The key depends only on name_, so a nested archive
  // is encrypted with the key for its own name, not its parent's.
  bool Finish(TDemoArchive& out, std::string& error) const {
    out.Name = name_;
    if (writer_.Encrypted(DemoArchiveKey(name_), out.Bytes)) return true;
    error = "Cannot assemble " + name_ + ": it does not fit the archive format.";
    return false;
  }

private:
  // Used for the entry or file name, the key and the error messages.
  std::string name_;
  TMixWriter writer_;
};

// The characters of `text` as raw bytes, with no terminator added.
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// ---- Rules.

struct TRulesRow {
  const char* Id;
  // Tech is written as TechLevel. Some rows use -1 there, as well as Cost 0 or 10.
  int Cost, Strength, Speed, Tech;
  const char* Owner;
  const char* Armor;
  const char* Primary;
  // A comma-separated list of lowercase building ids, or "none", written as it stands.
  const char* Prerequisite;
};

// Vehicles, infantry, ships and aircraft of the main game, with the figures of this project's rules.
constexpr TRulesRow UnitRules[] = {
    {"4TNK", 1700, 600, 4, 10, "soviet", "heavy", "120mm", "weap,stek"},
    {"3TNK", 950, 400, 7, 4, "soviet", "heavy", "105mm", "weap"},
    {"2TNK", 800, 400, 8, 6, "allies", "heavy", "90mm", "weap"},
    {"1TNK", 700, 300, 9, 4, "allies", "heavy", "75mm", "weap"},
    {"APC", 800, 200, 10, 5, "allies", "heavy", "M60mg", "weap,tent"},
    {"MNLY", 800, 100, 9, 3, "allies,soviet", "heavy", "none", "weap,fix"},
    {"JEEP", 600, 150, 10, 3, "allies", "light", "M60mg", "weap"},
    {"HARV", 1400, 600, 6, 1, "allies,soviet", "heavy", "none", "weap,proc"},
    {"ARTY", 600, 75, 6, 8, "allies", "light", "155mm", "weap"},
    {"MRJ", 600, 110, 9, 12, "allies", "light", "none", "weap,dome"},
    {"MGG", 600, 110, 9, 11, "allies", "light", "none", "weap,atek"},
    {"MCV", 2500, 600, 6, 11, "allies,soviet", "light", "none", "weap,fix"},
    {"V2RL", 700, 150, 7, 4, "soviet", "light", "SCUD", "weap,dome"},
    {"TRUK", 500, 110, 10, -1, "allies,soviet", "light", "none", "weap"},
    {"E1", 100, 50, 4, 1, "allies,soviet", "none", "M1Carbine", "barr,tent"},
    {"E2", 160, 50, 5, 1, "soviet", "none", "Grenade", "barr"},
    {"E3", 300, 45, 3, 2, "allies,soviet", "none", "RedEye", "barr,tent"},
    {"E4", 300, 40, 3, 6, "soviet", "none", "Flamer", "stek"},
    {"E6", 500, 25, 4, 5, "allies,soviet", "none", "none", "barr,tent"},
    {"E7", 1200, 100, 5, 11, "allies", "none", "Colt45", "atek"},
    {"SPY", 500, 25, 4, 6, "allies", "none", "none", "dome"},
    {"THF", 500, 25, 4, 11, "allies", "none", "none", "atek"},
    {"MEDI", 800, 80, 4, 2, "allies", "none", "Heal", "tent"},
    {"GNRL", 0, 80, 5, -1, "allies,soviet", "none", "Pistol", "none"},
    {"DOG", 200, 12, 8, 3, "soviet", "none", "DogJaw", "kenn"},
    {"SS", 950, 120, 6, 5, "soviet", "light", "TorpTube", "spen"},
    {"DD", 1000, 400, 6, 7, "allies", "heavy", "Stinger", "syrd"},
    {"CA", 2000, 700, 4, 10, "allies", "heavy", "8Inch", "syrd,atek"},
    {"LST", 700, 350, 14, 3, "allies,soviet", "heavy", "none", "syrd,spen"},
    {"PT", 500, 200, 9, 5, "allies", "heavy", "2Inch", "syrd"},
    {"TRAN", 1200, 90, 12, 11, "allies,soviet", "light", "none", "hpad"},
    {"BADR", 10, 60, 16, -1, "soviet", "light", "ParaBomb", "none"},
    {"U2", 10, 2000, 40, -1, "allies,soviet", "heavy", "none", "none"},
    {"MIG", 1200, 50, 20, 10, "soviet", "light", "Maverick", "afld"},
    {"YAK", 800, 60, 16, 5, "soviet", "light", "ChainGun", "afld"},
    {"HELI", 1200, 225, 16, 9, "allies", "heavy", "Hellfire", "hpad"},
    {"HIND", 1200, 225, 12, 9, "allies", "heavy", "ChainGun", "hpad"},
};

// Power is written as it stands. In the table, POWR and APWR are the only positive values and FACT
// is 0.
struct TBuildingRulesRow {
  const char* Id;
  int Cost, Strength, Power, Tech;
  const char* Owner;
  const char* Prerequisite;
};

// One section per row. Its Name and Bib come from the BuildingTypes catalogue, not from the row.
constexpr TBuildingRulesRow BuildingRules[] = {
    {"FACT", 2500, 1000, 0, 1, "allies,soviet", "none"},     {"POWR", 300, 400, 100, 1, "allies,soviet", "fact"},
    {"APWR", 500, 700, 200, 8, "allies,soviet", "powr"},     {"PROC", 2000, 900, -30, 1, "allies,soviet", "powr"},
    {"SILO", 150, 300, -10, 1, "allies,soviet", "proc"},      {"WEAP", 2000, 1000, -30, 3, "allies,soviet", "proc"},
    {"TENT", 300, 800, -20, 1, "allies", "powr"},             {"BARR", 300, 800, -20, 1, "soviet", "powr"},
    {"DOME", 1000, 1000, -40, 3, "allies,soviet", "proc"},   {"FIX", 1200, 800, -30, 3, "allies,soviet", "weap"},
    {"HPAD", 1500, 800, -10, 9, "allies", "dome"},            {"AFLD", 600, 1000, -30, 5, "soviet", "dome"},
    {"ATEK", 1500, 400, -200, 10, "allies", "weap,dome"},     {"STEK", 1500, 600, -100, 6, "soviet", "weap,dome"},
    {"SYRD", 650, 1000, -30, 3, "allies", "powr"},            {"SPEN", 650, 1000, -30, 3, "soviet", "powr"},
    {"GUN", 600, 400, -40, 4, "allies", "tent"},              {"AGUN", 600, 400, -50, 5, "allies", "dome"},
    {"PBOX", 400, 400, -15, 2, "allies", "tent"},             {"HBOX", 600, 600, -15, 3, "allies", "tent"},
    {"GAP", 500, 1000, -60, 10, "allies", "atek"},            {"PDOX", 2800, 1000, -200, 12, "allies", "atek"},
    {"TSLA", 1500, 400, -150, 7, "soviet", "weap"},           {"FTUR", 600, 400, -20, 2, "soviet", "barr"},
    {"SAM", 750, 400, -20, 9, "soviet", "dome"},              {"IRON", 2800, 1000, -200, 12, "soviet", "stek"},
    {"MSLO", 2500, 1000, -100, 13, "allies,soviet", "stek,atek"}, {"KENN", 200, 400, -10, 3, "soviet", "barr"},
    {"HOSP", 0, 400, 0, -1, "allies,soviet", "none"},         {"BIO", 0, 600, 0, -1, "allies,soviet", "none"},
    {"MISS", 0, 1000, 0, -1, "allies,soviet", "none"},        {"FCOM", 1500, 400, -200, -1, "soviet", "none"},
    {"WEAF", 200, 60, -2, 6, "allies", "weap"},               {"FACF", 50, 30, -2, 1, "allies", "none"},
    {"SYRF", 100, 30, -2, 3, "allies", "none"},               {"SPEF", 100, 30, -2, -1, "soviet", "none"},
    {"DOMF", 180, 30, -2, -1, "allies", "none"},               {"SBAG", 25, 1, 0, 2, "allies", "fact"},
    {"CYCL", 75, 1, 0, 3, "allies,soviet", "fact"},           {"BRIK", 100, 1, 0, 8, "allies,soviet", "fact"},
    {"BARB", 25, 1, 0, 2, "soviet", "fact"},                  {"WOOD", 25, 1, 0, -1, "allies,soviet", "none"},
    {"FENC", 75, 1, 0, -1, "allies,soviet", "fact"},          {"MINV", 25, 1, 0, -1, "allies,soviet", "none"},
    {"MINP", 25, 1, 0, -1, "allies,soviet", "none"},
};

void Set(TIni& ini, const std::string& section, const std::string& key, const std::string& value) {
  ini.SetIniVariable(section, key, value);
}

// Writes eight keys straight from the row plus a derived Sight of 3 + Strength / 200 in integer
// division. For example, 4TNK (600) gets 6, E1 (50) gets 3 and U2 (2000) gets 13.
void UnitSection(TIni& ini, const TRulesRow& r, const std::string& name) {
  Set(ini, r.Id, "Name", name);
  Set(ini, r.Id, "Cost", std::to_string(r.Cost));
  Set(ini, r.Id, "Strength", std::to_string(r.Strength));
  Set(ini, r.Id, "Speed", std::to_string(r.Speed));
  Set(ini, r.Id, "TechLevel", std::to_string(r.Tech));
  Set(ini, r.Id, "Owner", r.Owner);
  Set(ini, r.Id, "Armor", r.Armor);
  Set(ini, r.Id, "Primary", r.Primary);
  Set(ini, r.Id, "Prerequisite", r.Prerequisite);
  Set(ini, r.Id, "Sight", std::to_string(3 + r.Strength / 200));
}

// Searches the unit, infantry, vessel and aircraft tables in that order by exact ID, then the
// buildings; the first match wins. An id found in none of them becomes its own Name.
std::string DisplayName(const std::string& id) {
  for (int i = 0; i < UnitTypes.Count; ++i)
    if (UnitTypes.ID(i) == id) return UnitTypes.Name(i);
  for (int i = 0; i < InfantryTypes.Count; ++i)
    if (InfantryTypes.ID(i) == id) return InfantryTypes.Name(i);
  for (int i = 0; i < VesselTypes.Count; ++i)
    if (VesselTypes.ID(i) == id) return VesselTypes.Name(i);
  for (int i = 0; i < AircraftTypes.Count; ++i)
    if (AircraftTypes.ID(i) == id) return AircraftTypes.Name(i);
  const int b = BuildingTypes.IndexByID(id);
  return b >= 0 ? BuildingTypes.Name(b) : id;
}

}  // namespace

TBlowfishKey DemoArchiveKey(const std::string& archiveName) {
  // A fixed sequence seeded by the name's id: different for every archive, the same on every run.
  uint32_t state = MixId(archiveName) ^ 0x9E3779B9u;
  // Zero-initialised, but the loop overwrites every byte.
  TBlowfishKey key{};
  for (uint8_t& k : key) {
    // One linear congruential step. The multiply and add wrap modulo 2^32 because state is
    // uint32_t.
    state = state * 1664525u + 1013904223u;
    // Takes bits 24 to 31 of the new state as the key byte.
    k = static_cast<uint8_t>(state >> 24);
  }
  return key;
}

// Writes a fixed [General] section, then a section for each UnitRules row, then one for each
// BuildingRules row, then the catalogue's civilian buildings.
std::string DemoRulesText() {
  TIni ini;
  Set(ini, "General", "BuildSpeed", ".8");
  Set(ini, "General", "GrowthRate", "2");
  Set(ini, "General", "OreGrows", "yes");
  Set(ini, "General", "OreSpreads", "yes");
  Set(ini, "General", "RefundPercent", "50%");
  Set(ini, "General", "RepairPercent", "20%");
  Set(ini, "General", "SurvivorRate", ".4");
  Set(ini, "General", "GemValue", "50");
  Set(ini, "General", "GoldValue", "25");
  Set(ini, "General", "BridgeStrength", "1000");
  // The unit names come from the catalogue through DisplayName.
  for (const TRulesRow& r : UnitRules) UnitSection(ini, r, DisplayName(r.Id));
  for (const TBuildingRulesRow& r : BuildingRules) {
    Set(ini, r.Id, "Name", DisplayName(r.Id));
    Set(ini, r.Id, "Cost", std::to_string(r.Cost));
    Set(ini, r.Id, "Strength", std::to_string(r.Strength));
    Set(ini, r.Id, "Power", std::to_string(r.Power));
    Set(ini, r.Id, "TechLevel", std::to_string(r.Tech));
    Set(ini, r.Id, "Owner", r.Owner);
    Set(ini, r.Id, "Prerequisite", r.Prerequisite);
    const int row = BuildingTypes.IndexByID(r.Id);
    // "yes" only when the id is found in BuildingTypes and its Bib flag is set. An id missing from
    // the catalogue gets "no".
    Set(ini, r.Id, "Bib", row >= 0 && BuildingTypes.Bib(row) ? "yes" : "no");
  }
  // The civilian buildings: sturdy, free, not buildable.
  for (int i = 45; i <= 81; ++i) {
    const std::string id = BuildingTypes.ID(i);
    Set(ini, id, "Name", BuildingTypes.Name(i));
    // Strength cycles with the row index: row 45 gives 300, row 50 gives 200 and row 59 gives 380,
    // so it always falls between 200 and 380.
    Set(ini, id, "Strength", std::to_string(200 + 20 * (i % 10)));
    Set(ini, id, "Armor", "wood");
    Set(ini, id, "TechLevel", "-1");
  }
  return ini.Put();
}

// Holds its own [General] values and a section per expansion type, then changes single keys of
// main-rules sections.
std::string DemoExpansionRulesText() {
  TIni ini;
  Set(ini, "General", "BuildSpeed", ".7");
  Set(ini, "General", "GrowthRate", "3");
  // Uses the same row layout and UnitSection as the main units, so these sections get the same
  // keys, including the derived Sight.
  static constexpr TRulesRow Expansion[] = {
      {"CTNK", 2400, 350, 5, 12, "allies", "light", "APTusk", "weap,atek"},
      {"TTNK", 1500, 450, 8, 8, "soviet", "heavy", "TTankZap", "weap,tsla"},
      {"QTNK", 2300, 900, 3, 10, "soviet", "heavy", "none", "weap,stek"},
      {"DTRK", 2500, 110, 8, 13, "soviet", "light", "Democharge", "weap,mslo"},
      {"STNK", 1100, 110, 10, 11, "allies", "heavy", "APTusk", "weap,atek"},
      {"MSUB", 1650, 400, 5, 9, "soviet", "light", "SubSCUD", "spen,stek"},
      {"CARR", 1800, 900, 4, 12, "allies", "heavy", "none", "syrd,atek"},
      {"SHOK", 900, 80, 3, 7, "soviet", "none", "PortaTesla", "tsla,barr"},
      {"MECH", 950, 70, 4, 7, "allies", "none", "GoodWrench", "fix"},
  };
  for (const TRulesRow& r : Expansion) UnitSection(ini, r, DisplayName(r.Id));
  // The main rules give 3TNK a Cost of 950, E3 a Strength of 45 and TSLA a Power of -150. These
  // lines write only the changed key.
  Set(ini, "3TNK", "Cost", "900");
  Set(ini, "E3", "Strength", "50");
  Set(ini, "TSLA", "Power", "-100");
  return ini.Put();
}

bool BuildDemoData(const TDemoPictureFiles& pictures, const std::vector<TDemoScenario>& scenarios, bool combined,
                   std::vector<TDemoArchive>& files, std::string& error) {
  // Cleared first. If a main archive fails, `files` stays empty; a later failure leaves the
  // archives already pushed in it.
  files.clear();
  std::vector<TDemoArchive> main;
  // The index t selects both the archive name and pictures.Theaters[t], so both follow the order
  // of TheaterArchives.
  for (int t = 0; t < 3; ++t) {
    TArchiveBuild a(TheaterArchives[t]);
    TDemoArchive out;
    // Finish runs only if every picture was added.
    if (!a.AddFiles(pictures.Theaters[static_cast<size_t>(t)], error) || !a.Finish(out, error)) return false;
    main.push_back(std::move(out));
  }
  {
    TArchiveBuild a(ArchiveConquer);
    TDemoArchive out;
    if (!a.AddFiles(pictures.Conquer, error) || !a.Finish(out, error)) return false;
    main.push_back(std::move(out));
  }
  {
    TArchiveBuild a(ArchiveGeneral);
    for (const TDemoScenario& s : scenarios)
      if (!a.Add(s.FileName, Bytes(s.Text), error)) return false;
    TDemoArchive out;
    if (!a.Finish(out, error)) return false;
    main.push_back(std::move(out));
  }
  // The five main archives become entries of vorn.mix under their file names. Their bytes, already
  // encrypted with their own keys, are moved in as they are, which leaves the entries of `main`
  // empty.
  if (combined) {
    TArchiveBuild a(ArchiveCombined);
    for (TDemoArchive& m : main)
      if (!a.Add(m.Name, std::move(m.Bytes), error)) return false;
    TDemoArchive out;
    if (!a.Finish(out, error)) return false;
    files.push_back(std::move(out));
  } else {
    // Separate layout: the five archives go to `files` in the order they were built.
    for (TDemoArchive& m : main) files.push_back(std::move(m));
  }

  // vorn1.mix: the hires infantry and the default rules, each in an archive of its own inside it.
  TDemoArchive hires, local;
  {
    TArchiveBuild a(ArchiveHires);
    // hires and local are finished here and only nested into vorn1.mix below.
    if (!a.AddFiles(DemoHiresFiles(), error) || !a.Finish(hires, error)) return false;
  }
  {
    TArchiveBuild a(ArchiveLocal);
    if (!a.Add(RulesName, Bytes(DemoRulesText()), error) || !a.Finish(local, error)) return false;
  }
  {
    TArchiveBuild a(ArchiveVorn1);
    TDemoArchive out;
    // hires.mix is added before local.mix. Both byte buffers are moved and not used afterwards.
    if (!a.Add(hires.Name, std::move(hires.Bytes), error) || !a.Add(local.Name, std::move(local.Bytes), error) ||
        !a.Finish(out, error))
      return false;
    files.push_back(std::move(out));
  }
  {
    TArchiveBuild a(ArchiveExpansion);
    TDemoArchive out;
    // The rules entry goes in first, so a picture whose name shares its id is the one rejected.
    if (!a.Add(ExpansionRulesName, Bytes(DemoExpansionRulesText()), error) || !a.AddFiles(pictures.Expansion, error) ||
        !a.Finish(out, error))
      return false;
    files.push_back(std::move(out));
  }
  {
    TArchiveBuild a(ArchiveExpansionHires);
    TDemoArchive out;
    // Last in `files`, after vorn2.mix.
    if (!a.AddFiles(DemoExpansionHiresFiles(), error) || !a.Finish(out, error)) return false;
    files.push_back(std::move(out));
  }
  return true;
}

bool WriteDemoData(const std::string& dir, bool combined, std::string& error) {
  std::error_code ec;
  // The error_code overload reports a missing path or a non-directory as false instead of
  // throwing.
  if (!std::filesystem::is_directory(dir, ec)) {
    error = "Cannot write the demo data: " + dir + " is not a directory.";
    return false;
  }
  // Built once and passed both to DemoScenarios and to the build, so the scenarios and archives
  // use the same pictures.
  const TDemoPictureFiles pictures = DemoPictureFiles();
  std::vector<TDemoArchive> files;
  if (!BuildDemoData(pictures, DemoScenarios(pictures), combined, files, error)) return false;
  for (const TDemoArchive& f : files) {
    // The file name is joined onto `dir` with std::filesystem so the separator matches the
    // platform.
    const std::string path = (std::filesystem::path(dir) / f.Name).string();
    std::string reason;
    // Writing stops at the first failure, and the files written before it are left in place.
    if (!ReplaceFile(path, f.Bytes, &reason)) {
      error = "Cannot write " + path + ": " + reason;
      return false;
    }
  }
  return true;
}
