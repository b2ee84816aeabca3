#pragma once
// Finding map objects: select by description (kind, type, house, trigger, mission, area), the map
// objects that use a trigger or team type, and Find (by type, house, trigger or team type name,
// waypoint number or cell) with its list of matches and next/previous. Reads the scenario only.

#include <cstdint>
#include <string>
#include <vector>

#include "edit/Selection.h"

class TMapObject;
class TScenario;
class TTeamType;

// --- select by description

// A description of objects; every field that is set must hold. Kinds outside the selectable ones
// and objects without the field asked for (a mission asked of a structure) never match. Hidden
// layers do not matter: the kinds are the ones asked for.
struct TObjectQuery {
  int32_t Kinds = SelectableKinds;
  int32_t Type = -1;      // the type's index in its kind's table (meant with one kind); -1 any
  int32_t House = -1;     // structures, units, ships, infantry; -1 any
  std::string Trigger;    // structures, units, ships, infantry and cell triggers, letter case
                          // ignored ("None" finds the objects without one); empty: any
  int32_t Mission = -1;   // units, ships, infantry; -1 any
  bool InRect = false;    // only objects whose footprint overlaps Rect (the block)
  TCellRect Rect;
};
bool Matches(const TMapObject& object, const TObjectQuery& query);
// The placed objects that match, in object order.
std::vector<TMapObject*> MatchingObjects(const TScenario& scenario, const TObjectQuery& query);

// --- users

// The map objects that use a trigger: structures, units, ships and infantry whose trigger, and cell
// triggers whose name, is `name` (letter case ignored); none for an empty name or "None".
std::vector<TMapObject*> TriggerMapUsers(const TScenario& scenario, const std::string& name);
// The map objects that use a team type: the waypoints it names (its own and its orders'), and the
// objects and cell triggers whose trigger refers to the team type by an event or an action.
std::vector<TMapObject*> TeamMapUsers(const TScenario& scenario, const TTeamType& team);

// --- find

enum class TFindBy { Type, House, Trigger, TeamType, Waypoint, Cell };

// Type: a type's ID or display name ("HARV", "Ore Truck"); House: a house name; Trigger and TeamType:
// a name; Waypoint: a number 0..99; Cell: a cell number or "column,row". Letter case and blanks
// around the text are ignored.
struct TFindQuery {
  TFindBy By = TFindBy::Type;
  std::string Text;
};

struct TFindMatch {
  TMapObject* Object = nullptr;  // valid while the scenario holds it (see TFindResults::Refresh)
  int32_t Kind = 0;
  int32_t Cell = 0;
  std::string Description;  // "Ore Truck (GoodGuy, trigger att1)", "waypoint 3", ...
};

// A cell from "column,row" (blanks allowed) or a cell number; false when the text is neither or the
// cell is off the map.
bool ParseCell(const std::string& text, int32_t& cell);
// "(x, y)".
std::string CellPosition(int32_t cell);
// The placed objects that match, ordered by cell (row by row), then kind, sub-position and object
// order, so that the same scenario gives the same list.
std::vector<TFindMatch> FindObjects(const TScenario& scenario, const TFindQuery& query);
// A match's line in the results list: kind, position and description.
std::string MatchLine(const TFindMatch& match);

// The results of a find and a position in them, for the results window and the next and previous
// keys. Next and Previous wrap around; with no matches they do nothing.
class TFindResults {
public:
  // Runs the query; the position is before the first match.
  void Run(const TScenario& scenario, const TFindQuery& query);
  // Runs the query again after the scenario changed; the position stays on the same object when it
  // is still a match, otherwise at the same index (clamped).
  void Refresh(const TScenario& scenario);

  const TFindQuery& Query() const { return query_; }
  const std::vector<TFindMatch>& Matches() const { return matches_; }
  int32_t Count() const { return static_cast<int32_t>(matches_.size()); }
  // The current match's index, -1 before the first.
  int32_t Current() const { return current_; }
  // Makes a match current (a double click in the list); false for an index outside the list.
  bool Select(int32_t index);
  // The next and previous match, made current; null when there are none.
  const TFindMatch* Next();
  const TFindMatch* Previous();

private:
  TFindQuery query_;
  std::vector<TFindMatch> matches_;
  int32_t current_ = -1;
};
