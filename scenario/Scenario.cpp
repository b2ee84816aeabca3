#include "scenario/Scenario.h"

#include "catalogue/MapObjectTypes.h"
#include "core/Messages.h"
#include "core/ReplaceFile.h"
#include "scenario/MapPack.h"
#include "scenario/ObjectPictures.h"

namespace {

const char* const BasicSection = "Basic";
const char* const MapSection = "Map";
const char* const BaseSection = "Base";
const char* const WaypointsSection = "Waypoints";
const char* const DigestSection = "Digest";

const char* const NoScenarioName = "<none>";
const char* const DefaultTheater = "TEMPERATE";
const char* const DefaultPlayer = "USSR";
const char* const UnplacedWaypoint = "-1";
const char* const MapPackCorrupted = "Warning - [MapPack] section corrupted.";
// The theater in which template 255 is a real template rather than "no template".
constexpr int32_t IndoorTheater = 2;

// Bounds of the playable rectangle.
constexpr int32_t MapOriginMin = 1;
constexpr int32_t MapOriginMax = 120;
constexpr int32_t MapExtentMin = 10;
constexpr int32_t MapEnd = 127;  // the rectangle ends before this cell

bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find(PathSeparator) == std::string::npos &&
         name.find('\0') == std::string::npos;
}

}  // namespace

TScenario::TScenario(const std::string& fileName) : FileName(Trim(fileName).substr(0, ScenarioFileNameMax)) {
  // The object lists grow with the file: a flood of map objects must not crowd out the mission's
  // triggers, team types, waypoints and cell triggers loaded after them.
  Objects.SetMaxSize(LargeCollectSize);
  Search.SetMaxSize(LargeCollectSize);
}

void TScenario::GetIni(const char* text, size_t length, TObjectOrder order) {
  LoadDocument(text, length);
  Search.FreeAll();
  Objects.FreeAll();
  // A damaged pack keeps what was decoded, zeros elsewhere.
  if (DecodeMapPack(Ini, Templates, Icons) != MapPackSize)
    ReportMessage(TSeverity::Error, "MapPack", "", MapPackCorrupted);
  LoadOverlays();
  ReadScenarioName();
  ReadMapRectangle();
  ReadTheater();
  if (Theater != IndoorTheater) ClearTemplate255(Templates);
  ObjectPictures().SwitchTheater(Theater);
  ReadPlayer();
  StoreWaypointDefaults();
  std::unordered_map<const TIniObject*, int32_t> numbers;
  LoadObjects(numbers);
  RemoveDigest();
  ResolveReferencesByNumber();
  MarkDirty();
  if (order == TObjectOrder::AsWritten) {
    KeepWrittenOrder(numbers);
    UpdateBase();
  } else {
    ResortLoaded();
  }
}

std::string TScenario::PutIni() {
  EncodeMapPack(Ini, Templates, Icons);
  SaveOverlays();
  WriteScenarioName();
  WriteMapRectangle();
  WriteTheater();
  NumberHouseObjects();
  const int32_t baseCount = UpdateBase();
  const std::vector<TIniObject*> order = WritingOrder();
  NumberAiObjects(order);
  ResolveReferencesByName(order);
  StoreObjects(order);
  WriteBaseCount(baseCount);
  WritePlayer();
  std::string text = Ini.Put();
  ForgetObjectSections();
  return text;
}

bool TScenario::Save(const std::string& directory) {
  if (!IsPlainFileName(FileName)) return false;
  return SaveText(directory, PutIni());
}

bool TScenario::SaveText(const std::string& directory, const std::string& text) const {
  if (!IsPlainFileName(FileName)) return false;
  return ReplaceFile(directory + FileName, text);
}

void TScenario::Rename(const std::string& newName) {
  FileName = newName.substr(0, ScenarioFileNameMax);
  BuildTitle();
}

bool TScenario::SaveAs(const std::string& directory, const std::string& newName) {
  Rename(newName);
  return Save(directory);
}

