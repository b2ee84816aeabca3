/*
 * Compares two loaded scenarios and lists their differences as entries grouped by section, with
 * the changed ground cells kept apart. TDiff gathers each side's triggers, team types and placed
 * map objects, then finds renamed triggers and team types first, because every later comparison
 * reads the first file's references through those renames. It then compares the sections the model
 * does not take over, the player house, the ground, each map object section in file order, the
 * base build order, and finally the triggers and team types. Each section becomes TRecords with a
 * key, names and fields. Compare sorts both sides by key, and MatchGroup cancels equal records,
 * pairs the rest as per-field changes and reports what is left over as added or removed.
 */
#include "logic/ScenarioDiff.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "catalogue/AiVocabulary.h"
#include "catalogue/MapObjectTypes.h"
#include "core/TextUtil.h"
#include "edit/AiTexts.h"
#include "logic/TriggerCarriers.h"
#include "ini/Ini.h"
#include "scenario/HouseObjects.h"
#include "scenario/MapObjects.h"
#include "scenario/Scenario.h"
#include "scenario/TeamType.h"
#include "scenario/Trigger.h"

namespace logic {

// The set merges the ground cells with every entry's cells, so the result is ascending and holds
// each cell once.
std::vector<int32_t> TScenarioDiff::ChangedCells() const {
  std::set<int32_t> cells(GroundCells.begin(), GroundCells.end());
  for (const TDiffEntry& e : Entries) cells.insert(e.Cells.begin(), e.Cells.end());
  return std::vector<int32_t>(cells.begin(), cells.end());
}

// Changed falls through to the final return, which also covers any value outside the four
// enumerators.
std::string ChangeWord(TChange change) {
  switch (change) {
    case TChange::Added: return "added";
    case TChange::Removed: return "removed";
    case TChange::Renamed: return "renamed";
    case TChange::Changed: break;
  }
  return "changed";
}

// For example, a trigger rename gives "Trigs: renamed: OLD -> NEW".
std::string DiffLine(const TDiffEntry& entry) { return entry.Section + ": " + ChangeWord(entry.Change) + ": " + entry.Text; }

namespace {

const char* const Arrow = " -> ";
const char* const MapPackSection = "MapPack";
const char* const BaseSection = "Base";
const char* const TrigsSection = "Trigs";
const char* const TeamTypesSection = "TeamTypes";
const char* const NoneText = "(none)";

// The map object sections in file order, by kind.
constexpr int32_t MapKinds[] = {TObjectKind::Overlay,  TObjectKind::Smudge, TObjectKind::Terrain,
                                TObjectKind::Base,     TObjectKind::Building, TObjectKind::Unit,
                                TObjectKind::Vessel,   TObjectKind::Infantry, TObjectKind::WayPoint,
                                TObjectKind::CellTrigger};

// A cell is y * ScenarioMapSize + x, so with a width W the cell 2W+5 prints as "(5, 2)".
std::string CellText(int32_t cell) {
  return "(" + IntText(cell % ScenarioMapSize) + ", " + IntText(cell / ScenarioMapSize) + ")";
}

// Upper-cased old name -> new name, for the triggers and the team types that were renamed.
using TRenames = std::unordered_map<std::string, std::string>;

// The lookup upper-cases the name, so any spelling of a renamed name finds its new name; names
// that were not renamed come back unchanged.
std::string Renamed(const TRenames& renames, const std::string& name) {
  const auto found = renames.find(UpperCase(name));
  return found == renames.end() ? name : found->second;
}

// One compared value of a record. A name that refers to something compares ignoring letter case,
// as it is called after the renames; a change line shows it as the file has it.
struct TField {
  std::string Name;  // empty for a record that is one value (a setting)
  std::string Value;
  bool Reference = false;
  std::string Shown;  // when it differs from Value

