/*
 * Builds undoable edits of the scenario settings and of text mode, and new scenarios. A settings
 * edit captures named sections plus the scenario's name and title before and after, and
 * TSettingsStep writes one capture back into those sections. Text mode moves the scenario's whole
 * state into a TScenarioState. TScenarioStateStep swaps that state with the live one on every undo
 * and redo, so the same object pointers return. The section helpers move between the stored
 * "[name]" form and the bare name the document's lookups take.
 */
#include "edit/IniEdits.h"

#include <unordered_set>

#include "catalogue/MapObjectTypes.h"
#include "edit/ScenarioDocument.h"
#include "ini/Ini.h"
#include "scenario/ObjectPictures.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioSources.h"

namespace {

// The name an operation of the document takes for a section stored as "[name]".
std::string SectionArgument(const std::string& stored) {
  // Strips at most one leading '[' and one trailing ']': "[Basic]" gives "Basic", and "Basic"
  // comes back unchanged.
  std::string name = stored;
  if (!name.empty() && name.front() == '[') name.erase(0, 1);
  if (!name.empty() && name.back() == ']') name.pop_back();
  return name;
}

TSectionRecords RecordsOf(const TIniSection& section) {
  TSectionRecords out;
  out.Name = section.Name;
  // Exists marks a captured section; CaptureSections leaves it false for a section that was
  // absent, and RestoreSections then removes the section instead of refilling it.
  out.Exists = true;
  for (int32_t r = 0; r < section.Records.Count(); ++r) {
    const TIniRecord* record = section.Records.Record(r);
    out.Records.emplace_back(record->Name, record->Value);
  }
  return out;
}

// Appends a section with exactly this stored name (also one the document's name lookup would not
// find again, such as a name cut to the longest section name) and returns it.
TIniSection* AppendSection(TIni& ini, const std::string& stored) {
  // The count taken before the write tells a newly appended section, which is the last one, from
  // one that already existed and is found again by name.
  const int32_t count = ini.Sections.Count();
  const std::string name = SectionArgument(stored);
  // An empty value stores no record but creates the section.
  ini.SetIniVariable(name, std::string(), std::string());
  if (ini.Sections.Count() > count) return ini.Section(ini.Sections.Count() - 1);
  return ini.SectionByName(name);
}

// Every section and comment of a document.
struct TDocumentRecords {
  std::vector<TSectionRecords> sections;
  std::vector<std::string> comments;
};

TDocumentRecords CaptureDocument(const TIni& ini) {
  TDocumentRecords out;
  // Sections and comments are captured in document order, which RebuildDocument reproduces.
  for (int32_t s = 0; s < ini.Sections.Count(); ++s) out.sections.push_back(RecordsOf(*ini.Section(s)));
  for (int32_t c = 0; c < ini.Comments.Count(); ++c) out.comments.push_back(ini.Comments.Str(c));
  return out;
}

// The document made anew from captured records: the same sections in the same order, each with
// exactly its stored name, and the same comments.
void RebuildDocument(TIni& ini, const TDocumentRecords& records) {
  ini.Forget();
  for (const TSectionRecords& section : records.sections)
    if (TIniSection* s = AppendSection(ini, section.Name))
      for (const auto& [name, value] : section.Records) s->SetValue(name, value);
  // Comments are inserted after all sections, in captured order.
  for (const std::string& c : records.comments) ini.Comments.Insert(c);
}

}  // namespace

std::vector<TSectionRecords> CaptureSections(const TIni& ini, const std::vector<std::string>& sections) {
  std::vector<TSectionRecords> out;
  for (const std::string& name : sections) {
    if (const TIniSection* s = ini.SectionByName(name)) {
      out.push_back(RecordsOf(*s));
    } else {
      // An absent section is still recorded, in the stored "[name]" form with no records, so
      // snapshots of the same list of names line up entry for entry.
      TSectionRecords missing;
      missing.Name = "[" + name + "]";
      out.push_back(std::move(missing));
    }
  }
  return out;
}

void RestoreSections(TIni& ini, const std::vector<TSectionRecords>& sections) {
  for (const TSectionRecords& records : sections) {
    // SectionArgument turns the stored name back into the form the lookup takes.
    TIniSection* s = ini.SectionByName(SectionArgument(records.Name));
    if (!records.Exists) {
      // An empty section is not written, but it still decides where the blank lines between
      // sections go and where a key set later lands: a section the edit created goes again.
      if (s) ini.RemoveSection(SectionArgument(records.Name));
      continue;
    }
    // A section that existed at capture but is gone now is appended again under its exact stored
    // name.
    if (!s) s = AppendSection(ini, records.Name);
    if (!s) continue;
    // The section's current records are forgotten first, so keys the edit added vanish and the
    // captured ones come back in their captured order.
    s->Forget();
    for (const auto& [name, value] : records.Records) s->SetValue(name, value);
  }
}