std::string LongLineMessage(const TIni::TLongLine& cut) {
  const bool comment = !cut.Record.empty() && cut.Record[0] == ';';
  const std::string what = cut.Record.empty() ? "the section header" : comment ? "a comment" : cut.Record;
  const std::string place = cut.Section.empty() ? std::string() : " [" + cut.Section + "]";
  return "Line cut to 255 characters" + place + ": " + what + " (" + IntText(static_cast<int64_t>(cut.Length)) +
         " characters).";
}

std::vector<std::string> LongLineMessages(const std::string& text) {
  TIni ini;
  ini.Get(text.data(), text.size());
  std::vector<std::string> messages;
  for (const TIni::TLongLine& cut : ini.LongLines) messages.push_back(LongLineMessage(cut));
  return messages;
}

// The document keeps at most 255 characters of a line, as the game reads no more; each line cut is
// reported with its section and record.
void TScenario::LoadDocument(const char* text, size_t length) {
  Ini.Get(text, length);
  for (const TIni::TLongLine& cut : Ini.LongLines) {
    const bool comment = !cut.Record.empty() && cut.Record[0] == ';';
    ReportMessage(TSeverity::Warning, cut.Section, comment ? std::string() : cut.Record, LongLineMessage(cut));
  }
}

void TScenario::ReadScenarioName() {
  ScenarioName = Ini.GetIniVariable(BasicSection, "Name", NoScenarioName).substr(0, ScenarioNameMax);
  BuildTitle();
}

// Read in this order, each clamped against the ones before; when 127 - MapX is below the minimum
// extent the upper bound wins. The clamped values are not written back here.
void TScenario::ReadMapRectangle() {
  MapX = Clamp(Ini.GetIniValue(MapSection, "X", MapOriginMin), MapOriginMin, MapOriginMax);
  MapY = Clamp(Ini.GetIniValue(MapSection, "Y", MapOriginMin), MapOriginMin, MapOriginMax);
  MapWidth = Clamp(Ini.GetIniValue(MapSection, "Width", MapEnd - MapX), MapExtentMin, MapEnd - MapX);
  MapHeight = Clamp(Ini.GetIniValue(MapSection, "Height", MapEnd - MapY), MapExtentMin, MapEnd - MapY);
}

// A theater name that is not in the table (the default "TEMPERATE" among them) gives theater 0.
void TScenario::ReadTheater() {
  Theater = Max(TheaterTypes.IndexByName(Ini.GetIniVariable(MapSection, "Theater", DefaultTheater)), 0);
}

void TScenario::ReadPlayer() {
  Player = HouseNames.IndexByName(Ini.GetIniVariable(BaseSection, "Player", DefaultPlayer));
  if (Player < 0) {
    ReportMessage(TSeverity::Warning, BaseSection, "Player", "[Base]:Player - wrong value. 'USSR' assigned.");
    Player = HouseNames.IndexByName(DefaultPlayer);
  }
}

// Every waypoint number missing from the file gets the value of an unplaced waypoint, so that the
// scenario always holds all of them.
void TScenario::StoreWaypointDefaults() {
  for (int32_t i = 0; i < ScenarioWaypointCount; ++i) Ini.GetIniVariable(WaypointsSection, IntText(i), UnplacedWaypoint);
}

void TScenario::RemoveDigest() {
  Ini.RemoveSection(DigestSection);
}

void TScenario::MarkDirty() {
  RadarChanged();
  FencesDirty = true;
}

void TScenario::WriteScenarioName() { Ini.SetIniVariable(BasicSection, "Name", ScenarioName); }

void TScenario::WriteMapRectangle() {
  Ini.SetIniValue(MapSection, "X", MapX);
  Ini.SetIniValue(MapSection, "Y", MapY);
  Ini.SetIniValue(MapSection, "Width", MapWidth);
  Ini.SetIniValue(MapSection, "Height", MapHeight);
}

void TScenario::WriteTheater() { Ini.SetIniVariable(MapSection, "Theater", TheaterTypes.Name(Theater)); }

void TScenario::WritePlayer() { Ini.SetIniVariable(BaseSection, "Player", HouseNames.Name(Player)); }

void TScenario::BuildTitle() {
  Title = (FileName + " \"" + ScenarioName + "\"").substr(0, ScenarioTitleMax);
}