  // An empty Shown means "same as Value", so only a non-empty Shown replaces the value in a change
  // line.
  const std::string& Text() const { return Shown.empty() ? Value : Shown; }
};

// Only a's Reference flag decides: a reference compares with SameText, anything else byte for
// byte.
bool SameValue(const TField& a, const TField& b) {
  return a.Reference ? SameText(a.Value, b.Value) : a.Value == b.Value;
}

// A record as the diff sees it: what it is matched by, how it is named, what is compared.
struct TRecord {
  std::string Key;    // records of one key are matched; the output follows the keys' order
  std::string Text;   // its name in a change line
  std::string Whole;  // its name in an added or removed line
  // Positional: two records compare field by field in this order, so both sides of a section must
  // build their fields in the same order.
  std::vector<TField> Fields;
  // The map cells an entry for this record reports; empty for settings, triggers and team types.
  std::vector<int32_t> Cells;
};

// Records with different field counts never match; otherwise every field must be equal in position
// order.
bool SameFields(const TRecord& a, const TRecord& b) {
  if (a.Fields.size() != b.Fields.size()) return false;
  for (size_t i = 0; i < a.Fields.size(); ++i)
    if (!SameValue(a.Fields[i], b.Fields[i])) return false;
  return true;
}

// Holds both scenarios, each side's gathered objects, the two rename tables and the result being
// built; Run moves the result out, so each TDiff serves a single Run.
class TDiff {
public:
  TDiff(const TScenario& a, const TScenario& b) : a_(a), b_(b) {}

  // Rename entries are inserted just before their own section's comparison, so they appear next to
  // that section's other lines.
  TScenarioDiff Run() {
    Gather(a_, before_);
    Gather(b_, after_);
    // Renames first: the other records' references are compared through them.
    std::vector<TDiffEntry> triggerRenames = FindRenames(TrigsSection, before_.triggers, after_.triggers, triggerRenames_, TriggerReferrers);
    std::vector<TDiffEntry> teamRenames = FindRenames(TeamTypesSection, before_.teams, after_.teams, teamRenames_, TeamReferrers);
    Settings();
    Player();
    Ground();
    for (const int32_t kind : MapKinds) MapObjects(kind);
    BaseOrder();
    diff_.Entries.insert(diff_.Entries.end(), triggerRenames.begin(), triggerRenames.end());
    Compare(TrigsSection, TriggerRecords(before_, true), TriggerRecords(after_, false));
    diff_.Entries.insert(diff_.Entries.end(), teamRenames.begin(), teamRenames.end());
    Compare(TeamTypesSection, TeamRecords(before_, true), TeamRecords(after_, false));
    // diff_ is moved out here, which leaves this object spent.
    return std::move(diff_);
  }

private:
  struct TSide {
    std::vector<const TTrigger*> triggers;
    std::vector<const TTeamType*> teams;
    std::map<int32_t, std::vector<const TMapObject*>> objects;  // by kind, in list order
  };

  // Walks every object from index -1; only map objects with a cell of 0 or more are kept, and each
  // list keeps the scenario's order.
  static void Gather(const TScenario& s, TSide& side) {
    int32_t i = -1;
    while (const TIniObject* o = s.NextObject(TObjectKind::All, i)) {
      if (o->Kind == TObjectKind::Trigger) side.triggers.push_back(static_cast<const TTrigger*>(o));
      else if (o->Kind == TObjectKind::TeamType) side.teams.push_back(static_cast<const TTeamType*>(o));
      else if (const auto* m = dynamic_cast<const TMapObject*>(o); m && m->Cell >= 0) side.objects[o->Kind].push_back(m);
    }
  }

  void Add(const std::string& section, TChange change, const std::string& text, std::vector<int32_t> cells = {}) {
    diff_.Entries.push_back({section, change, text, std::move(cells)});
  }

  // ---------------------------------------------------------------------------------- the matching