TSettingsSnapshot TakeSettingsSnapshot(const TScenario& scenario, const std::vector<std::string>& sections) {
  return {CaptureSections(scenario.Ini, sections), scenario.ScenarioName, scenario.Title};
}

void TSettingsStep::Apply(TScenario& scenario, const TSettingsSnapshot& snapshot) {
  // Undo and redo both come here, each with its own snapshot, so one routine serves both
  // directions.
  RestoreSections(scenario.Ini, snapshot.Sections);
  scenario.ScenarioName = snapshot.ScenarioName;
  scenario.Title = snapshot.Title;
}

TScenarioState::~TScenarioState() {
  for (TIniObject* o : objects_) delete o;
}

std::unique_ptr<TScenarioState> TScenarioState::Take(TScenario& scenario, const TScenarioView& view) {
  auto state = std::make_unique<TScenarioState>();
  TDocumentRecords document = CaptureDocument(scenario.Ini);
  state->sections_ = std::move(document.sections);
  state->comments_ = std::move(document.comments);
  state->templates_.assign(scenario.Templates.begin(), scenario.Templates.end());
  state->icons_.assign(scenario.Icons.begin(), scenario.Icons.end());
  // Only pointers are copied, in list order; the two lists hold the same objects in different
  // orders.
  for (int32_t i = 0; i < scenario.Objects.Count(); ++i) state->objects_.push_back(scenario.Objects.Object(i));
  for (int32_t i = 0; i < scenario.Search.Count(); ++i) state->search_.push_back(scenario.Search.Object(i));
  // The lists let go of the objects; the holder owns them now.
  scenario.Search.DeleteAll();
  scenario.Objects.DeleteAll();
  state->scenarioName_ = scenario.ScenarioName;
  state->title_ = scenario.Title;
  state->mapX_ = scenario.MapX;
  state->mapY_ = scenario.MapY;
  state->mapWidth_ = scenario.MapWidth;
  state->mapHeight_ = scenario.MapHeight;
  state->theater_ = scenario.Theater;
  state->player_ = scenario.Player;
  state->selectedWaypoint_ = view.SelectedWaypoint;
  state->selectedCellTrigger_ = view.SelectedCellTrigger;
  return state;
}

void TScenarioState::PutInto(TScenario& scenario, TScenarioView& view) {
  // The vectors are moved out, then cleared, because moved-from vectors are only valid, not empty,
  // and the holder must end up empty.
  RebuildDocument(scenario.Ini, {std::move(sections_), std::move(comments_)});
  sections_.clear();
  comments_.clear();
  // The grids are overwritten in place from their start, so the scenario's grids must be at least
  // as long as the captured vectors.
  std::copy(templates_.begin(), templates_.end(), scenario.Templates.begin());
  std::copy(icons_.begin(), icons_.end(), scenario.Icons.begin());

  // Back in their old order: each list was sorted, so appending keeps it sorted and equal keys
  // keep their places (a sorted insert would reverse them).
  std::unordered_set<TIniObject*> refused;
  // AtInsert at Count appends. An object Objects refuses is kept out of Search as well and
  // deleted, so no pointer is left without an owner.
  for (TIniObject* o : objects_)
    if (!scenario.Objects.AtInsert(scenario.Objects.Count(), o)) refused.insert(o);
  for (TIniObject* o : search_)
    if (!refused.count(o)) scenario.Search.AtInsert(scenario.Search.Count(), o);
  for (TIniObject* o : refused) delete o;  // cannot happen: the lists held them a moment ago
  objects_.clear();
  search_.clear();

  scenario.ScenarioName = scenarioName_;
  scenario.Title = title_;
  scenario.MapX = mapX_;
  scenario.MapY = mapY_;
  scenario.MapWidth = mapWidth_;
  scenario.MapHeight = mapHeight_;
  scenario.Theater = theater_;
  scenario.Player = player_;
  view.SelectedWaypoint = selectedWaypoint_;
  view.SelectedCellTrigger = selectedCellTrigger_;
  // Map rectangle and theater have just changed, so radar and fences are marked for redraw and
  // object pictures switch to the restored theater.
  scenario.RadarChanged();
  scenario.FencesDirty = true;
  ObjectPictures().SwitchTheater(scenario.Theater);
}

void TScenarioStateStep::Swap(TScenario& scenario) {
  // The live state is taken first, which empties the object lists PutInto needs empty. The held
  // state goes in next, and the taken one becomes held, so each Undo or Redo call exchanges the
  // two states.
  std::unique_ptr<TScenarioState> current = TScenarioState::Take(scenario, view_);
  held_->PutInto(scenario, view_);
  held_ = std::move(current);
}

const std::vector<std::string>& HouseSections() {
  // Built once, on the first call, from the first twelve house names.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (int h = 0; h < HouseSettingsCount; ++h) out.push_back(HouseSectionName(h));
    return out;
  }();
  return names;
}

