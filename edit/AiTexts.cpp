/*
 * Turns triggers and team types into the texts the AI dialogs show, and finds the objects again
 * from those texts. A list entry is a name padded to eight characters followed by the owner's
 * house name. The lookups read back those first eight characters, and the sort and search helpers
 * compare entries ignoring letter case. The details builders give fixed header lines followed by
 * titled blocks listing what refers to the object, matched by name ignoring case. TTeamWork holds
 * a working copy of a team type's members and orders, filled by Load, changed through its slot
 * operations and written back by Store.
 */
#include "edit/AiTexts.h"

#include <algorithm>

#include "catalogue/AiVocabulary.h"
#include "catalogue/MapObjectTypes.h"
#include "core/TextUtil.h"
#include "scenario/HouseObjects.h"
#include "scenario/MapObjects.h"
#include "scenario/Scenario.h"
#include "scenario/Trigger.h"

namespace ai {

// Indexed by option bit, from bit 0 for the first text to bit 4 for the last; TeamDetails lists
// the text of each bit that is set.
const char* const TeamOptionTexts[5] = {
    "Use safest, possibly longer, route to target.", "Charge toward target ignoring distractions.",
    "Only autocreate AI uses this team type.", "Prebuild team members before team is created.",
    "Automatically reinforce team whenever possible."};

// Indexed by the value at the trigger's existence position; TextAt turns values outside 0..2 into
// empty text.
const char* const ExistenceTexts[3] = {"temporary (any linked event -> switch, destroy)",
                                       "semi-constant (all linked events -> switch, destroy)",
                                       "constant (any linked event -> switch)"};

// Indexed by the event operator value; values below 1, such as 0 for simple, leave the Event 2
// line of TriggerDetails empty.
const char* const OperatorTexts[4] = {"simple (event1 => action1 [+ action2])",
                                      "and (event1 && event2 => action1 [+ action2])",
                                      "or  (event1 || event2 => action1 [+ action2])",
                                      "complex (event1 => action1; event2 => action2)"};

// The same four operators, in the same index order, laid out as list entries.
const char* const EventOperatorEntries[4] = {"simple         event1 => action1 [+ action2]",
                                             "and              event1 && event2 => action1 [+ action2]",
                                             "or                  event1 || event2 => action1 [+ action2]",
                                             "complex     event1 => action1; event2 => action2"};

namespace {

// Width of the name column in every list entry; FindByEntry reads that many leading characters
// back.
constexpr int EntryNameWidth = 8;
// ActionIndex adds this offset to a negative action parameter (SoundOffset for sounds) to get its
// choice index, and ActionValue subtracts it again. Example: -1 becomes 255, or 65535 for a sound.
constexpr int ActionOffset = 256;
constexpr int SoundOffset = 65536;
// Highest count Inc allows in one member slot.
constexpr int MaxMemberCount = 99;

// Bounds-checked lookup: a negative index, or one at or past N, gives an empty string instead of
// reading outside the array.
template <size_t N>
std::string TextAt(const char* const (&texts)[N], int32_t i) {
  return i >= 0 && static_cast<size_t>(i) < N ? texts[i] : "";
}

// Adds a line of a listing block: the first one after an empty line with its title, the others
// indented by the title's width.
void Block(std::vector<std::string>& lines, bool& first, const std::string& title, const std::string& text) {
  // The caller resets `first` before each block, so each block gets one blank line and one title,
  // and its later lines line up under the text.
  if (first) {
    lines.emplace_back();
    lines.push_back(title + text);
    first = false;
  } else {
    lines.push_back(std::string(title.size(), ' ') + text);
  }
}

// Reads the first EntryNameWidth characters of the entry. Entry mode compares them with each name
// padded to that width, while details mode compares the trimmed characters with the name exactly.
// Both are case-sensitive and return the first match in object order.
template <class T>
T* FindByEntry(const TScenario& scenario, int32_t kind, const std::string& entry, bool details) {
  const std::string head = entry.substr(0, std::min<size_t>(entry.size(), EntryNameWidth));
  const std::string trimmed = Trim(head);
  int32_t i = -1;
  while (TIniObject* o = scenario.NextObject(kind, i)) {
    const std::string& name = static_cast<T*>(o)->Name;
    if (details ? name == trimmed : PadRight(name, EntryNameWidth) == head) return static_cast<T*>(o);
  }
  return nullptr;
}

}  // namespace

// Example: a trigger named "abc" gives "abc" padded to eight characters, followed by the house
// name of the value at its owner position.
std::string TriggerEntry(const TTrigger& trigger) {
  return PadRight(trigger.Name, EntryNameWidth) + HouseNames.Name(trigger.Value(TTrigger::OwnerPos));
}

std::string TeamEntry(const TTeamType& team) { return PadRight(team.Name, EntryNameWidth) + HouseNames.Name(team.Owner); }

std::vector<std::string> TriggerEntries(const TScenario& scenario) {
  std::vector<std::string> entries;
  int32_t i = -1;
  while (const TIniObject* o = scenario.NextObject(TObjectKind::Trigger, i))
    entries.push_back(TriggerEntry(*static_cast<const TTrigger*>(o)));
  return entries;
}

std::vector<std::string> TeamEntries(const TScenario& scenario) {
  std::vector<std::string> entries;
  int32_t i = -1;
  while (const TIniObject* o = scenario.NextObject(TObjectKind::TeamType, i))
    entries.push_back(TeamEntry(*static_cast<const TTeamType*>(o)));
  return entries;
}

// Compares upper-cased text, so "abc" and "ABC" are equal and stable_sort keeps such entries in
// object order.
bool EntryLess(const std::string& a, const std::string& b) { return UpperCase(a) < UpperCase(b); }

std::vector<std::string> SortedEntries(std::vector<std::string> entries) {
  std::stable_sort(entries.begin(), entries.end(), EntryLess);
  return entries;
}

// Gives the index of the first entry that sorts after `name`, which in sorted entries is where
// that name would go; -1 means every entry sorts at or before it, so the place is the end.
int FirstEntryAfter(const std::vector<std::string>& entries, const std::string& name) {
  for (size_t i = 0; i < entries.size(); ++i)
    if (EntryLess(name, entries[i])) return static_cast<int>(i);
  return -1;
}

// Ignores case by comparing both sides upper-cased and padded to `width`; an empty name matches
// nothing, and the first match wins.
int EntryByName(const std::vector<std::string>& entries, const std::string& name, int width) {
  if (name.empty()) return -1;
  const std::string key = PadRight(UpperCase(name), width);
  for (size_t i = 0; i < entries.size(); ++i)
    if (PadRight(UpperCase(entries[i]), width) == key) return static_cast<int>(i);
  return -1;
}

TTrigger* TriggerOfEntry(const TScenario& scenario, const std::string& entry) {
  return FindByEntry<TTrigger>(scenario, TObjectKind::Trigger, entry, false);
}
TTeamType* TeamOfEntry(const TScenario& scenario, const std::string& entry) {
  return FindByEntry<TTeamType>(scenario, TObjectKind::TeamType, entry, false);
}
TTrigger* DetailsTriggerOfEntry(const TScenario& scenario, const std::string& entry) {
  return FindByEntry<TTrigger>(scenario, TObjectKind::Trigger, entry, true);
}
TTeamType* DetailsTeamOfEntry(const TScenario& scenario, const std::string& entry) {
  return FindByEntry<TTeamType>(scenario, TObjectKind::TeamType, entry, true);
}

// Non-negative values are already indexes and pass through unchanged. Negative ones are shifted
// up, with the sum done in 64 bits so a very negative value cannot overflow the addition. Example:
// -3 gives 253, or 65533 for a sound.
int32_t ActionIndex(int32_t value, bool sound) {
  if (value >= 0) return value;
  return static_cast<int32_t>(static_cast<int64_t>(value) + (sound ? SoundOffset : ActionOffset));
}

// Subtracts the offset from any index, so 253 gives back -3; it inverts ActionIndex for indexes
// that came from negative values.
int32_t ActionValue(int32_t index, bool sound) { return index - (sound ? SoundOffset : ActionOffset); }

// Any `event` other than 1 reads the second event's positions and team field; the event type's
// parameter kind decides whether the value shows as a house name, a number, a team name or a type
// choice.
std::string EventText(const TTrigger& trigger, int event) {
  const bool first = event == 1;
  const int32_t type = trigger.Value(TTrigger::EventTypePos[first ? 0 : 1]);
  const int32_t value = trigger.Value(TTrigger::EventValuePos[first ? 0 : 1]);
  const std::string name = EventTypes.Name(type);
  switch (const TParameterKind kind = EventTypes.Kind(type)) {
    case TParameterKind::House: return name + HouseNames.Name(value);
    case TParameterKind::Number: return name + " " + IntText(value);
    case TParameterKind::TeamType: return name + " " + (first ? trigger.Event1Team : trigger.Event2Team);
    case TParameterKind::BuildingType:
    case TParameterKind::UnitType:
    case TParameterKind::InfantryType:
    case TParameterKind::AircraftType: return name + ParameterKindChoice(kind, value);
    default: return name;
  }
}

// Like EventText, but choice values go through ActionIndex first, with the larger offset for
// sounds, so negative stored values pick their choice.
std::string ActionText(const TTrigger& trigger, int action) {
  const bool first = action == 1;
  const int32_t type = trigger.Value(TTrigger::ActionTypePos[first ? 0 : 1]);
  const int32_t value = trigger.Value(TTrigger::ActionValuePos[first ? 0 : 1]);
  const std::string name = ActionTypes.Name(type);
  switch (const TParameterKind kind = ActionTypes.Kind(type)) {
    case TParameterKind::SpecialWeapon:
    case TParameterKind::House:
    case TParameterKind::Movie:
    case TParameterKind::Target:
    case TParameterKind::Theme:
    case TParameterKind::Speech: return name + " " + ParameterKindChoice(kind, ActionIndex(value, false));
    case TParameterKind::Sound: return name + " " + ParameterKindChoice(kind, ActionIndex(value, true));
    case TParameterKind::Number:
    case TParameterKind::Waypoint: return name + " " + IntText(value);
    case TParameterKind::TeamType: return name + " " + (first ? trigger.Action1Team : trigger.Action2Team);
    case TParameterKind::Trigger: return name + " " + (first ? trigger.Action1Trigger : trigger.Action2Trigger);
    default: return name;
  }
}

// Fixed lines come first, with empty strings standing in for Event 2 and Action 2 when those do
// not apply, so those rows keep their place. Blocks then follow for team types whose trigger it
// is, triggers whose actions name it, and counts of linked cell triggers and map objects.
std::vector<std::string> TriggerDetails(const TScenario& scenario, const TTrigger& trigger) {
  std::vector<std::string> lines;
  const std::string& name = trigger.Name;
  lines.push_back("Name:      " + name);
  lines.push_back("Owner:     " + HouseNames.Name(trigger.Value(TTrigger::OwnerPos)));
  lines.push_back("Existence: " + TextAt(ExistenceTexts, trigger.Value(TTrigger::ExistencePos)));
  lines.push_back("Type:      " + TextAt(OperatorTexts, trigger.Value(TTrigger::EventOpPos)));
  lines.emplace_back();
  lines.push_back("Event 1:   " + EventText(trigger, 1));
  lines.push_back(trigger.Value(TTrigger::EventOpPos) >= 1 ? "Event 2:   " + EventText(trigger, 2) : std::string());
  lines.emplace_back();
  lines.push_back("Action 1:  " + ActionText(trigger, 1));
  // Action 2 is shown only when the value at ActionCountPos is exactly 1.
  lines.push_back(trigger.Value(TTrigger::ActionCountPos) == 1 ? "Action 2:  " + ActionText(trigger, 2) : std::string());

  bool first = true;
  int32_t i = -1;
  while (const TIniObject* o = scenario.NextObject(TObjectKind::TeamType, i)) {
    const auto* team = static_cast<const TTeamType*>(o);
    if (SameText(team->TriggerName, name)) Block(lines, first, "Teams:     ", team->Name);
  }
  first = true;
  i = -1;
  // Unlike TriggerUsers, this list includes the trigger itself when one of its own actions names
  // it.
  while (const TIniObject* o = scenario.NextObject(TObjectKind::Trigger, i)) {
    const auto* t = static_cast<const TTrigger*>(o);
    if (SameText(t->Action1Trigger, name) || SameText(t->Action2Trigger, name))
      Block(lines, first, "Triggers:  ", t->Name);
  }

  // Letter case is ignored here as everywhere a name refers to a trigger: cell triggers placed in the
  // editor carry the name upper-cased.
  int cells = 0, counts[4] = {0, 0, 0, 0};
  constexpr int32_t kinds[4] = {TObjectKind::Building, TObjectKind::Unit, TObjectKind::Vessel, TObjectKind::Infantry};
  i = -1;
  while (const TIniObject* o = scenario.NextObject(TObjectKind::All, i)) {
    if (o->Kind == TObjectKind::CellTrigger) {
      if (SameText(static_cast<const TCellTrigger*>(o)->TriggerName, name)) ++cells;
      continue;
    }
    for (int k = 0; k < 4; ++k)
      if (o->Kind == kinds[k] && SameText(static_cast<const THouseMapObject*>(o)->Trigger, name)) ++counts[k];
  }
  // Cell triggers and the four map object kinds share one "Linked to" block; unlike TriggerUsers,
  // map objects are counted here even for the none name.
  first = true;
  if (cells > 0) Block(lines, first, "Linked to: ", "CellTriggers - " + IntText(cells));
  static const char* const words[4] = {"Buildings - ", "Units - ", "Ships - ", "Infantry - "};
  for (int k = 0; k < 4; ++k)
    if (counts[k] > 0) Block(lines, first, "Linked to: ", words[k] + IntText(counts[k]));
  return lines;
}

// The count is right-aligned in three characters, then the type name follows: 5 gives "  5 "
// before the name.
std::string MemberEntry(int32_t count, int techno) { return PadLeft(IntText(count), 3) + " " + TechnoTypes.Name(techno); }

// The order type's parameter kind decides the argument text: numbers and waypoints as digits,
// targets, missions and formations as the named choice, and any other kind shows no argument.
std::string OrderText(const TTeamOrder& order) {
  const std::string name = TeamOrderTypes.Name(order.Order);
  switch (const TParameterKind kind = TeamOrderTypes.Kind(order.Order)) {
    case TParameterKind::Number:
    case TParameterKind::Waypoint: return name + " " + IntText(order.Argument);
    case TParameterKind::Target:
    case TParameterKind::Mission:
    case TParameterKind::Formation: return name + " " + ParameterKindChoice(kind, order.Argument);
    default: return name;
  }
}

// Member slots with a count above 0 show the name padded to 22 and then the count. Used order
// slots keep their slot numbers, and set option bits and the triggers whose event or action team
// fields name it follow, each group as its own block.
std::vector<std::string> TeamDetails(const TScenario& scenario, const TTeamType& team) {
  std::vector<std::string> lines;
  lines.push_back("Name:     " + team.Name);
  lines.push_back("Owner:    " + HouseNames.Name(team.Owner));
  lines.push_back("Priority: " + IntText(team.Priority));
  lines.push_back("Max:      " + IntText(team.Max));
  lines.push_back("Num:      " + IntText(team.Num));
  lines.push_back("WayPoint: " + IntText(team.Waypoint));
  if (!team.TriggerName.empty()) lines.push_back("Trigger:  " + team.TriggerName);
  bool first = true;
  for (int m = 0; m < TTeamType::MemberSlots; ++m)
    if (team.Members[static_cast<size_t>(m)] > 0)
      Block(lines, first, "Team:     ", PadRight(TechnoTypes.Name(m), 22) + IntText(team.Members[static_cast<size_t>(m)]));
  first = true;
  for (int s = 0; s < TTeamType::OrderSlots; ++s) {
    const TTeamOrder& order = team.Orders[static_cast<size_t>(s)];
    if (order.Order != -1) Block(lines, first, "Orders:   ", IntText(s) + " " + OrderText(order));
  }
  first = true;
  for (int bit = 0; bit < 5; ++bit)
    if (team.Options & (1 << bit)) Block(lines, first, "Options:  ", TeamOptionTexts[bit]);
  first = true;
  int32_t i = -1;
  while (const TIniObject* o = scenario.NextObject(TObjectKind::Trigger, i)) {
    const auto* t = static_cast<const TTrigger*>(o);
    if (SameText(t->Event1Team, team.Name) || SameText(t->Event2Team, team.Name) ||
        SameText(t->Action1Team, team.Name) || SameText(t->Action2Team, team.Name))
      Block(lines, first, "Linked triggers: ", t->Name);
  }
  return lines;
}

// Copies only members and orders; Store writes back only these two, leaving the team's other
// fields as they are.
void TTeamWork::Load(const TTeamType& team) {
  Members = team.Members;
  Orders = team.Orders;
}

void TTeamWork::Store(TTeamType& team) const {
  team.Members = Members;
  team.Orders = Orders;
}

std::vector<std::string> TTeamWork::MemberEntries() const {
  std::vector<std::string> entries;
  for (int m = 0; m < TTeamType::MemberSlots; ++m)
    if (Members[static_cast<size_t>(m)] > 0) entries.push_back(MemberEntry(Members[static_cast<size_t>(m)], m));
  return entries;
}

// Turns the n-th shown member entry back into its slot by counting slots above 0, as MemberEntries
// lists them. Example: counts {0, 2, 0, 1} list slots 1 and 3, so n = 1 gives 3, and an n past the
// list gives -1.
int TTeamWork::MemberOfEntry(int n) const {
  if (n < 0) return -1;
  for (int m = 0; m < TTeamType::MemberSlots; ++m)
    if (Members[static_cast<size_t>(m)] > 0 && n-- == 0) return m;
  return -1;
}

std::vector<std::string> TTeamWork::OrderEntries() const {
  std::vector<std::string> entries;
  for (int s = 0; s < TTeamType::OrderSlots; ++s)
    if (Orders[static_cast<size_t>(s)].Order != -1) entries.push_back(IntText(s) + " " + OrderText(Orders[static_cast<size_t>(s)]));
  return entries;
}

// Counts used slots wherever they are. The insert and remove operations below shift slots so that
// used orders starting together at the front stay there, which makes this count also the first
// free slot.
int TTeamWork::OrderCount() const {
  return static_cast<int>(std::count_if(Orders.begin(), Orders.end(), [](const TTeamOrder& o) { return o.Order != -1; }));
}

// Keeps a selection inside a list of `count` entries: 7 with count 3 gives 2, -2 gives 0, and an
// empty list gives -1.
int TTeamWork::Clamped(int position, int count) {
  if (count <= 0) return -1;
  return std::clamp(position, 0, count - 1);
}

// Refuses a slot outside the member range, or one already at MaxMemberCount: 98 goes to 99, and 99
// stays.
bool TTeamWork::Inc(int techno) {
  if (techno < 0 || techno >= TTeamType::MemberSlots || Members[static_cast<size_t>(techno)] > MaxMemberCount - 1)
    return false;
  ++Members[static_cast<size_t>(techno)];
  return true;
}

bool TTeamWork::Dec(int techno) {
  if (techno < 0 || techno >= TTeamType::MemberSlots || Members[static_cast<size_t>(techno)] <= 0) return false;
  --Members[static_cast<size_t>(techno)];
  return true;
}

// When every order slot is used, the insert is refused. Otherwise slots from the insertion point
// move down by one. Example: with 3 orders and selected 1, the new order goes to slot 1 and the
// old orders 1 and 2 move to 2 and 3.
bool TTeamWork::Before(int selected, TTeamOrder order) {
  const int count = OrderCount();
  if (count >= TTeamType::OrderSlots) return false;
  // Nothing selected inserts at the top; a position past the orders (never shown) at their end.
  const int a = std::clamp(selected, 0, count);
  for (int s = TTeamType::OrderSlots - 1; s > a; --s) Orders[static_cast<size_t>(s)] = Orders[static_cast<size_t>(s - 1)];
  Orders[static_cast<size_t>(a)] = order;
  After = 0;
  return true;
}

// Inserts after the selection: selected 2 with 5 orders inserts at 3, -1 inserts at 0, and a
// selection past the last order appends at 5. After becomes 1 here, while the other order
// operations set it to 0.
bool TTeamWork::AfterSelected(int selected, TTeamOrder order) {
  const int count = OrderCount();
  if (count >= TTeamType::OrderSlots) return false;
  const int a = std::clamp(selected, -1, count - 1) + 1;
  for (int s = TTeamType::OrderSlots - 1; s > a; --s) Orders[static_cast<size_t>(s)] = Orders[static_cast<size_t>(s - 1)];
  Orders[static_cast<size_t>(a)] = order;
  After = 1;
  return true;
}

// Only a used slot can be replaced, and the order count stays the same.
bool TTeamWork::Replace(int selected, TTeamOrder order) {
  if (selected < 0 || selected >= OrderCount()) return false;
  Orders[static_cast<size_t>(selected)] = order;
  After = 0;
  return true;
}

// Slots after the removed one move up by one, and the last slot is reset to a default TTeamOrder.
bool TTeamWork::Remove(int selected) {
  if (selected < 0 || selected >= OrderCount()) return false;
  for (int s = selected; s < TTeamType::OrderSlots - 1; ++s) Orders[static_cast<size_t>(s)] = Orders[static_cast<size_t>(s + 1)];
  Orders[static_cast<size_t>(TTeamType::OrderSlots - 1)] = TTeamOrder{};
  After = 0;
  return true;
}

}  // namespace ai
