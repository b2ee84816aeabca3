/*
 * Answers the editor's object searches by walking the scenario's object lists with NextObject and
 * keeping the placed, selectable map objects that a predicate accepts. Matches and MatchingObjects
 * serve select by description, and TriggerMapUsers and TeamMapUsers list the map objects tied to a
 * trigger or team type. FindObjects turns each TFindBy query into described matches in a fixed
 * order. TFindResults keeps the last query and a current index, so the list can be run again after
 * edits and stepped through with wrap-around.
 */
#include "edit/FindObjects.h"

#include <algorithm>
#include <unordered_map>

#include "catalogue/AiVocabulary.h"
#include "catalogue/MapObjectTypes.h"
#include "catalogue/ParameterKind.h"
#include "core/TextUtil.h"
#include "scenario/HouseObjects.h"
#include "scenario/MapObjects.h"
#include "scenario/Scenario.h"
#include "scenario/TeamType.h"
#include "scenario/Trigger.h"

namespace {

bool IsHouseKind(int32_t kind) {
  return kind == TObjectKind::Building || kind == TObjectKind::Unit || kind == TObjectKind::Vessel ||
         kind == TObjectKind::Infantry;
}

bool IsUnitKind(int32_t kind) {
  return kind == TObjectKind::Unit || kind == TObjectKind::Vessel || kind == TObjectKind::Infantry;
}

// The trigger an object names: a house object's trigger or a cell trigger's name; null for others.
const std::string* TriggerOf(const TMapObject& o) {
  // Cell triggers keep the trigger's name in TriggerName and house objects keep it in Trigger.
  // Other kinds give null, which callers treat as naming no trigger.
  if (o.Kind == TObjectKind::CellTrigger) return &static_cast<const TCellTrigger&>(o).TriggerName;
  if (IsHouseKind(o.Kind)) return &static_cast<const THouseMapObject&>(o).Trigger;
  return nullptr;
}

// An empty name and NoTriggerName, compared without letter case, both mean no trigger, so neither
// counts as a use.
bool IsNoTrigger(const std::string& name) { return name.empty() || SameText(name, NoTriggerName); }

// The placed selectable objects in object order that satisfy `keep`.
template <typename F>
std::vector<TMapObject*> Collect(const TScenario& s, int32_t kinds, F&& keep) {
  std::vector<TMapObject*> found;
  // NextObject advances i from -1 through the objects of the given kinds. Masking with
  // SelectableKinds keeps other kinds out even when a caller asks for them.
  int32_t i = -1;
  while (TIniObject* o = s.NextObject(kinds & SelectableKinds, i)) {
    if (!IsSelectable(*o)) continue;
    auto* m = static_cast<TMapObject*>(o);
    if (keep(*m)) found.push_back(m);
  }
  return found;
}

// The type's ID in its kind's table.
std::string TypeID(const TMapObject& o) {
  // Base entries are looked up in the building table, like buildings. Waypoints, cell triggers and
  // any other kind give an empty ID.
  switch (o.Kind) {
    case TObjectKind::Overlay: return OverlayTypes.ID(o.Type);
    case TObjectKind::Smudge: return SmudgeTypes.ID(o.Type);
    case TObjectKind::Terrain: return TerrainTypes.ID(o.Type);
    case TObjectKind::Base:
    case TObjectKind::Building: return BuildingTypes.ID(o.Type);
    case TObjectKind::Unit: return UnitTypes.ID(o.Type);
    case TObjectKind::Vessel: return VesselTypes.ID(o.Type);
    case TObjectKind::Infantry: return InfantryTypes.ID(o.Type);
    default: return std::string();
  }
}

std::string Describe(const TMapObject& o) {
  switch (o.Kind) {
    // Waypoints and cell triggers have no type name, and base entries show their plan number
    // instead of a house. Example: a waypoint with Type 3 gives "waypoint 3".
    case TObjectKind::WayPoint: return "waypoint " + IntText(o.Type);
    case TObjectKind::CellTrigger: return "trigger " + static_cast<const TCellTrigger&>(o).TriggerName;
    case TObjectKind::Base:
      return o.GetName() + " (" + TypeID(o) + "), base plan " + IntText(static_cast<const THouseMapObject&>(o).Number);
    default: break;
  }
  std::string text = o.GetName();
  // Overlays, smudges and terrain get their name alone. House kinds add the type ID and house,
  // unit kinds add their mission, and a trigger is added only when one is set.
  if (!IsHouseKind(o.Kind)) return text;
  const auto& h = static_cast<const THouseMapObject&>(o);
  text += " (" + TypeID(o) + "), " + HouseNames.Name(h.House);
  if (IsUnitKind(o.Kind)) text += ", " + MissionNames.Name(static_cast<const TUnit&>(o).Mission);
  if (!IsNoTrigger(h.Trigger)) text += ", trigger " + h.Trigger;
  return text;
}

int KindRank(int32_t kind) {
  // Kinds are single bits, and a kind's rank is its bit position, so a kind with value 4 ranks 2.
  // A value that is not one of the ten lowest bits ranks last, at 10.
  for (int i = 0; i < 10; ++i)
    if (kind == (1 << i)) return i;
  return 10;
}

}  // namespace

