/*
 * Carries out the AI menu's edits on a scenario document. Each change to a trigger or team type,
 * and each reference rewritten after a rename, is applied to the object where it stands. It is
 * then recorded as a step that holds a copy of the object's other state, so undo and redo swap the
 * two. Edits open a TEditScope under the caller's entry name, so a field change and all the
 * rewrites it causes are recorded under that one name. References match by name ignoring letter
 * case, and the user counts walk the same fields the rewrites touch. Those counts feed the delete
 * question, which is asked only when something would lose its target.
 */
#include "edit/AiEdits.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Messages.h"
#include "core/TextUtil.h"
#include "edit/EditSteps.h"
#include "edit/ObjectCopy.h"
#include "edit/ScenarioDocument.h"
#include "edit/ScenarioEdits.h"
#include "scenario/HouseObjects.h"
#include "scenario/MapObjects.h"
#include "scenario/Scenario.h"
#include "scenario/TeamType.h"
#include "scenario/Trigger.h"

namespace ai {

const char* const DeleteTriggerCaption = "Delete trigger";
const char* const DeleteTeamCaption = "Delete team type";

namespace {

// Fields of an object changed where it stands: the lists are not touched (the change keeps the
// object's keys), so the object order, and with it the saved text, stays exactly as it was. The step
// keeps the other state in a copy and swaps it in.
class TFieldsStep : public TEditStep {
public:
  // `object` is the live scenario object and is not owned here; the step owns only `other`, the
  // copy holding the state the object does not have now.
  TFieldsStep(TIniObject* object, std::unique_ptr<TIniObject> other) : object_(object), other_(std::move(other)) {}
  // Undo and redo are the same swap: after ChangeInPlace the copy holds the old fields, so the
  // first swap restores them and moves the new ones into the copy, and the next swap reverses
  // that.
  void Undo(TScenario& scenario) override { Swap(scenario); }
  void Redo(TScenario& scenario) override { Swap(scenario); }
  // Reports an AI change for triggers and team types, and an object change for every other kind,
  // such as a cell trigger or map object whose trigger name a rename rewrote.
  int32_t Changes() const override {
    if (object_->Kind == TObjectKind::Trigger || object_->Kind == TObjectKind::TeamType) return TChange::Ai;
    return TChange::Objects;
  }

private:
  void Swap(TScenario& scenario) {
    SwapObjects(*object_, *other_);
    // Marks the objects changed after each swap too, as ChangeInPlace does after the first change,
    // so undo and redo leave the scenario flagged like the edit did.
    MarkObjectsChanged(scenario);
  }
  TIniObject* object_;
  std::unique_ptr<TIniObject> other_;
};

// Applies `change` to the object in place and records it (the caller knows that it changes something).
void ChangeInPlace(TScenarioDocument& document, const std::string& name, TIniObject* object,
                   const std::function<void(TIniObject&)>& change) {
  // Clones before changing so the step can hold the old state; when cloning yields nothing the
  // change is not applied at all, so no unrecorded edit is left in the scenario.
  std::unique_ptr<TIniObject> before = CloneObject(*object);
  if (!before) return;
  change(*object);
  MarkObjectsChanged(document.Scenario());
  // EditTrigger and EditTeamType call this for the field change and for each rewritten reference
  // while already holding an outer scope of the same name.
  TEditScope scope(document, name);
  document.History().Record(std::make_unique<TFieldsStep>(object, std::move(before)));
}

// The numbers at the reference positions are rewritten from the names on saving; they do not count.
bool SameTrigger(const TTrigger& a, const TTrigger& b) {
  // Compares every value position except the six that hold reference numbers, then the names and
  // the six reference names, all exactly; a change of letter case alone therefore counts as a
  // change.
  bool values = true;
  for (int32_t p = 1; p <= TTrigger::ValueCount; ++p) {
    const bool reference = p == TTrigger::Event1TeamPos || p == TTrigger::Event2TeamPos || p == TTrigger::Action1TeamPos ||
                           p == TTrigger::Action1TriggerPos || p == TTrigger::Action2TeamPos ||
                           p == TTrigger::Action2TriggerPos;
    values = values && (reference || a.Value(p) == b.Value(p));
  }
  return a.Name == b.Name && values && a.Event1Team == b.Event1Team && a.Event2Team == b.Event2Team &&
         a.Action1Team == b.Action1Team && a.Action1Trigger == b.Action1Trigger && a.Action2Team == b.Action2Team &&
         a.Action2Trigger == b.Action2Trigger;
}

// Compares each order slot's order and argument and then the other fields; true makes EditTeamType
// return without recording anything.
bool SameTeam(const TTeamType& a, const TTeamType& b) {
  bool orders = true;
  for (size_t i = 0; i < a.Orders.size(); ++i)
    orders = orders && a.Orders[i].Order == b.Orders[i].Order && a.Orders[i].Argument == b.Orders[i].Argument;
  return orders && a.Name == b.Name && a.Owner == b.Owner && a.Options == b.Options && a.Priority == b.Priority &&
         a.Max == b.Max && a.Num == b.Num && a.Waypoint == b.Waypoint && a.Members == b.Members &&
         a.TriggerName == b.TriggerName;
}

// Walks objects of `kind` in object order (NextObject from -1) and returns the first whose name
// equals `name` ignoring case. Example: with triggers "abc" then "ABC", either name resolves to
// the first one.
template <class T>
T* Resolve(const TScenario& scenario, int32_t kind, const std::string& name) {
  if (name.empty()) return nullptr;
  int32_t i = -1;
  while (TIniObject* o = scenario.NextObject(kind, i))
    if (SameText(static_cast<T*>(o)->Name, name)) return static_cast<T*>(o);
  return nullptr;
}

// Another object of the kind with this name (ignoring case) than `self`.
bool OtherNamed(const TScenario& scenario, int32_t kind, const std::string& name, const TIniObject* self) {
  // Skips `self` by address, so only a second object of the name counts; any kind other than
  // Trigger is read as a team type, and the calls here pass only those two kinds.
  int32_t i = -1;
  while (TIniObject* o = scenario.NextObject(kind, i)) {
    if (o == self) continue;
    const std::string& other = kind == TObjectKind::Trigger ? static_cast<TTrigger*>(o)->Name
                                                            : static_cast<TTeamType*>(o)->Name;
    if (SameText(other, name)) return true;
  }
  return false;
}

// On map objects this name means no trigger, so such map objects are neither counted as users nor
// rewritten.
bool IsNone(const std::string& name) { return SameText(name, NoTriggerName); }

// The trigger fields that name a team type, and the ones that name a trigger.
std::string TTrigger::* const TeamRefs[] = {&TTrigger::Event1Team, &TTrigger::Event2Team, &TTrigger::Action1Team,
                                           &TTrigger::Action2Team};
std::string TTrigger::* const TriggerRefs[] = {&TTrigger::Action1Trigger, &TTrigger::Action2Trigger};

// Rewrites every reference to `oldName` (ignoring case) held by objects of the scenario.
void RewriteTriggerReferences(TScenarioDocument& document, const std::string& name, const std::string& oldName,
                              const std::string& newName) {
  // Collects the objects first, then gives each one that refers to `oldName` its own ChangeInPlace
  // step under `name`. The renamed trigger is visited too, so an action of its own that names its
  // old name follows the rename.
  TScenario& s = document.Scenario();
  std::vector<TIniObject*> objects;
  for (int32_t i = 0; i < s.Objects.Count(); ++i) objects.push_back(s.Objects.Object(i));
  // When the old name is the none name, map objects keep it, since there it means no trigger;
  // triggers, team types and cell triggers are still rewritten.
  const bool none = IsNone(oldName);
  for (TIniObject* o : objects) {
    switch (o->Kind) {
      case TObjectKind::Trigger: {
        auto* t = static_cast<TTrigger*>(o);
        bool refers = false;
        // Only the two action fields name triggers; a trigger gets one step even when both match,
        // and inside it each matching field is rewritten.
        for (auto field : TriggerRefs) refers = refers || SameText(t->*field, oldName);
        if (refers)
          ChangeInPlace(document, name, o, [&](TIniObject& x) {
            for (auto field : TriggerRefs)
              if (SameText(static_cast<TTrigger&>(x).*field, oldName)) static_cast<TTrigger&>(x).*field = newName;
          });
        break;
      }
      case TObjectKind::TeamType:
        if (SameText(static_cast<TTeamType*>(o)->TriggerName, oldName))
          ChangeInPlace(document, name, o, [&](TIniObject& x) { static_cast<TTeamType&>(x).TriggerName = newName; });
        break;
      case TObjectKind::CellTrigger:
        if (SameText(static_cast<TCellTrigger*>(o)->TriggerName, oldName))
          ChangeInPlace(document, name, o, [&](TIniObject& x) { static_cast<TCellTrigger&>(x).TriggerName = newName; });
        break;
      case TObjectKind::Building:
      case TObjectKind::Unit:
      case TObjectKind::Vessel:
      case TObjectKind::Infantry:
        if (!none && SameText(static_cast<THouseMapObject*>(o)->Trigger, oldName))
          ChangeInPlace(document, name, o, [&](TIniObject& x) { static_cast<THouseMapObject&>(x).Trigger = newName; });
        break;
      default: break;
    }
  }
}

void RewriteTeamReferences(TScenarioDocument& document, const std::string& name, const std::string& oldName,
                           const std::string& newName) {
  // Only triggers hold team type names, in their two event and two action fields; each trigger
  // naming the old name gets one step rewriting every matching field.
  TScenario& s = document.Scenario();
  std::vector<TIniObject*> triggers;
  int32_t i = -1;
  while (TIniObject* o = s.NextObject(TObjectKind::Trigger, i)) triggers.push_back(o);
  for (TIniObject* o : triggers) {
    auto* t = static_cast<TTrigger*>(o);
    bool refers = false;
    for (auto field : TeamRefs) refers = refers || SameText(t->*field, oldName);
    if (!refers) continue;
    ChangeInPlace(document, name, o, [&](TIniObject& x) {
      for (auto field : TeamRefs)
        if (SameText(static_cast<TTrigger&>(x).*field, oldName)) static_cast<TTrigger&>(x).*field = newName;
    });
  }
}

// Example: (1, "trigger", "triggers") gives "1 trigger" and (3, …) gives "3 triggers"; infantry
// passes the same word twice.
std::string Counted(int n, const char* one, const char* many) {
  return IntText(n) + " " + (n == 1 ? one : many);
}

}  // namespace

TUsers TriggerUsers(const TScenario& scenario, const TTrigger& trigger) {
  TUsers users;
  // All zeros for an empty name, or when another trigger shares the name, because references of
  // that name still find a trigger after this one is gone.
  if (trigger.Name.empty() || OtherNamed(scenario, TObjectKind::Trigger, trigger.Name, &trigger)) return users;
  const std::string& name = trigger.Name;
  const bool none = IsNone(name);
  int32_t i = -1;
  // One pass over every object; a trigger is counted once even if both its actions name this one,
  // and this trigger's own actions are skipped.
  while (const TIniObject* o = scenario.NextObject(TObjectKind::All, i)) {
    switch (o->Kind) {
      case TObjectKind::Trigger: {
        if (o == &trigger) break;
        const auto* t = static_cast<const TTrigger*>(o);
        if (SameText(t->Action1Trigger, name) || SameText(t->Action2Trigger, name)) ++users.triggers;
        break;
      }
      case TObjectKind::TeamType:
        if (SameText(static_cast<const TTeamType*>(o)->TriggerName, name)) ++users.teamTypes;
        break;
      case TObjectKind::CellTrigger:
        if (SameText(static_cast<const TCellTrigger*>(o)->TriggerName, name)) ++users.cellTriggers;
        break;
      case TObjectKind::Building:
      case TObjectKind::Unit:
      case TObjectKind::Vessel:
      case TObjectKind::Infantry: {
        // Map objects are never counted for the none name; every other match is counted under its
        // own kind.
        if (none || !SameText(static_cast<const THouseMapObject*>(o)->Trigger, name)) break;
        if (o->Kind == TObjectKind::Building) ++users.structures;
        else if (o->Kind == TObjectKind::Unit) ++users.units;
        else if (o->Kind == TObjectKind::Vessel) ++users.ships;
        else ++users.infantry;
        break;
      }
      default: break;
    }
  }
  return users;
}

// Counts each trigger once whose event or action team fields name the team type; a duplicate team
// type name leaves every count at zero.
TUsers TeamUsers(const TScenario& scenario, const TTeamType& team) {
  TUsers users;
  if (team.Name.empty() || OtherNamed(scenario, TObjectKind::TeamType, team.Name, &team)) return users;
  int32_t i = -1;
  while (const TIniObject* o = scenario.NextObject(TObjectKind::Trigger, i)) {
    const auto* t = static_cast<const TTrigger*>(o);
    bool refers = false;
    for (auto field : TeamRefs) refers = refers || SameText(t->*field, team.Name);
    if (refers) ++users.triggers;
  }
  return users;
}

// Joins the non-zero parts with ", " and puts " and " before the last one. Example: units 1, ships
// 2 and infantry 4 give "1 unit, 2 ships and 4 infantry". A single part stands alone, and all
// zeros give an empty string.
std::string UsersText(const TUsers& users) {
  std::vector<std::string> parts;
  if (users.teamTypes) parts.push_back(Counted(users.teamTypes, "team type", "team types"));
  if (users.triggers) parts.push_back(Counted(users.triggers, "trigger", "triggers"));
  if (users.cellTriggers) parts.push_back(Counted(users.cellTriggers, "cell trigger", "cell triggers"));
  if (users.structures) parts.push_back(Counted(users.structures, "structure", "structures"));
  if (users.units) parts.push_back(Counted(users.units, "unit", "units"));
  if (users.ships) parts.push_back(Counted(users.ships, "ship", "ships"));
  if (users.infantry) parts.push_back(Counted(users.infantry, "infantry", "infantry"));
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += i + 1 == parts.size() ? " and " : ", ";
    text += parts[i];
  }
  return text;
}