  // Matches the records of one section by key and adds its changes: additions, removals, changes.
  void Compare(const std::string& section, std::vector<TRecord> before, std::vector<TRecord> after) {
    // The sort is stable so records with equal keys keep their list order, which MatchGroup pairs
    // by.
    const auto byKey = [](const TRecord& x, const TRecord& y) { return x.Key < y.Key; };
    std::stable_sort(before.begin(), before.end(), byKey);
    std::stable_sort(after.begin(), after.end(), byKey);
    std::vector<const TRecord*> added, removed;
    std::vector<std::pair<const TRecord*, const TRecord*>> changed;
    // A merge walk over the two sorted lists: each step takes the smallest key, from both sides
    // when they share it. Before A,B,B and after B,C gives group A (before only), then B (two
    // before, one after), then C (after only).
    size_t i = 0, j = 0;
    while (i < before.size() || j < after.size()) {
      // A side is taken when it still has records and its key is not greater than the other
      // side's, so equal keys take both sides.
      const bool takeBefore = j == after.size() || (i < before.size() && before[i].Key <= after[j].Key);
      const bool takeAfter = i == before.size() || (j < after.size() && after[j].Key <= before[i].Key);
      const std::string& key = takeBefore ? before[i].Key : after[j].Key;
      // i2 and j2 end past the records with this key; a side not taken keeps i2 == i (or j2 == j),
      // giving an empty range.
      size_t i2 = i, j2 = j;
      while (takeBefore && i2 < before.size() && before[i2].Key == key) ++i2;
      while (takeAfter && j2 < after.size() && after[j2].Key == key) ++j2;
      MatchGroup(before, i, i2, after, j, j2, added, removed, changed);
      i = i2;
      j = j2;
    }
    // Additions come first, then removals, then changes, each in key order.
    for (const TRecord* r : added) Add(section, TChange::Added, r->Whole, r->Cells);
    for (const TRecord* r : removed) Add(section, TChange::Removed, r->Whole, r->Cells);
    for (const auto& [x, y] : changed) {
      // A change reports the cells of both records, the first file's first and without duplicates,
      // so a moved object marks both places.
      std::vector<int32_t> cells = x->Cells;
      for (const int32_t c : y->Cells)
        if (std::find(cells.begin(), cells.end(), c) == cells.end()) cells.push_back(c);
      // One line per differing field, for example "NAME: owner: X -> Y"; a one-value setting has
      // no field name and shows only the record's text.
      for (size_t f = 0; f < x->Fields.size() && f < y->Fields.size(); ++f) {
        if (SameValue(x->Fields[f], y->Fields[f])) continue;
        // x->Text is the first file's record, whose name has already gone through the renames, so
        // it reads as the new name.
        const std::string what = x->Fields[f].Name.empty() ? x->Text : x->Text + ": " + x->Fields[f].Name;
        Add(section, TChange::Changed, what + ": " + Shown(x->Fields[f].Text()) + Arrow + Shown(y->Fields[f].Text()), cells);
      }
    }
  }

  // An empty value reads as "(none)" so that a cleared field is still visible in the line.
  static std::string Shown(const std::string& value) { return value.empty() ? NoneText : value; }

  // Records of one key: equal ones cancel out, the others pair up in order as changes, and what is
  // left over was added or removed.
  static void MatchGroup(const std::vector<TRecord>& before, size_t i0, size_t i1, const std::vector<TRecord>& after,
                         size_t j0, size_t j1, std::vector<const TRecord*>& added, std::vector<const TRecord*>& removed,
                         std::vector<std::pair<const TRecord*, const TRecord*>>& changed) {
    // First pass: each before record takes the first unused after record with equal fields, and
    // both drop out. Before [p, q] and after [q, r] cancel q, then pair p with r as a change.
    std::vector<bool> used(j1 - j0, false);
    std::vector<const TRecord*> left;
    for (size_t i = i0; i < i1; ++i) {
      bool matched = false;
      for (size_t j = j0; j < j1 && !matched; ++j)
        if (!used[j - j0] && SameFields(before[i], after[j])) matched = used[j - j0] = true;
      if (!matched) left.push_back(&before[i]);
    }
    size_t k = 0;
    for (size_t j = j0; j < j1; ++j) {
      if (used[j - j0]) continue;
      // Leftover after records pair with leftover before records in order; any surplus after
      // records were added.
      if (k < left.size()) changed.emplace_back(left[k++], &after[j]);
      else added.push_back(&after[j]);
    }
    // Before records still without a partner were removed.
    for (; k < left.size(); ++k) removed.push_back(left[k]);
  }