// --- select by description

bool Matches(const TMapObject& o, const TObjectQuery& q) {
  // A kind must be both asked for and selectable. Each set field also rules out kinds that lack
  // it, so a type never matches waypoints or cell triggers and a house never matches an overlay.
  if ((o.Kind & q.Kinds & SelectableKinds) == 0 || !IsSelectable(o)) return false;
  if (q.Type >= 0 && (o.Kind == TObjectKind::WayPoint || o.Kind == TObjectKind::CellTrigger || o.Type != q.Type))
    return false;
  if (q.House >= 0 && (!IsHouseKind(o.Kind) || static_cast<const THouseMapObject&>(o).House != q.House)) return false;
  if (q.Mission >= 0 && (!IsUnitKind(o.Kind) || static_cast<const TUnit&>(o).Mission != q.Mission)) return false;
  if (!q.Trigger.empty()) {
    const std::string* t = TriggerOf(o);
    // The stored name is compared as it is and the query's name after trimming, both without
    // letter case.
    if (!t || !SameText(*t, Trim(q.Trigger))) return false;
  }
  // Normalizing lets a block dragged in any direction work; Overlaps tests the object's footprint
  // rather than only its anchor cell.
  return !q.InRect || Overlaps(o, q.Rect.Normalized());
}

std::vector<TMapObject*> MatchingObjects(const TScenario& s, const TObjectQuery& q) {
  return Collect(s, q.Kinds, [&q](const TMapObject& o) { return Matches(o, q); });
}

// --- users

std::vector<TMapObject*> TriggerMapUsers(const TScenario& s, const std::string& name) {
  const std::string wanted = Trim(name);
  // An empty or "None" name returns nothing, so objects without a trigger are not listed as users.
  if (IsNoTrigger(wanted)) return {};
  return Collect(s, SelectableKinds, [&wanted](const TMapObject& o) {
    const std::string* t = TriggerOf(o);
    return t && SameText(*t, wanted);
  });
}

