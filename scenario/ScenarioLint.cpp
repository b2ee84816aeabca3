/*
 * Finds the problems loading does not report in a loaded scenario and turns them into findings; it
 * also converts loading's messages into findings, sorts a list of them and tells whether any is
 * more than a note. TLint reads the scenario's object list once in Gather, splitting it into
 * triggers, team types and map objects, and records which waypoints are placed and which trigger
 * and team names exist, upper-cased. The checks then run over those lists in a fixed order.
 * CheckTriggers fills teamsReferred_, which CheckTeamTypes reads, so it must run first.
 */
#include "scenario/ScenarioLint.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>

#include "catalogue/AiVocabulary.h"
#include "core/TextUtil.h"
#include "scenario/HouseObjects.h"
#include "scenario/MapObjects.h"
#include "scenario/Scenario.h"
#include "scenario/TeamType.h"
#include "scenario/Trigger.h"

namespace {

const char* const TrigsSection = "Trigs";
const char* const TeamTypesSection = "TeamTypes";
const char* const CellTriggersSection = "CellTriggers";
const char* const MapSection = "Map";
const char* const BasicSection = "Basic";
// The section given to a loading message that names no section (LoadFinding).
const char* const NoSection = "Scenario";

// The map size the game versions before 2.0 take, and what the editor says before saving a larger one.
constexpr int32_t OldVersionsMapCells = 9216;
const char* const OldVersionsMapText = "Width * Height > 9216 - need V 2.0.";

// ------------------------------------------------------------------------------------------- checks

std::string CellText(int32_t x, int32_t y) { return "(" + IntText(x) + ", " + IntText(y) + ")"; }

// A name that is empty or the same text as NoTriggerName names no trigger, so it is neither
// counted as a reference nor checked for existence.
bool IsNoTrigger(const std::string& name) { return name.empty() || SameText(name, NoTriggerName); }

// Runs the checks over one scenario. Objects are gathered once, each with its position within its
// section (TLintFinding::Order).
class TLint {
public:
  // Only a reference is kept: the scenario must outlive the lint and stay unchanged while Run
  // works.
  explicit TLint(const TScenario& s) : s_(s) {}

  std::vector<TLintFinding> Run() {
    // Gather must come first: every check reads the lists and name sets it builds.
    Gather();
    CheckMapSize();
    CheckPlayerHouse();
    CheckMapObjects();
    CheckStructureOverlaps();
    CheckTriggers();
    // Reads teamsReferred_, which CheckTriggers filled just before; run earlier, it would report
    // every team type as unreferred.
    CheckTeamTypes();
    CheckCellTriggers();
    CheckHouseObjectTriggers();
    return std::move(findings_);
  }

private:
  // An object with the Order value its findings carry.
  template <class T>
  struct TItem {
    const T* object;
    int32_t order;
  };

  void Add(TLintSeverity severity, const std::string& section, const std::string& text, int32_t order,
           const TIniObject* object = nullptr, int32_t cell = -1) {
    TLintFinding f;
    f.Severity = severity;
    f.Section = section;
    f.Text = text;
    f.Order = order;
    f.Object = object;
    f.Cell = cell;
    findings_.push_back(std::move(f));
  }