  // ------------------------------------------------------------------------- settings and the ground

  static bool IsModelSection(const std::string& bracketed) {
    // Built once on first use; it holds the bracketed, upper-cased names of the sections the model
    // reads, so the lookup ignores letter case.
    static const std::set<std::string> names = [] {
      std::set<std::string> n = {"[MAPPACK]", "[DIGEST]"};
      for (const int32_t kind : MapKinds) n.insert("[" + UpperCase(KindSection(kind)) + "]");
      n.insert("[TRIGS]");
      n.insert("[TEAMTYPES]");
      return n;
    }();
    return names.count(UpperCase(bracketed)) != 0;
  }

  // Strips the first and last characters (the brackets); a name shorter than two characters is
  // returned as it is.
  static std::string Bare(const std::string& bracketed) {
    return bracketed.size() >= 2 ? bracketed.substr(1, bracketed.size() - 2) : bracketed;
  }

  // Each record is keyed by its upper-cased name and has one unnamed field, its value. A missing
  // section gives no records, so a section present in only one file comes out as all additions or
  // all removals.
  static std::vector<TRecord> SectionRecords(const TIniSection* section) {
    std::vector<TRecord> records;
    if (!section) return records;
    for (int32_t i = 0; i < section->Records.Count(); ++i) {
      const TIniRecord* r = section->Records.Record(i);
      records.push_back({UpperCase(r->Name), r->Name, r->Name + "=" + r->Value, {{"", r->Value}}, {}});
    }
    return records;
  }

  // The sections the model does not take over, record by record.
  void Settings() {
    // Section names from both files, taken once each regardless of case and kept as first spelled:
    // the first file's in its order, then those only in the second.
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const TScenario* s : {&a_, &b_})
      for (int32_t i = 0; i < s->Ini.Sections.Count(); ++i) {
        const std::string& name = s->Ini.Section(i)->Name;
        if (!IsModelSection(name) && seen.insert(UpperCase(name)).second) names.push_back(name);
      }
    for (const std::string& name : names)
      Compare(Bare(name), SectionRecords(a_.Ini.SectionByName(Bare(name))), SectionRecords(b_.Ini.SectionByName(Bare(name))));
  }

  // [Base] Player lives in the model once loaded.
  void Player() {
    // Reported only when the house index differs; the names come from HouseNames.
    if (a_.Player != b_.Player)
      Add(BaseSection, TChange::Changed, "Player: " + HouseNames.Name(a_.Player) + Arrow + HouseNames.Name(b_.Player));
  }