// DeleteTrigger asks this only when Total() is above zero, so the users text in the question is
// never empty.
std::string DeleteTriggerQuestion(const TTrigger& trigger, const TUsers& users) {
  return "Trigger " + trigger.Name + " is used by " + UsersText(users) +
         ". Delete it anyway? (They keep its name, which then names no trigger.)";
}

std::string DeleteTeamQuestion(const TTeamType& team, const TUsers& users) {
  return "Team type " + team.Name + " is used by " + UsersText(users) +
         ". Delete it anyway? (They keep its name, which then names no team type.)";
}

std::unique_ptr<TTrigger> NewTrigger() { return std::make_unique<TTrigger>(std::string("x=") + TTrigger::DefaultValue); }

std::unique_ptr<TTeamType> NewTeamType() {
  return std::make_unique<TTeamType>(std::string("X=") + TTeamType::DefaultValue);
}

TTrigger* ResolveTrigger(const TScenario& scenario, const std::string& name) {
  return Resolve<TTrigger>(scenario, TObjectKind::Trigger, name);
}

TTeamType* ResolveTeam(const TScenario& scenario, const std::string& name) {
  return Resolve<TTeamType>(scenario, TObjectKind::TeamType, name);
}

// Ownership passes from the unique_ptr to the scenario at InsertObject. IndexOf afterwards shows
// whether the object was taken in, and only then is it marked and recorded, inside the scope
// opened before the insert.
void AddTrigger(TScenarioDocument& document, const std::string& name, std::unique_ptr<TTrigger> trigger) {
  if (!trigger) return;
  TScenario& s = document.Scenario();
  TTrigger* t = trigger.release();
  TEditScope scope(document, name);
  s.InsertObject(t);
  if (s.Objects.IndexOf(t) < 0) return;  // the lists were full; the scenario released it
  MarkObjectsChanged(s);
  document.History().Record(std::make_unique<TObjectStep>(t, false));
}