const std::vector<std::string>& BasicSections() {
  static const std::vector<std::string> names = {"Basic"};
  return names;
}

const char* const NewScenarioFileName = "NewMap1.mpr";

std::string NewScenarioText() {
  static const char* const lines[] = {
      "[Basic]",
      "Name=New Map",
      "NewINIFormat=3",
      "[Map]",
      "Theater=SNOW",
      "X=1",
      "Y=1",
      "Width=126",
      "Height=126",
      "[Waypoints]",
      "98=7740",
      "[MapPack]",
      "1=CQAAIIH//v4f/4H/gAkAACCB//7+H/+B/4AJAAAggf/+/h//gf+ACQAAIIH//v4f/4H/gA",
      "2=kAACCBAP7+HwCBAIAJAAAggQD+/h8AgQCA",
      "[OverlayPack]",
      "1=CQAAIIH//v4f/4H/gAkAACCB//7+H/+B/4A=",
      "[Base]",
      "Count=0",
      "Player=USSR",
  };
  // Lines are joined with CR LF and no break follows the last one.
  std::string text;
  for (const char* line : lines) {
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}

std::unique_ptr<TScenario> NewScenario(const std::string& fileName, int32_t theater) {
  // An empty file name falls back to NewScenarioFileName.
  std::unique_ptr<TScenario> s =
      OpenScenarioFromText(NewScenarioText(), fileName.empty() ? NewScenarioFileName : fileName);
  // An out-of-range theater becomes index 0. The name goes into [Map] and the index into the
  // scenario, so the document and the field agree.
  if (!TheaterTypes.InRange(theater)) theater = 0;
  s->Ini.SetIniVariable("Map", "Theater", TheaterTypes.Name(theater));
  s->Theater = theater;
  ObjectPictures().SwitchTheater(theater);
  return s;
}

namespace edits {

const char* const HousesStepName = "Houses";
const char* const BasicStepName = "Basic";
const char* const BasicDefaultsStepName = "Basic (defaults)";
const char* const TextStepName = "Text mode";

bool CommitSettings(TScenarioDocument& document, const std::string& name, const TSettingsSnapshot& before) {
  std::vector<std::string> sections;
  // The bare names are recovered from the before snapshot, so the after snapshot covers the same
  // sections in the same order and == compares them one by one.
  for (const TSectionRecords& s : before.Sections) sections.push_back(SectionArgument(s.Name));
  TSettingsSnapshot after = TakeSettingsSnapshot(document.Scenario(), sections);
  // Nothing is recorded when nothing changed, for instance after a cancelled dialog whose load
  // repaired no value.
  if (after == before) return false;
  TEditScope scope(document, name);
  document.History().Record(std::make_unique<TSettingsStep>(before, std::move(after)));
  return true;
}

bool EditHouses(TScenarioDocument& document, const std::function<bool(THouseSettingsList&)>& dialog) {
  TScenario& s = document.Scenario();
  const TSettingsSnapshot before = TakeSettingsSnapshot(s, HouseSections());
  THouseSettingsList houses = LoadHouses(s.Ini);
  // A missing dialog function counts as a cancel.
  const bool ok = dialog && dialog(houses);
  if (ok) StoreHouses(s.Ini, houses);
  // Commits even after a cancel: LoadHouses may already have written repaired values, and that
  // change still needs an undo entry.
  CommitSettings(document, HousesStepName, before);
  return ok;
}

bool EditBasic(TScenarioDocument& document, const std::function<bool(TBasicValues&)>& dialog) {
  TScenario& s = document.Scenario();
  const TSettingsSnapshot before = TakeSettingsSnapshot(s, BasicSections());
  TBasicValues values = LoadBasic(s.Ini);
  const bool ok = dialog && dialog(values);
  if (ok) StoreBasic(s, values);
  // After a cancel, any change comes from the defaults LoadBasic stored, hence the separate step
  // name.
  CommitSettings(document, ok ? BasicStepName : BasicDefaultsStepName, before);
  return ok;
}

bool ApplyScenarioText(TScenarioDocument& document, const std::string& shown, const std::string& text) {
  // Unchanged text neither reloads the scenario nor makes an entry.
  if (text == shown) return false;
  TScenario& s = document.Scenario();
  TEditScope scope(document, TextStepName);
  // The old state is taken before GetIni, so the step owns the objects the earlier history steps
  // point to.
  std::unique_ptr<TScenarioState> before = TScenarioState::Take(s, document.View());
  // The text is what saving wrote, edited: objects keep the order it gives them. Loading forgets
  // the highlights.
  s.GetIni(text, TScenario::TObjectOrder::AsWritten);
  document.View().ClearSelections();
  // The step holds the state from before the load, and its first Undo swaps that state back in.
  document.History().Record(std::make_unique<TScenarioStateStep>(std::move(before), document.View()));
  return true;
}

}  // namespace edits