  // A cell counts as changed when its template or its icon differs; the loop also tracks the
  // bounding box of the changed cells.
  void Ground() {
    int32_t left = ScenarioMapSize, top = ScenarioMapSize, right = -1, bottom = -1;
    for (int32_t cell = 0; cell < ScenarioCellCount; ++cell) {
      const auto c = static_cast<size_t>(cell);
      if (a_.Templates[c] == b_.Templates[c] && a_.Icons[c] == b_.Icons[c]) continue;
      diff_.GroundCells.push_back(cell);
      const int32_t x = cell % ScenarioMapSize, y = cell / ScenarioMapSize;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
    const size_t n = diff_.GroundCells.size();
    // No entry when the ground is unchanged. Changed cells at (3, 4) and (10, 2) give "2 cells in
    // (3, 2)-(10, 4)".
    if (n == 0) return;
    Add(MapPackSection, TChange::Changed,
        IntText(static_cast<int64_t>(n)) + (n == 1 ? " cell" : " cells") + " in (" + IntText(left) + ", " + IntText(top) +
            ")-(" + IntText(right) + ", " + IntText(bottom) + ")");
  }

  // ------------------------------------------------------------------------------------ map objects

  TField TriggerField(const std::string& name, bool before) const {
    // When NamesTrigger rejects the name, every such value becomes NoTriggerName, so different
    // spellings of "no trigger" compare equal; the line still shows the name as written.
    if (!NamesTrigger(name)) return {"trigger", NoTriggerName, true, name};
    return {"trigger", before ? Renamed(triggerRenames_, name) : name, true, name};
  }

  // Base entries share the building table; kinds without a table here (overlay, waypoint and the
  // rest) use the object's own name.
  static std::string TypeId(const TMapObject& o) {
    switch (o.Kind) {
      case TObjectKind::Smudge: return SmudgeTypes.ID(o.Type);
      case TObjectKind::Terrain: return TerrainTypes.ID(o.Type);
      case TObjectKind::Base:
      case TObjectKind::Building: return BuildingTypes.ID(o.Type);
      case TObjectKind::Unit: return UnitTypes.ID(o.Type);
      case TObjectKind::Vessel: return VesselTypes.ID(o.Type);
      case TObjectKind::Infantry: return InfantryTypes.ID(o.Type);
      default: return o.GetName();
    }
  }

  // Keys decide what matches: a waypoint by its number, so moving it changes its cell field; a
  // cell trigger by its cell; any other object by cell, type id and house.
  TRecord MapRecord(const TMapObject& o, bool before) const {
    TRecord r;
    r.Cells = {o.Cell};
    const std::string at = " at " + CellText(o.Cell);
    switch (o.Kind) {
      case TObjectKind::WayPoint:
        // Zero padding makes string order follow numeric order: 7 becomes "007" and sorts before
        // "012".
        r.Key = ZeroPadded(o.Type, 3);
        r.Text = "waypoint " + IntText(o.Type);
        r.Whole = r.Text + at;
        r.Fields = {{"cell", CellText(o.Cell)}};
        return r;
      case TObjectKind::CellTrigger:
        r.Key = ZeroPadded(o.Cell, 5);
        r.Text = "cell trigger" + at;
        r.Fields = {TriggerField(static_cast<const TCellTrigger&>(o).TriggerName, before)};
        r.Whole = r.Text + ": " + r.Fields[0].Text();
        return r;
      default: break;
    }
    const std::string id = TypeId(o);
    const auto* h = dynamic_cast<const THouseMapObject*>(&o);
    // Base entries leave the house out of the key and the text; other objects with a house carry
    // its name.
    const std::string house = h && o.Kind != TObjectKind::Base ? HouseNames.Name(h->House) + " " : std::string();
    r.Key = ZeroPadded(o.Cell, 5) + " " + id + " " + house;
    r.Text = house + id + at;
    r.Whole = r.Text;
    // Terrain and overlay get no fields, so a record with the same key is always equal and only
    // additions and removals show.
    switch (o.Kind) {
      case TObjectKind::Smudge: r.Fields = {{"state", IntText(static_cast<const TSmudge&>(o).State)}}; break;
      case TObjectKind::Building: {
        const auto& b = static_cast<const TBuilding&>(o);
        r.Fields = {{"strength", IntText(b.Strength)}, {"facing", IntText(b.Facing)}, TriggerField(b.Trigger, before),
                    {"sellable", IntText(b.Sellable)}, {"rebuild", IntText(b.Rebuild)}};
        break;
      }
      case TObjectKind::Unit:
      case TObjectKind::Vessel: {
        const auto& u = static_cast<const TUnit&>(o);
        r.Fields = {{"strength", IntText(u.Strength)}, {"facing", IntText(u.Facing)},
                    {"mission", MissionNames.Name(u.Mission)}, TriggerField(u.Trigger, before)};
        break;
      }
      case TObjectKind::Infantry: {
        const auto& f = static_cast<const TInfantry&>(o);
        r.Fields = {{"strength", IntText(f.Strength)}, {"sub-position", IntText(f.SubPosition)},
                    {"mission", MissionNames.Name(f.Mission)}, {"facing", IntText(f.Facing)}, TriggerField(f.Trigger, before)};
        break;
      }
      default: break;
    }
    return r;
  }

  // A side with no objects of the kind gives no records.
  std::vector<TRecord> MapRecords(const TSide& side, int32_t kind, bool before) const {
    std::vector<TRecord> records;
    const auto found = side.objects.find(kind);
    if (found == side.objects.end()) return records;
    records.reserve(found->second.size());
    for (const TMapObject* o : found->second) records.push_back(MapRecord(*o, before));
    return records;
  }

  void MapObjects(int32_t kind) { Compare(KindSection(kind), MapRecords(before_, kind, true), MapRecords(after_, kind, false)); }

  // The computer's build order: the base entries both files have, by their numbers.
  void BaseOrder() {
    // Lists only the entries in keep, sorted stably by their Number and joined with commas, so
    // entries that exist in just one file, already reported under their own section, do not
    // disturb the order.
    const auto order = [](const TSide& side, const std::set<std::string>& keep) {
      std::vector<std::pair<int32_t, std::string>> entries;
      const auto found = side.objects.find(TObjectKind::Base);
      if (found == side.objects.end()) return std::string();
      for (const TMapObject* o : found->second) {
        const std::string key = TypeId(*o) + " at " + CellText(o->Cell);
        if (keep.count(key)) entries.emplace_back(static_cast<const TBase*>(o)->Number, key);
      }
      std::stable_sort(entries.begin(), entries.end(),
                       [](const auto& x, const auto& y) { return x.first < y.first; });
      std::string text;
      for (const auto& e : entries) text += (text.empty() ? "" : ", ") + e.second;
      return text;
    };
    // Base entries are identified by type and cell alone, the same text that order builds.
    const auto keys = [](const TSide& side) {
      std::set<std::string> out;
      const auto found = side.objects.find(TObjectKind::Base);
      if (found != side.objects.end())
        for (const TMapObject* o : found->second) out.insert(TypeId(*o) + " at " + CellText(o->Cell));
      return out;
    };
    const std::set<std::string> a = keys(before_), b = keys(after_);
    std::set<std::string> both;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::inserter(both, both.end()));
    // Equal strings mean the shared entries keep their relative order, even when their numbers
    // changed.
    const std::string x = order(before_, both), y = order(after_, both);
    if (x != y) Add(BaseSection, TChange::Changed, "build order: " + x + Arrow + y);
  }