  void Gather() {
    std::unordered_map<int32_t, int32_t> counts;
    int32_t index = -1;
    while (const TIniObject* o = s_.NextObject(TObjectKind::All, index)) {
      // The n-th object of its kind in list order gets n. For example, the third infantry soldier
      // met gets 2. Only map objects use this value.
      const int32_t order = counts[o->Kind]++;
      // Triggers and team types keep their record index in the file (new ones: the number they
      // were given); map objects go by their place on the map, the order saving writes them in.
      switch (o->Kind) {
        case TObjectKind::Trigger: {
          const auto* t = static_cast<const TTrigger*>(o);
          triggers_.push_back({t, t->Number});
          break;
        }
        case TObjectKind::TeamType: {
          const auto* t = static_cast<const TTeamType*>(o);
          teams_.push_back({t, t->Number});
          break;
        }
        default:
          // The cast keeps map objects; any other kind besides triggers and team types is not
          // checked.
          if (const auto* m = dynamic_cast<const TMapObject*>(o)) mapObjects_.push_back({m, order});
          break;
      }
    }
    // Upper-casing the names lets TriggerExists and TeamExists ignore letter case.
    for (const auto& t : triggers_) triggerNames_.insert(UpperCase(t.object->Name));
    for (const auto& t : teams_) teamNames_.insert(UpperCase(t.object->Name));
    placed_.fill(false);
    for (const auto& m : mapObjects_) {
      if (m.object->Kind != TObjectKind::WayPoint) continue;
      const int32_t number = m.object->Type;
      // A waypoint's number is its Type, and a negative Cell means it is not placed. Numbers
      // outside 0..99 are skipped so the index stays inside placed_.
      if (number >= 0 && number < ScenarioWaypointCount && m.object->Cell >= 0) placed_[static_cast<size_t>(number)] = true;
    }
  }

  bool TriggerExists(const std::string& name) const { return triggerNames_.count(UpperCase(name)) != 0; }
  bool TeamExists(const std::string& name) const { return teamNames_.count(UpperCase(name)) != 0; }

  // Empty when the waypoint is placed; otherwise what is wrong with it.
  std::string WaypointProblem(int32_t number) const {
    // For example, 100 gives "does not exist", and an unplaced 5 gives "is not placed".
    if (number < 0 || number >= ScenarioWaypointCount) return "does not exist";
    if (!placed_[static_cast<size_t>(number)]) return "is not placed";
    return std::string();
  }

  void CheckMapSize() {
    // The 64-bit product cannot overflow. A 96 x 96 map (9216) passes; 97 x 96 (9312) gets the
    // note.
    if (int64_t{s_.MapWidth} * s_.MapHeight > OldVersionsMapCells)
      Add(TLintSeverity::Note, MapSection, OldVersionsMapText, 0);
  }

  // The house the player plays ([Basic] Player) has its settings in a section of its name.
  void CheckPlayerHouse() {
    const TIniSection* basic = s_.Ini.SectionByName(BasicSection);
    const TIniRecord* player = basic ? basic->Find("Player") : nullptr;
    // No Player record, or a blank one, means there is nothing to check.
    if (!player || Trim(player->Value).empty()) return;
    const std::string house = Trim(player->Value);
    if (!s_.Ini.SectionByName(house))
      Add(TLintSeverity::Warning, BasicSection, "Player=" + house + ": no house section [" + house + "]", 0);
  }

  void CheckMapObjects() {
    const int32_t left = s_.MapX, top = s_.MapY;
    // Right and bottom are inclusive: MapX 1 with MapWidth 126 gives right 126.
    const int32_t right = s_.MapX + s_.MapWidth - 1, bottom = s_.MapY + s_.MapHeight - 1;
    for (const auto& [o, order] : mapObjects_) {
      if (o->Cell < 0) continue;  // an unplaced waypoint
      // The footprint runs from X to X + SpanX inclusive. With X 125, SpanX 2 and right 126, x2 is
      // 127: the object is not inside, and since X <= right it "reaches outside".
      const int32_t x2 = o->X + o->SpanX, y2 = o->Y + o->SpanY;
      const bool inside = o->X >= left && x2 <= right && o->Y >= top && y2 <= bottom;
      if (inside) continue;
      // Disjoint means no cell of the footprint lies in the rectangle.
      const bool disjoint = x2 < left || o->X > right || y2 < top || o->Y > bottom;
      Add(TLintSeverity::Warning, KindSection(o->Kind),
          Describe(*o) + (disjoint ? " lies outside the map rectangle" : " reaches outside the map rectangle"), order,
          o, o->Cell);
    }
  }

