#pragma once
// What the trigger and team type windows show, without the windows: the list entries of the pickers,
// the lookups of their loops, the details pane, the texts of events, actions, members and orders, the
// value encoding of trigger actions, and the team editor's working copy of members and orders.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "scenario/TeamType.h"

class TScenario;
class TTrigger;

namespace ai {

// --- picker lists

// A list entry: the name cut or padded with blanks to 8 characters, then the owner's house name.
std::string TriggerEntry(const TTrigger& trigger);
std::string TeamEntry(const TTeamType& team);
// The entries of the scenario's triggers (team types) in object order.
std::vector<std::string> TriggerEntries(const TScenario& scenario);
std::vector<std::string> TeamEntries(const TScenario& scenario);
// The order of the sorted lists: by the texts with ASCII letters upper-cased.
bool EntryLess(const std::string& a, const std::string& b);
// The entries sorted as the lists show them (equal ones keep their order).
std::vector<std::string> SortedEntries(std::vector<std::string> entries);
// The position of the first entry that sorts after `name` (upper-cased comparison), or -1.
int FirstEntryAfter(const std::vector<std::string>& entries, const std::string& name);
// Show by name: the first entry whose first `width` characters, upper-cased, equal the name
// upper-cased and cut or padded with blanks to `width`; -1 when none (or the name is empty).
int EntryByName(const std::vector<std::string>& entries, const std::string& name, int width);
constexpr int TriggerShowWidth = 4;
constexpr int TeamShowWidth = 8;

// The menu loops: the first trigger (team type) in object order whose name cut or padded with blanks
// to 8 characters equals the entry's first 8 characters (letter case counts); null when none.
TTrigger* TriggerOfEntry(const TScenario& scenario, const std::string& entry);
TTeamType* TeamOfEntry(const TScenario& scenario, const std::string& entry);
// The details pane: the first one whose name equals the entry's first 8 characters trimmed of
// blanks, exactly; null when none (so names longer than 8 characters never show details).
TTrigger* DetailsTriggerOfEntry(const TScenario& scenario, const std::string& entry);
TTeamType* DetailsTeamOfEntry(const TScenario& scenario, const std::string& entry);

// --- details

// The lines of the details pane.
std::vector<std::string> TriggerDetails(const TScenario& scenario, const TTrigger& trigger);
std::vector<std::string> TeamDetails(const TScenario& scenario, const TTeamType& team);
// An event's text: its name and, by the parameter kind, its value (event 1 or 2 of the trigger).
std::string EventText(const TTrigger& trigger, int event);
// An action's text (action 1 or 2).
std::string ActionText(const TTrigger& trigger, int action);

// The five option texts of a team type, in bit order.
extern const char* const TeamOptionTexts[5];
// The existence and operator texts the trigger details show.
extern const char* const ExistenceTexts[3];
extern const char* const OperatorTexts[4];
// The operator entries of the trigger editor (blanks included).
extern const char* const EventOperatorEntries[4];

// --- trigger action values

// The table index an action value stands for: a negative value plus 256 (65536 for sounds), a
// non-negative one as it is.
int32_t ActionIndex(int32_t value, bool sound);
// The value the editor writes for a table index: index - 256 (index - 65536 for sounds).
int32_t ActionValue(int32_t index, bool sound);

// --- team types

// A member entry of the team editor: the count right-aligned in 3 characters, a blank, the name.
std::string MemberEntry(int32_t count, int techno);
// An order's text: the order's name and, by its kind, a blank and the number or the name of the
// target, mission or formation.
std::string OrderText(const TTeamOrder& order);

// The team editor's working copy of a team type's members and orders, with its operations. The orders
// stay packed from slot 0, so a position in the list of orders is the slot number.
class TTeamWork {
public:
  std::array<int32_t, TTeamType::MemberSlots> Members{};
  std::array<TTeamOrder, TTeamType::OrderSlots> Orders{};
  // 1 when the last insertion went after the selected order (the list then selects the next one).
  int After = 0;

  void Load(const TTeamType& team);
  void Store(TTeamType& team) const;

  // The member list: one entry per TechnoTypes index with a count above 0, in index order.
  std::vector<std::string> MemberEntries() const;
  // The TechnoTypes index of the n-th member entry, or -1.
  int MemberOfEntry(int n) const;
  // The order list: "slot name[ argument]" per used slot.
  std::vector<std::string> OrderEntries() const;
  int OrderCount() const;
  // The position a refilled list selects: `remembered` (plus the after flag for orders) clamped to
  // the entries; -1 when there are none.
  static int Clamped(int position, int count);

  // Count + 1 up to 99; count - 1 down to 0. False when nothing changed.
  bool Inc(int techno);
  bool Dec(int techno);
  // Inserts `order` before the selected slot (the first when none is selected) or after it; replaces
  // or removes the selected one. False when nothing changed (a full list for insertions, an empty one
  // or no selection for Replace and Remove).
  bool Before(int selected, TTeamOrder order);
  bool AfterSelected(int selected, TTeamOrder order);
  bool Replace(int selected, TTeamOrder order);
  bool Remove(int selected);
};

}  // namespace ai