  // ------------------------------------------------------------------------ triggers and team types

  static std::string FirstWord(const char* text) {
    // The text up to its first space, or the whole text when it has none.
    const std::string s = text;
    return s.substr(0, s.find(' '));
  }

  template <size_t N>
  static std::string Word(const char* const (&texts)[N], int32_t i) {
    // An index outside the table shows as its number rather than a word.
    return i >= 0 && static_cast<size_t>(i) < N ? FirstWord(texts[i]) : IntText(i);
  }

  // A trigger's fields with the names it refers to as they are called after the renames.
  TRecord TriggerRecord(const TTrigger& original, bool before) const {
    // On the first file's side the values compare through the renames, while Shown keeps the
    // values as that file has them, for the change lines.
    TRecord r = TriggerFields(original, before);
    if (before) {
      const TRecord shown = TriggerFields(original, false);
      for (size_t f = 0; f < r.Fields.size(); ++f) r.Fields[f].Shown = shown.Fields[f].Value;
    }
    return r;
  }

  // The fields, with the names the trigger refers to renamed on the first file's side (`before`).
  TRecord TriggerFields(const TTrigger& original, bool before) const {
    // A copy, so renaming the references never touches the scenario.
    TTrigger t = original;
    if (before) {
      for (std::string* name : {&t.Event1Team, &t.Event2Team, &t.Action1Team, &t.Action2Team}) *name = Renamed(teamRenames_, *name);
      for (std::string* name : {&t.Action1Trigger, &t.Action2Trigger}) *name = Renamed(triggerRenames_, *name);
    }
    // The key is the renamed name, so a renamed trigger's old record is matched with its new one.
    const std::string name = before ? Renamed(triggerRenames_, t.Name) : t.Name;
    TRecord r;
    r.Key = name;
    r.Text = name;
    r.Whole = name;
    // Team and trigger names in the texts refer ignoring letter case; the rest of a text is a
    // table's name, so comparing them all that way loses nothing.
    r.Fields = {{"owner", HouseNames.Name(t.Value(2))},
                {"existence", Word(ai::ExistenceTexts, t.Value(1))},
                {"type", Word(ai::OperatorTexts, t.Value(3))},
                {"event 1", ai::EventText(t, 1), true},
                {"event 2", t.Value(3) >= 1 ? ai::EventText(t, 2) : std::string(), true},
                {"action 1", ai::ActionText(t, 1), true},
                {"action 2", t.Value(4) == 1 ? ai::ActionText(t, 2) : std::string(), true}};
    return r;
  }