  // What a map object is called in a finding: its name and cell.
  static std::string Describe(const TMapObject& o) {
    switch (o.Kind) {
      case TObjectKind::WayPoint: return "waypoint " + IntText(o.Type) + " at " + CellText(o.X, o.Y);
      case TObjectKind::CellTrigger: return "cell trigger at " + CellText(o.X, o.Y);
      case TObjectKind::Base: return "base entry " + o.GetName() + " at " + CellText(o.X, o.Y);
      default: return o.GetName() + " at " + CellText(o.X, o.Y);
    }
  }

  // Each structure is compared with the ones before it: a cell keeps the first structure that
  // covers it, and a later one that covers the cell overlaps that one (each pair reported once).
  void CheckStructureOverlaps() {
    // The index into structures of the first structure covering each cell, -1 while none does.
    std::vector<int32_t> owner(static_cast<size_t>(ScenarioCellCount), -1);
    std::vector<const TItem<TMapObject>*> structures;
    for (const auto& m : mapObjects_)
      if (m.object->Kind == TObjectKind::Building && m.object->Cell >= 0) structures.push_back(&m);
    for (size_t i = 0; i < structures.size(); ++i) {
      const TMapObject& b = *structures[i]->object;
      std::vector<int32_t> met;
      // The bounds are clamped to the 128 x 128 grid so a footprint off the map never indexes
      // outside owner.
      for (int32_t y = std::max(b.Y, 0); y <= std::min(b.Y + b.SpanY, ScenarioMapSize - 1); ++y) {
        for (int32_t x = std::max(b.X, 0); x <= std::min(b.X + b.SpanX, ScenarioMapSize - 1); ++x) {
          int32_t& first = owner[static_cast<size_t>(y * ScenarioMapSize + x)];
          if (first < 0) {
            first = static_cast<int32_t>(i);
          } else if (std::find(met.begin(), met.end(), first) == met.end()) {
            // A cell keeps its first owner, so a third structure on a shared cell is reported
            // against the first only.
            met.push_back(first);
          }
        }
      }
      // Sorting lists the earlier structures in their own order. For example, structure 2 touching
      // cells of 1 and 0 reports 0 first, then 1.
      std::sort(met.begin(), met.end());
      for (const int32_t earlier : met) {
        const TMapObject& a = *structures[static_cast<size_t>(earlier)]->object;
        Add(TLintSeverity::Warning, KindSection(TObjectKind::Building),
            Describe(b) + " overlaps " + Describe(a), structures[i]->order, &b, b.Cell);
      }
    }
  }

