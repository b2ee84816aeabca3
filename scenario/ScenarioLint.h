#pragma once
// Scenario lint: the problems a scenario holds that loading does not report, found on the loaded
// model, and the messages loading showed, in one list of findings.
//
// Each finding has a severity, the scenario section it belongs to (as the file names it: "Trigs",
// "TeamTypes", "STRUCTURES", "Basic", ...), a text, and where there is one the object and the map
// cell it is about. The command-line tool prints them as "<severity>: <section>: <text>"; the
// editor's problems window lists them and goes to their place.
//
// The checks (LintScenario):
//   note     a trigger or team type that nothing else in the scenario refers to (the game starts
//            some on its own: a timed trigger, a team its AI builds)
//   note     a map larger than the older game versions take (the editor's own message text)
//   warning  a team type without members
//   warning  a map object that lies or reaches outside the map rectangle
//   warning  a structure whose footprint overlaps that of an earlier one
//   warning  a [Basic] Player house that no section of the scenario is named after
//   error    a trigger action or team type (its waypoint or an order) naming a waypoint that is not
//            placed or does not exist
//   error    a cell trigger, a structure, vehicle, ship or infantry soldier, a team type or a
//            trigger naming a trigger or team type the scenario does not have
// Footprints are those of the objects' pictures: without an image cache every object covers one cell.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Messages.h"

class TIniObject;
class TScenario;

using TLintSeverity = TSeverity;

struct TLintFinding {
  TLintSeverity Severity = TLintSeverity::Note;
  std::string Section;
  std::string Text;
  // Position within the section: a trigger's or team type's record index in the file as read (its
  // Number), a map object's place in map order (the order saving writes them in), 0 for a section
  // setting; -1 for what loading reported (that comes first in its section, in the order shown).
  int32_t Order = -1;
  // The map cell the finding is about, -1 for none.
  int32_t Cell = -1;
  // The object it is about (not owned; valid while the scenario is unchanged), or none.
  const TIniObject* Object = nullptr;
};

// "error", "warning" or "note".
std::string SeverityWord(TLintSeverity severity);
// "<severity>: <section>: <text>".
std::string FindingLine(const TLintFinding& finding);

// A message that loading a scenario gave, as a finding: its severity, text and section as loading
// reported them ("Scenario" for a message that names no section). Loading reports a record or pack
// it dropped or could not read, and a reference it could not resolve, as an error; a value it
// replaced by a default or a line it cut as a warning.
TLintFinding LoadFinding(const TLoadMessage& message);

// The checks above on a loaded scenario, in no particular order. Reads the scenario only.
std::vector<TLintFinding> LintScenario(const TScenario& scenario);

// Sorts by section (alphabetically, ignoring letter case), then by Order; findings that compare
// equal keep their order (a record with several findings: in the order of the checks above).
void SortFindings(std::vector<TLintFinding>& findings);

// Whether any finding is an error or a warning.
bool HasErrorsOrWarnings(const std::vector<TLintFinding>& findings);