  std::vector<TRecord> TriggerRecords(const TSide& side, bool before) const {
    std::vector<TRecord> records;
    for (const TTrigger* t : side.triggers) records.push_back(TriggerRecord(*t, before));
    return records;
  }

  // Reads the five low bits in order; higher bits are ignored. Options 5 (bits 0 and 2) reads
  // "safest route, autocreate".
  static std::string Options(int32_t options) {
    static const char* const names[5] = {"safest route", "charge", "autocreate", "prebuild", "reinforce"};
    std::string text;
    for (int bit = 0; bit < 5; ++bit)
      if (options & (1 << bit)) text += (text.empty() ? "" : ", ") + std::string(names[bit]);
    return text;
  }

  // Lists only slots with a positive count, as "ID:count", in slot order.
  static std::string Members(const TTeamType& t) {
    std::string text;
    for (int32_t m = 0; m < TTeamType::MemberSlots; ++m)
      if (const int32_t count = t.Members[static_cast<size_t>(m)]; count > 0)
        text += (text.empty() ? "" : ", ") + TechnoTypes.ID(m) + ":" + IntText(count);
    return text;
  }

  // Orders with a negative Order are skipped.
  static std::string Orders(const TTeamType& t) {
    std::string text;
    for (const TTeamOrder& o : t.Orders)
      if (o.Order >= 0) text += (text.empty() ? "" : ", ") + ai::OrderText(o);
    return text;
  }

  // The team's own name and its trigger go through the renames on the first file's side; the
  // waypoint compares as a plain number.
  TRecord TeamRecord(const TTeamType& t, bool before) const {
    const std::string name = before ? Renamed(teamRenames_, t.Name) : t.Name;
    const std::string trigger = before ? Renamed(triggerRenames_, t.TriggerName) : t.TriggerName;
    TRecord r;
    r.Key = name;
    r.Text = name;
    r.Whole = name;
    r.Fields = {{"owner", HouseNames.Name(t.Owner)},    {"options", Options(t.Options)},
                {"priority", IntText(t.Priority)},      {"max", IntText(t.Max)},
                {"num", IntText(t.Num)},                {"waypoint", IntText(t.Waypoint)},
                {"trigger", trigger, true, t.TriggerName}, {"members", Members(t)},
                {"orders", Orders(t)}};
    return r;
  }

  std::vector<TRecord> TeamRecords(const TSide& side, bool before) const {
    std::vector<TRecord> records;
    for (const TTeamType* t : side.teams) records.push_back(TeamRecord(*t, before));
    return records;
  }

  // ---------------------------------------------------------------------------------------- renames

