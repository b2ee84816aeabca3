#pragma once
// What changed between two versions of a scenario, section by section, with records matched by what
// they are rather than by their place or number in the file:
//   triggers and team types   by name; a trigger or team type that is gone under one name and new
//                             under another is a rename when everything that referred to it refers
//                             to the new name, or when nothing but the name changed
//   map objects               by section, cell, type and house (waypoints by number, cell triggers
//                             by cell); the remaining fields are compared
//   [Base] entries            by cell and type; a changed build order is one change
//   other sections            (settings, houses, briefing ...) record by record, by key
//   the ground ([MapPack])    the number of cells whose template or icon differs, and their box
// Record order, record numbers and the numbers that stand for references in the file play no part,
// so two saves of one scenario whose records moved compare equal. Names refer ignoring ASCII
// letter case, as everywhere in a scenario. Texts are the scenario's own (Latin-1).

#include <cstdint>
#include <string>
#include <vector>

class TScenario;

namespace logic {

enum class TChange { Added, Removed, Changed, Renamed };

struct TDiffEntry {
  // The section as the file names it: "Trigs", "UNITS", "Basic", "MapPack", a house's name ...
  std::string Section;
  TChange Change = TChange::Changed;
  // What: "attack", "USSR 3TNK at (88, 78)", "Name=Dry Crossing", "attack: action 1: old -> new".
  std::string Text;
  // The map cells it is about (both places of a moved object); none for the rest.
  std::vector<int32_t> Cells;
};

struct TScenarioDiff {
  // Section by section: the settings sections in the order of the first file (then the second's
  // new ones), [Base] Player, the ground, the map object sections, Trigs, TeamTypes. Within a
  // section: renames, additions, removals, changes, each in the order of the records' keys.
  std::vector<TDiffEntry> Entries;
  // The cells whose ground (template or icon) differs, in cell order.
  std::vector<int32_t> GroundCells;

  bool Equal() const { return Entries.empty(); }
  // The ground's cells and those of every entry, in cell order, each once.
  std::vector<int32_t> ChangedCells() const;
};

// What changed from `before` to `after` (both loaded; neither is changed).
TScenarioDiff DiffScenarios(const TScenario& before, const TScenario& after);

// "added", "removed", "changed" or "renamed".
std::string ChangeWord(TChange change);
// "<section>: <change>: <text>".
std::string DiffLine(const TDiffEntry& entry);

}  // namespace logic