void AddTeamType(TScenarioDocument& document, const std::string& name, std::unique_ptr<TTeamType> team) {
  if (!team) return;
  TScenario& s = document.Scenario();
  TTeamType* t = team.release();
  TEditScope scope(document, name);
  s.InsertObject(t);
  if (s.Objects.IndexOf(t) < 0) return;
  MarkObjectsChanged(s);
  document.History().Record(std::make_unique<TObjectStep>(t, false));
}

void EditTrigger(TScenarioDocument& document, const std::string& name, TTrigger* trigger, const TTrigger& edited) {
  // A null trigger or an unchanged one returns before any scope is opened, so no entry is made.
  if (!trigger || SameTrigger(*trigger, edited)) return;
  TScenario& s = document.Scenario();
  const std::string oldName = trigger->Name;
  // Decided before the change: references are rewritten only when the old name resolves to this
  // trigger. Example: if an earlier trigger is also named "abc", renaming this later one leaves
  // every "abc" reference on the earlier trigger.
  const bool referenced = ResolveTrigger(s, oldName) == trigger;
  TEditScope scope(document, name);
  // Number is put back after AssignObject, so every field of `edited` is taken except the
  // trigger's own number.
  ChangeInPlace(document, name, trigger, [&](TIniObject& x) {
    auto& t = static_cast<TTrigger&>(x);
    const int32_t number = t.Number;
    AssignObject(t, edited);
    t.Number = number;
  });
  // The name test is exact: renaming "abc" to "ABC" still rewrites the references, so they take on
  // the new letter case.
  if (referenced && !edited.Name.empty() && edited.Name != oldName)
    RewriteTriggerReferences(document, name, oldName, edited.Name);
}