  // What refers to the named trigger in a scenario, each referrer named by what it is, sorted.
  static std::vector<std::string> TriggerReferrers(const TScenario& s, const std::string& name) {
    // Each referrer becomes one string and the list is sorted, so two lists compare equal whatever
    // the object order. Referrers are named as each file spells them, not through the renames.
    std::vector<std::string> out;
    int32_t i = -1;
    while (const TIniObject* o = s.NextObject(TObjectKind::All, i)) {
      switch (o->Kind) {
        case TObjectKind::Trigger: {
          const auto* t = static_cast<const TTrigger*>(o);
          if (SameText(t->Action1Trigger, name)) out.push_back("trigger " + UpperCase(t->Name) + " action 1");
          if (SameText(t->Action2Trigger, name)) out.push_back("trigger " + UpperCase(t->Name) + " action 2");
          break;
        }
        case TObjectKind::TeamType:
          if (SameText(static_cast<const TTeamType*>(o)->TriggerName, name))
            out.push_back("team " + UpperCase(static_cast<const TTeamType*>(o)->Name));
          break;
        case TObjectKind::CellTrigger:
          if (SameText(static_cast<const TCellTrigger*>(o)->TriggerName, name))
            out.push_back("cell " + IntText(static_cast<const TCellTrigger*>(o)->Cell));
          break;
        default:
          // Any other object counts when TriggerCarrier returns it and its trigger matches; it is
          // named by section, cell, type and house numbers.
          if (const THouseMapObject* h = TriggerCarrier(*o); h && SameText(h->Trigger, name))
            out.push_back(KindSection(h->Kind) + " " + IntText(h->Cell) + " " + IntText(h->Type) + " " + IntText(h->House));
          break;
      }
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  // Team types are referred to only from the four team slots of triggers.
  static std::vector<std::string> TeamReferrers(const TScenario& s, const std::string& name) {
    std::vector<std::string> out;
    int32_t i = -1;
    while (const TIniObject* o = s.NextObject(TObjectKind::Trigger, i)) {
      const auto* t = static_cast<const TTrigger*>(o);
      const std::pair<const std::string*, const char*> uses[] = {
          {&t->Event1Team, "event 1"}, {&t->Event2Team, "event 2"}, {&t->Action1Team, "action 1"}, {&t->Action2Team, "action 2"}};
      for (const auto& [team, where] : uses)
        if (SameText(*team, name)) out.push_back("trigger " + UpperCase(t->Name) + " " + where);
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  // A record gone under one name and new under another is renamed when what referred to it refers
  // to the new name, or when its fields are the same. Pairs are taken in name order.
  template <class T, class Referrers>
  std::vector<TDiffEntry> FindRenames(const char* section, const std::vector<const T*>& before,
                                      const std::vector<const T*>& after, TRenames& renames, Referrers referrers) {
    // Gone and fresh come from the raw names, compared by exact spelling, so only names present in
    // just one file are rename candidates.
    std::vector<TDiffEntry> entries;
    const auto names = [](const std::vector<const T*>& records) {
      std::set<std::string> out;
      for (const T* r : records) out.insert(r->Name);
      return out;
    };
    const std::set<std::string> a = names(before), b = names(after);
    std::vector<const T*> gone, fresh;
    for (const T* r : before)
      if (!b.count(r->Name)) gone.push_back(r);
    for (const T* r : after)
      if (!a.count(r->Name)) fresh.push_back(r);
    std::vector<bool> taken(fresh.size(), false);
    for (const T* old : gone) {
      // A gone record takes the first fresh one not yet taken whose referrers equal its old
      // referrers, or whose content is the same. A record nobody referred to can match only by
      // content.
      const std::vector<std::string> was = referrers(a_, old->Name);
      for (size_t k = 0; k < fresh.size(); ++k) {
        if (taken[k]) continue;
        const bool movedReferences = !was.empty() && referrers(b_, fresh[k]->Name) == was;
        if (!movedReferences && !SameContent(*old, *fresh[k])) continue;
        taken[k] = true;
        // The key is upper-cased so that Renamed finds it from any spelling.
        renames.emplace(UpperCase(old->Name), fresh[k]->Name);
        entries.push_back({section, TChange::Renamed, old->Name + Arrow + fresh[k]->Name, {}});
        break;
      }
    }
    return entries;
  }

  // The old record goes through the renames and the new one does not, so references that merely
  // follow a rename still count as the same content.
  bool SameContent(const TTrigger& x, const TTrigger& y) const {
    return SameFields(TriggerRecord(x, true), TriggerRecord(y, false));
  }
  bool SameContent(const TTeamType& x, const TTeamType& y) const {
    return SameFields(TeamRecord(x, true), TeamRecord(y, false));
  }

  const TScenario& a_;
  const TScenario& b_;
  TSide before_, after_;
  // Filled by FindRenames in Run before any record reads them.
  TRenames triggerRenames_, teamRenames_;
  TScenarioDiff diff_;
};

}  // namespace

// Each call builds a fresh TDiff, since a TDiff can run only once.
TScenarioDiff DiffScenarios(const TScenario& before, const TScenario& after) { return TDiff(before, after).Run(); }

}  // namespace logic