  void CheckTriggers() {
    // Who refers to a trigger: another trigger's actions, team types, cell triggers and the objects
    // on the map.
    std::unordered_map<std::string, int32_t> referred;  // upper-cased name -> number of referrers
    // Counts referrers per upper-cased trigger name; a no-trigger name is not counted.
    const auto refer = [&referred](const std::string& name) {
      if (!IsNoTrigger(name)) ++referred[UpperCase(name)];
    };
    for (const auto& t : teams_) refer(t.object->TriggerName);
    for (const auto& m : mapObjects_) {
      if (m.object->Kind == TObjectKind::CellTrigger) refer(static_cast<const TCellTrigger*>(m.object)->TriggerName);
      else if (const auto* h = dynamic_cast<const THouseMapObject*>(m.object); h && h->Kind != TObjectKind::Base)
        refer(h->Trigger);
    }
    std::unordered_map<std::string, int32_t> teamsReferred;
    for (const auto& [t, order] : triggers_) {
      const std::string self = UpperCase(t->Name);
      for (const std::string* name : {&t->Action1Trigger, &t->Action2Trigger})
        if (!name->empty() && UpperCase(*name) != self) refer(*name);
      for (const std::string* name : {&t->Event1Team, &t->Event2Team, &t->Action1Team, &t->Action2Team})
        if (!name->empty()) ++teamsReferred[UpperCase(*name)];
    }

    for (const auto& [t, order] : triggers_) {
      const std::string who = "trigger " + t->Name;
      if (referred.count(UpperCase(t->Name)) == 0) Add(TLintSeverity::Note, TrigsSection, who + ": nothing refers to it", order, t);
      // Waypoints named by the actions; the second action counts only when the trigger has one.
      struct TAction {
        int32_t number, typePos, valuePos;
      };
      for (const TAction a : {TAction{1, TTrigger::Action1TypePos, TTrigger::Action1ValuePos},
                              TAction{2, TTrigger::Action2TypePos, TTrigger::Action2ValuePos}}) {
        // The second action is checked only when the value at ActionCountPos is 1.
        if (a.number == 2 && t->Value(TTrigger::ActionCountPos) != 1) continue;
        const int32_t type = t->Value(a.typePos);
        // Only action types whose parameter is a waypoint are checked.
        if (ActionTypes.Kind(type) != TParameterKind::Waypoint) continue;
        const std::string problem = WaypointProblem(t->Value(a.valuePos));
        if (!problem.empty())
          Add(TLintSeverity::Error, TrigsSection,
              who + ": action " + IntText(a.number) + " (" + ActionTypes.Name(type) + ") names waypoint " +
                  IntText(t->Value(a.valuePos)) + ", which " + problem,
              order, t);
      }
      struct TReference {
        const std::string* name;
        const char* what;
        bool team;
      };
      const TReference references[] = {
          {&t->Event1Team, "team %s for event 1", true},       {&t->Event2Team, "team %s for event 2", true},
          {&t->Action1Team, "team %s for action 1", true},     {&t->Action2Team, "team %s for action 2", true},
          {&t->Action1Trigger, "trigger %s for action 1", false}, {&t->Action2Trigger, "trigger %s for action 2", false},
      };
      for (const TReference& r : references) {
        if (r.name->empty() || (r.team ? TeamExists(*r.name) : TriggerExists(*r.name))) continue;
        std::string what = r.what;
        // The first %s takes the name: "team %s for event 1" with ATK1 gives "team ATK1 for event
        // 1".
        what.replace(what.find("%s"), 2, *r.name);
        Add(TLintSeverity::Error, TrigsSection, who + ": " + what + " does not exist", order, t);
      }
    }
    // Kept for CheckTeamTypes, which runs next.
    teamsReferred_ = std::move(teamsReferred);
  }

  void CheckTeamTypes() {
    for (const auto& [t, order] : teams_) {
      const std::string who = "team type " + t->Name;
      if (teamsReferred_.count(UpperCase(t->Name)) == 0)
        Add(TLintSeverity::Note, TeamTypesSection, who + ": nothing refers to it", order, t);
      // all_of is true on an empty Members list as well, so a team type with no member entries
      // gets the warning too.
      if (std::all_of(t->Members.begin(), t->Members.end(), [](int32_t count) { return count <= 0; }))
        Add(TLintSeverity::Warning, TeamTypesSection, who + " has no members", order, t);
      // -1 means the team type names no waypoint.
      if (t->Waypoint != -1) {
        const std::string problem = WaypointProblem(t->Waypoint);
        if (!problem.empty())
          Add(TLintSeverity::Error, TeamTypesSection, who + ": its waypoint " + IntText(t->Waypoint) + " " + problem, order, t);
      }
      // Entries with a negative Order are skipped without counting. With orders (-1), A, B, A is
      // reported as order 1 and B as order 2.
      int32_t slot = 0;
      for (const TTeamOrder& o : t->Orders) {
        if (o.Order < 0) continue;
        ++slot;
        if (TeamOrderTypes.Kind(o.Order) != TParameterKind::Waypoint) continue;
        const std::string problem = WaypointProblem(o.Argument);
        if (!problem.empty())
          Add(TLintSeverity::Error, TeamTypesSection,
              who + ": order " + IntText(slot) + " (" + TeamOrderTypes.Name(o.Order) + ") names waypoint " +
                  IntText(o.Argument) + ", which " + problem,
              order, t);
      }
      // An empty TriggerName means none.
      if (!t->TriggerName.empty() && !TriggerExists(t->TriggerName))
        Add(TLintSeverity::Error, TeamTypesSection, who + ": trigger " + t->TriggerName + " does not exist", order, t);
    }
  }