void EditTeamType(TScenarioDocument& document, const std::string& name, TTeamType* team, const TTeamType& edited) {
  // Same steps as EditTrigger; references are rewritten only in the team fields of triggers.
  if (!team || SameTeam(*team, edited)) return;
  TScenario& s = document.Scenario();
  const std::string oldName = team->Name;
  const bool referenced = ResolveTeam(s, oldName) == team;
  TEditScope scope(document, name);
  ChangeInPlace(document, name, team, [&](TIniObject& x) {
    auto& t = static_cast<TTeamType&>(x);
    const int32_t number = t.Number;
    AssignObject(t, edited);
    t.Number = number;
  });
  if (referenced && !edited.Name.empty() && edited.Name != oldName)
    RewriteTeamReferences(document, name, oldName, edited.Name);
}

void RenameTrigger(TScenarioDocument& document, const std::string& name, TTrigger* trigger, const std::string& newName) {
  // Works on a copy whose name CutTo shortens to ObjectNameMax before EditTrigger compares, so a
  // name that ends up equal to the current one leaves no entry.
  if (!trigger) return;
  TTrigger edited = *trigger;
  edited.Name = CutTo(newName, ObjectNameMax);
  EditTrigger(document, name, trigger, edited);
}

void RenameTeamType(TScenarioDocument& document, const std::string& name, TTeamType* team, const std::string& newName) {
  if (!team) return;
  TTeamType edited = *team;
  edited.Name = CutTo(newName, ObjectNameMax);
  EditTeamType(document, name, team, edited);
}