std::vector<TMapObject*> TeamMapUsers(const TScenario& s, const TTeamType& team) {
  // One flag per waypoint number marks those the team names. Numbers outside
  // 0..ScenarioWaypointCount-1, such as -1, are ignored by the lambda.
  std::vector<bool> waypoints(ScenarioWaypointCount, false);
  const auto name = [](int32_t n, std::vector<bool>& set) {
    if (n >= 0 && n < ScenarioWaypointCount) set[static_cast<size_t>(n)] = true;
  };
  name(team.Waypoint, waypoints);
  // Only orders whose argument is of the Waypoint kind contribute, and a negative order index is
  // skipped before TeamOrderTypes is asked.
  for (const TTeamOrder& order : team.Orders)
    if (order.Order >= 0 && TeamOrderTypes.Kind(order.Order) == TParameterKind::Waypoint) name(order.Argument, waypoints);
  // The triggers that refer to the team type, by upper-cased name.
  std::vector<std::string> triggers;
  // With an empty team name no trigger is collected, so triggers with empty team fields are not
  // taken as referring to it.
  if (!team.Name.empty()) {
    int32_t i = -1;
    while (const TIniObject* o = s.NextObject(TObjectKind::Trigger, i)) {
      const auto* t = static_cast<const TTrigger*>(o);
      for (const std::string* ref : {&t->Event1Team, &t->Event2Team, &t->Action1Team, &t->Action2Team})
        if (SameText(*ref, team.Name) && !t->Name.empty()) {
          // Names are upper-cased here and compared upper-cased below, which ignores letter case
          // in the search.
          triggers.push_back(UpperCase(t->Name));
          break;
        }
    }
  }
  return Collect(s, SelectableKinds, [&](const TMapObject& o) {
    // Waypoints match by number alone; every other object matches by a trigger that is in the list
    // built above.
    if (o.Kind == TObjectKind::WayPoint) return o.Type >= 0 && o.Type < ScenarioWaypointCount && waypoints[static_cast<size_t>(o.Type)];
    const std::string* t = TriggerOf(o);
    return t && !IsNoTrigger(*t) && std::find(triggers.begin(), triggers.end(), UpperCase(*t)) != triggers.end();
  });
}

// --- find

bool ParseCell(const std::string& text, int32_t& cell) {
  const std::string t = Trim(text);
  const size_t comma = t.find(',');
  // Without a comma the whole text must be a cell number, checked by IsCellText; with one, column
  // and row must each be in 0..ScenarioMapSize-1. Example with a map size of 128: "12, 34" gives
  // 34 * 128 + 12 = 4364.
  if (comma == std::string::npos) return IsCellText(t, cell);
  int32_t x = 0, y = 0;
  if (!NumberIn(t.substr(0, comma), 0, ScenarioMapSize - 1, x) || !NumberIn(Trim(t.substr(comma + 1)), 0, ScenarioMapSize - 1, y))
    return false;
  cell = y * ScenarioMapSize + x;
  return true;
}

std::string CellPosition(int32_t cell) {
  // The reverse of ParseCell: the column is the cell modulo ScenarioMapSize and the row is the
  // cell divided by it.
  return "(" + IntText(cell % ScenarioMapSize) + ", " + IntText(cell / ScenarioMapSize) + ")";
}

