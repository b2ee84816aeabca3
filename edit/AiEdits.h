#pragma once
// The named operations of the AI menu: new, edit (with rename) and delete of triggers and team types.
//
// References between AI objects, and from map objects and cell triggers to triggers, are names while
// the scenario is open; a name refers to the first trigger (team type) in object order whose name
// equals it ignoring letter case, which is how saving turns it into a number. So that a reference keeps
// naming the same object, renaming the object that references resolve to rewrites every reference to
// its old name in the same undoable entry. Deleting one leaves the references as they are: they name
// nothing any more, are reported on saving and written as -1 (map objects and cell triggers keep the
// name), and undo brings the object back under the same name.
//
// AI objects are changed in place (their list keys never change), and the history puts the object
// lists back in their exact order, so undo and redo give back the exact saved text, including the
// order and numbers of the [Trigs] and [TeamTypes] records.

#include <memory>
#include <string>

class TScenario;
class TScenarioDocument;
class TTeamType;
class TTrigger;

namespace ai {

// The objects that would lose their trigger (team type) if it were deleted, by where they are.
struct TUsers {
  int teamTypes = 0;     // team types whose trigger it is
  int triggers = 0;      // other triggers that refer to it (by an action, or to a team type by an event or action)
  int cellTriggers = 0;
  int structures = 0;
  int units = 0;
  int ships = 0;
  int infantry = 0;
  int Total() const { return teamTypes + triggers + cellTriggers + structures + units + ships + infantry; }
};

// What refers to the trigger (team type) by its name. Nothing when another trigger (team type) of the
// same name (letter case ignored) stays to take the references over. A trigger's own reference to
// itself does not count; a trigger named "None" has no map objects as users ("None" there means none).
TUsers TriggerUsers(const TScenario& scenario, const TTrigger& trigger);
TUsers TeamUsers(const TScenario& scenario, const TTeamType& team);
// "2 team types, 1 trigger and 3 cell triggers": the counts above 0, in the order of TUsers.
std::string UsersText(const TUsers& users);

// New objects as the editors create them (not yet in a scenario): "x" with TTrigger::DefaultValue,
// "X" with TTeamType::DefaultValue.
std::unique_ptr<TTrigger> NewTrigger();
std::unique_ptr<TTeamType> NewTeamType();

// The first trigger (team type) in object order whose name equals `name` ignoring letter case, the
// one a reference of that name resolves to; null when none (or the name is empty).
TTrigger* ResolveTrigger(const TScenario& scenario, const std::string& name);
TTeamType* ResolveTeam(const TScenario& scenario, const std::string& name);

// Adds a new trigger (team type) to the scenario, which owns it from then on. One entry "name".
void AddTrigger(TScenarioDocument& document, const std::string& name, std::unique_ptr<TTrigger> trigger);
void AddTeamType(TScenarioDocument& document, const std::string& name, std::unique_ptr<TTeamType> team);

// Gives the trigger (team type) of the scenario every field of `edited`. When the name changes and
// references resolve to this object, every reference to the old name (ignoring case) is rewritten to
// the new name in the same entry: the actions of triggers and team types' triggers, cell triggers and
// map objects (for a trigger); the events and actions of triggers (for a team type). An empty new name
// rewrites nothing (an empty reference means none). Nothing changed leaves no entry.
void EditTrigger(TScenarioDocument& document, const std::string& name, TTrigger* trigger, const TTrigger& edited);
void EditTeamType(TScenarioDocument& document, const std::string& name, TTeamType* team, const TTeamType& edited);

// Renames as the edits above do, keeping every other field.
void RenameTrigger(TScenarioDocument& document, const std::string& name, TTrigger* trigger, const std::string& newName);
void RenameTeamType(TScenarioDocument& document, const std::string& name, TTeamType* team, const std::string& newName);

// Takes the trigger (team type) out of the scenario (one entry; undo puts it back at its place). When
// it still has users, asks first (Yes/No through the message sink) naming how many and where; false,
// with nothing changed, when the answer is not Yes or the object is not in the scenario.
bool DeleteTrigger(TScenarioDocument& document, const std::string& name, TTrigger* trigger);
bool DeleteTeamType(TScenarioDocument& document, const std::string& name, TTeamType* team);

// The question DeleteTrigger / DeleteTeamType ask, with its caption.
std::string DeleteTriggerQuestion(const TTrigger& trigger, const TUsers& users);
std::string DeleteTeamQuestion(const TTeamType& team, const TUsers& users);
extern const char* const DeleteTriggerCaption;
extern const char* const DeleteTeamCaption;

}  // namespace ai