bool DeleteTrigger(TScenarioDocument& document, const std::string& name, TTrigger* trigger) {
  TScenario& s = document.Scenario();
  // A null trigger, or one not in the object lists, gives false before anything is asked; a
  // trigger without users is removed with no question.
  if (!trigger || s.Objects.IndexOf(trigger) < 0) return false;
  const TUsers users = TriggerUsers(s, *trigger);
  if (users.Total() > 0 &&
      AskMessage(DeleteTriggerQuestion(*trigger, users), DeleteTriggerCaption, TMsgButtons::YesNo) != TModalResult::Yes)
    return false;
  edits::RemoveObject(document, name, trigger);
  return true;
}

// Same checks and question as DeleteTrigger, with the users being the triggers that name the team
// type.
bool DeleteTeamType(TScenarioDocument& document, const std::string& name, TTeamType* team) {
  TScenario& s = document.Scenario();
  if (!team || s.Objects.IndexOf(team) < 0) return false;
  const TUsers users = TeamUsers(s, *team);
  if (users.Total() > 0 &&
      AskMessage(DeleteTeamQuestion(*team, users), DeleteTeamCaption, TMsgButtons::YesNo) != TModalResult::Yes)
    return false;
  edits::RemoveObject(document, name, team);
  return true;
}

}  // namespace ai