  void CheckCellTriggers() {
    for (const auto& [m, order] : mapObjects_) {
      if (m->Kind != TObjectKind::CellTrigger) continue;
      const auto* c = static_cast<const TCellTrigger*>(m);
      // Every cell trigger must name a trigger the scenario has.
      if (!TriggerExists(c->TriggerName))
        Add(TLintSeverity::Error, CellTriggersSection,
            Describe(*c) + ": trigger " + c->TriggerName + " does not exist", order, c, c->Cell);
    }
  }

  void CheckHouseObjectTriggers() {
    for (const auto& [m, order] : mapObjects_) {
      const auto* h = dynamic_cast<const THouseMapObject*>(m);
      // Base entries and names that mean no trigger are skipped.
      if (!h || h->Kind == TObjectKind::Base || IsNoTrigger(h->Trigger) || TriggerExists(h->Trigger)) continue;
      Add(TLintSeverity::Error, KindSection(h->Kind), Describe(*h) + ": trigger " + h->Trigger + " does not exist",
          order, h, h->Cell);
    }
  }

  const TScenario& s_;
  std::vector<TItem<TTrigger>> triggers_;
  std::vector<TItem<TTeamType>> teams_;
  std::vector<TItem<TMapObject>> mapObjects_;
  std::unordered_set<std::string> triggerNames_, teamNames_;
  std::unordered_map<std::string, int32_t> teamsReferred_;
  std::array<bool, ScenarioWaypointCount> placed_{};
  std::vector<TLintFinding> findings_;
};

}  // namespace

std::string SeverityWord(TLintSeverity severity) {
  switch (severity) {
    case TLintSeverity::Error: return "error";
    case TLintSeverity::Warning: return "warning";
    // Note breaks out of the switch, so it and any value outside the enum give "note".
    case TLintSeverity::Note: break;
  }
  return "note";
}

std::string FindingLine(const TLintFinding& finding) {
  return SeverityWord(finding.Severity) + ": " + finding.Section + ": " + finding.Text;
}

// Order stays -1, so the finding sorts before every check finding of its section. It has no
// Object, and Cell stays -1.
TLintFinding LoadFinding(const TLoadMessage& message) {
  TLintFinding f;
  f.Severity = message.Severity;
  f.Section = message.Section.empty() ? std::string(NoSection) : message.Section;
  f.Text = message.Text;
  return f;
}

std::vector<TLintFinding> LintScenario(const TScenario& scenario) { return TLint(scenario).Run(); }

// Indices and upper-cased sections are sorted instead of the findings, and each finding is moved
// into place once afterwards.
void SortFindings(std::vector<TLintFinding>& findings) {
  struct TKey {
    std::string section;  // upper-cased
    size_t index;
  };
  std::vector<TKey> keys;
  keys.reserve(findings.size());
  for (size_t i = 0; i < findings.size(); ++i) keys.push_back({UpperCase(findings[i].Section), i});
  std::stable_sort(keys.begin(), keys.end(), [&findings](const TKey& a, const TKey& b) {
    if (a.section != b.section) return a.section < b.section;
    const TLintFinding& fa = findings[a.index];
    const TLintFinding& fb = findings[b.index];
    // Sections that differ only in case are ordered by their exact text, so different spellings
    // stay apart. stable_sort keeps equal findings in their incoming order.
    if (fa.Section != fb.Section) return fa.Section < fb.Section;
    return fa.Order < fb.Order;
  });
  std::vector<TLintFinding> sorted;
  sorted.reserve(findings.size());
  for (const TKey& k : keys) sorted.push_back(std::move(findings[k.index]));
  findings = std::move(sorted);
}

bool HasErrorsOrWarnings(const std::vector<TLintFinding>& findings) {
  // Any finding that is not a note counts.
  return std::any_of(findings.begin(), findings.end(),
                     [](const TLintFinding& f) { return f.Severity != TLintSeverity::Note; });
}
