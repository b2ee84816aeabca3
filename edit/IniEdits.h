#pragma once
// The scenario settings that live in the INI document (houses, [Basic]), text mode, and new
// scenarios: named operations on a document, each one undoable entry.
//
// Houses and [Basic] are recorded as the records of the sections concerned before and after (with
// the scenario's name and title, which [Basic] Name sets). Text mode replaces the whole model: its
// step holds the complete state the scenario had before (document, grids, objects, fields) and swaps
// it with the scenario's on undo and redo, so that the very objects come back and every earlier
// step that refers to them stays valid.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "edit/BasicSettings.h"
#include "edit/EditHistory.h"
#include "edit/HouseSettings.h"
#include "edit/ScenarioDocument.h"  // SavedText

class TIni;
class TIniObject;
class TScenario;

// The records of one section, as stored.
struct TSectionRecords {
  std::string Name;  // with its brackets, as the document stores it
  bool Exists = false;
  std::vector<std::pair<std::string, std::string>> Records;
  bool operator==(const TSectionRecords&) const = default;
};

// The records of the named sections (names without brackets), in the order given.
std::vector<TSectionRecords> CaptureSections(const TIni& ini, const std::vector<std::string>& sections);
// Gives each section back the records captured; a section that did not exist keeps no record (an
// empty section is not written).
void RestoreSections(TIni& ini, const std::vector<TSectionRecords>& sections);

// What a settings dialog may change: some sections, the scenario's name and its title.
struct TSettingsSnapshot {
  std::vector<TSectionRecords> Sections;
  std::string ScenarioName;
  std::string Title;
  bool operator==(const TSettingsSnapshot&) const = default;
};
TSettingsSnapshot TakeSettingsSnapshot(const TScenario& scenario, const std::vector<std::string>& sections);

class TSettingsStep : public TEditStep {
public:
  TSettingsStep(TSettingsSnapshot before, TSettingsSnapshot after)
      : before_(std::move(before)), after_(std::move(after)) {}
  void Undo(TScenario& scenario) override { Apply(scenario, before_); }
  void Redo(TScenario& scenario) override { Apply(scenario, after_); }
  int32_t Changes() const override { return TChange::Settings; }

private:
  static void Apply(TScenario& scenario, const TSettingsSnapshot& snapshot);
  TSettingsSnapshot before_, after_;
};

// Everything a scenario holds that loading sets: the document, the grids, the objects in their
// order (owned while they are here), the map rectangle, theater, player, name, title; and of its
// view the highlights, which loading clears. Not the view position or the block selection, which
// belong to the window's work.
class TScenarioState {
public:
  TScenarioState() = default;
  ~TScenarioState();
  TScenarioState(const TScenarioState&) = delete;
  TScenarioState& operator=(const TScenarioState&) = delete;

  // Moves the scenario's state into a new holder: the objects leave the scenario's lists (which
  // are then empty) and belong to the holder; everything else is copied.
  static std::unique_ptr<TScenarioState> Take(TScenario& scenario, const TScenarioView& view);
  // Gives the held state to a scenario whose object lists are empty; the objects belong to the
  // scenario again, in their old order, and the holder is left empty.
  void PutInto(TScenario& scenario, TScenarioView& view);

private:
  std::vector<TSectionRecords> sections_;
  std::vector<std::string> comments_;
  std::vector<uint16_t> templates_;
  std::vector<uint8_t> icons_;
  std::vector<TIniObject*> objects_;  // Objects order
  std::vector<TIniObject*> search_;   // Search order (the same objects)
  std::string scenarioName_, title_, selectedCellTrigger_;
  int32_t mapX_ = 0, mapY_ = 0, mapWidth_ = 0, mapHeight_ = 0, theater_ = 0, player_ = 0, selectedWaypoint_ = -1;
};

// The step of text mode: the state before (held) and the scenario's state swap on undo and redo.
// `view` is the scenario's view, kept beside it for as long as the history.
class TScenarioStateStep : public TEditStep {
public:
  TScenarioStateStep(std::unique_ptr<TScenarioState> held, TScenarioView& view) : held_(std::move(held)), view_(view) {}
  void Undo(TScenario& scenario) override { Swap(scenario); }
  void Redo(TScenario& scenario) override { Swap(scenario); }
  int32_t Changes() const override { return TChange::All; }

private:
  void Swap(TScenario& scenario);
  std::unique_ptr<TScenarioState> held_;
  TScenarioView& view_;
};

// The sections of the house dialog (the twelve house names) and of the basic dialog ("Basic").
const std::vector<std::string>& HouseSections();
const std::vector<std::string>& BasicSections();

// The file name of a new scenario when none is given.
extern const char* const NewScenarioFileName;  // "NewMap1.mpr"
// The text of a new, empty scenario (theater SNOW, the whole map playable, waypoint 98 at cell
// 7740), without a final line break.
std::string NewScenarioText();
// A new scenario from NewScenarioText under fileName (NewScenarioFileName when it is empty), in the
// theater given (an index into TheaterTypes): [Map] Theater names it and the scenario uses it.
std::unique_ptr<TScenario> NewScenario(const std::string& fileName, int32_t theater);

namespace edits {

// Step names, as the Edit menu shows them.
extern const char* const HousesStepName;        // "Houses"
extern const char* const BasicStepName;         // "Basic"
extern const char* const BasicDefaultsStepName; // "Basic (defaults)"
extern const char* const TextStepName;          // "Text mode"

// Records what changed in the snapshot's sections, name and title since it was taken, as one entry
// named `name`; nothing when nothing changed. True when an entry was made.
bool CommitSettings(TScenarioDocument& document, const std::string& name, const TSettingsSnapshot& before);

// The house dialog's operation: loads the houses, lets `dialog` edit them (it returns true for OK)
// and stores them on OK. One entry "Houses" for whatever changed (also values that loading
// repaired). Returns the dialog's answer.
bool EditHouses(TScenarioDocument& document, const std::function<bool(THouseSettingsList&)>& dialog);

// The basic dialog's operation: loads [Basic] (which stores the defaults of missing keys), lets
// `dialog` edit the values and on OK stores them and the scenario's new name and title. One entry:
// "Basic" after OK, "Basic (defaults)" when a cancelled dialog still added default keys.
bool EditBasic(TScenarioDocument& document, const std::function<bool(TBasicValues&)>& dialog);

// Text mode's operation: rebuilds the whole scenario from `text` as loading does (with its
// messages), keeping the objects in the order the text gives them (so the saved text changes only
// where the text was edited), as one entry that undo swaps back exactly. Nothing happens (false) when the text is
// the one that was shown (`shown`, the scenario's text when text mode opened).
bool ApplyScenarioText(TScenarioDocument& document, const std::string& shown, const std::string& text);

}  // namespace edits