std::vector<TFindMatch> FindObjects(const TScenario& s, const TFindQuery& q) {
  const std::string text = Trim(q.Text);
  std::vector<TMapObject*> found;
  switch (q.By) {
    case TFindBy::Type:
      if (text.empty()) break;
      // Waypoints and cell triggers have no type table, so they are left out. The text may match
      // either the ID or the display name.
      found = Collect(s, SelectableKinds & ~(TObjectKind::WayPoint | TObjectKind::CellTrigger), [&text](const TMapObject& o) {
        return SameText(TypeID(o), text) || SameText(o.GetName(), text);
      });
      break;
    case TFindBy::House: {
      // An unknown house name gives a negative index and no matches.
      const int house = HouseNames.IndexByName(text);
      if (house < 0) break;
      found = Collect(s, SelectableKinds, [house](const TMapObject& o) {
        return IsHouseKind(o.Kind) && static_cast<const THouseMapObject&>(o).House == house;
      });
      break;
    }
    case TFindBy::Trigger: found = TriggerMapUsers(s, text); break;
    case TFindBy::TeamType: {
      int32_t i = -1;
      while (const TIniObject* o = s.NextObject(TObjectKind::TeamType, i)) {
        const auto* team = static_cast<const TTeamType*>(o);
        // The first team type with that name is used, and an empty text never matches.
        if (!text.empty() && SameText(team->Name, text)) {
          found = TeamMapUsers(s, *team);
          break;
        }
      }
      break;
    }
    case TFindBy::Waypoint: {
      int32_t n = 0;
      // Text that is not a number in 0..ScenarioWaypointCount-1 gives no matches.
      if (!NumberIn(text, 0, ScenarioWaypointCount - 1, n)) break;
      found = Collect(s, TObjectKind::WayPoint, [n](const TMapObject& o) { return o.Type == n; });
      break;
    }
    case TFindBy::Cell: {
      int32_t cell = 0;
      if (!ParseCell(text, cell)) break;
      // A one-cell rectangle lets Overlaps also find objects anchored elsewhere whose footprint
      // covers the cell.
      const TCellRect at{cell % ScenarioMapSize, cell / ScenarioMapSize, cell % ScenarioMapSize, cell / ScenarioMapSize};
      found = Collect(s, SelectableKinds, [&at](const TMapObject& o) { return Overlaps(o, at); });
      break;
    }
  }
  std::vector<TFindMatch> matches;
  matches.reserve(found.size());
  for (TMapObject* o : found) matches.push_back({o, o->Kind, o->Cell, Describe(*o)});
  // The sort goes by cell (row by row, since a cell is row * size + column), then kind rank, then
  // infantry sub-position, with other kinds counting as 0. Being stable, it keeps object order
  // among ties, so repeated runs give the same list.
  std::stable_sort(matches.begin(), matches.end(), [](const TFindMatch& a, const TFindMatch& b) {
    if (a.Cell != b.Cell) return a.Cell < b.Cell;
    if (a.Kind != b.Kind) return KindRank(a.Kind) < KindRank(b.Kind);
    const int32_t sa = a.Kind == TObjectKind::Infantry ? static_cast<const TInfantry*>(a.Object)->SubPosition : 0;
    const int32_t sb = b.Kind == TObjectKind::Infantry ? static_cast<const TInfantry*>(b.Object)->SubPosition : 0;
    return sa < sb;
  });
  return matches;
}

std::string MatchLine(const TFindMatch& match) {
  return KindName(match.Kind) + " " + CellPosition(match.Cell) + ": " + match.Description;
}

void TFindResults::Run(const TScenario& scenario, const TFindQuery& query) {
  query_ = query;
  matches_ = FindObjects(scenario, query);
  current_ = -1;
}

void TFindResults::Refresh(const TScenario& scenario) {
  // The current object's address is compared only: it may have left the scenario.
  const TMapObject* at = current_ >= 0 && current_ < Count() ? matches_[static_cast<size_t>(current_)].Object : nullptr;
  const int32_t index = current_;
  matches_ = FindObjects(scenario, query_);
  current_ = -1;
  for (int32_t i = 0; at && i < Count(); ++i)
    if (matches_[static_cast<size_t>(i)].Object == at) current_ = i;
  // When the followed object is gone, the position stays at its old index clamped to the new end,
  // so index 5 with 3 matches becomes 2. A position of -1 stays before the first match.
  if (current_ < 0 && index >= 0 && !matches_.empty()) current_ = std::min(index, Count() - 1);
}

bool TFindResults::Select(int32_t index) {
  if (index < 0 || index >= Count()) return false;
  current_ = index;
  return true;
}

const TFindMatch* TFindResults::Next() {
  if (matches_.empty()) return nullptr;
  // From -1 this gives the first match, and from the last match it wraps to 0.
  current_ = current_ + 1 >= Count() ? 0 : current_ + 1;
  return &matches_[static_cast<size_t>(current_)];
}

const TFindMatch* TFindResults::Previous() {
  if (matches_.empty()) return nullptr;
  // From -1 or 0 this wraps to the last match.
  current_ = current_ <= 0 ? Count() - 1 : current_ - 1;
  return &matches_[static_cast<size_t>(current_)];
}
