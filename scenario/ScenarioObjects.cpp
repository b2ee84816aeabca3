// TScenario: the object list and index, the object sections of loading and saving, and the AI
// references between triggers and team types.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Messages.h"
#include "core/TextUtil.h"
#include "scenario/HouseObjects.h"
#include "scenario/MapObjects.h"
#include "scenario/MapPack.h"
#include "scenario/Scenario.h"
#include "scenario/TeamType.h"
#include "scenario/Trigger.h"

namespace {

// Keeps the scenario's objects in two sorted lists, Objects and Search, and moves them between
// those lists and the ini sections. Both lists are kept holding the same objects, and the scenario
// deletes them. Loading reads each object section in table order, collects the parsed objects,
// merges them into both lists at once, and ResolveReferencesByNumber turns the trigger and
// team-type numbers held in trigger and team records into names. Saving runs the other way:
// NumberHouseObjects and NumberAiObjects give fresh numbers in a writing order,
// ResolveReferencesByName writes those numbers back into the references, and StoreObjects writes
// one record per object.
const char* const BaseSection = "Base";
const char* const OverlayCorrupted = "Warning - [OverlayPack] section  corrupted.";

// The object sections in the order loading reads them (and saving forgets them), with the class each
// record builds. Triggers and team types get their record index as their number.
struct TObjectSection {
  // The ini section's name, looked up by SectionByName both when loading and when forgetting the
  // sections.
  const char* name;
  // Builds one object from a "Name=Value" line; index is the record's position within its own
  // section.
  TIniObject* (*make)(const std::string& line, TScenario& scenario, int32_t index);
};

// Loading counts WriteOrder across all sections in this order, so objects with equal SortKey keep
// this section order when they are written.
const std::array<TObjectSection, 11> ObjectSections = {{
    {"SMUDGE", [](const std::string& l, TScenario&, int32_t) -> TIniObject* { return new TSmudge(l); }},
    {"TERRAIN", [](const std::string& l, TScenario&, int32_t) -> TIniObject* { return new TTerrain(l); }},
    {"Base", [](const std::string& l, TScenario&, int32_t) -> TIniObject* { return new TBase(l); }},
    {"STRUCTURES", [](const std::string& l, TScenario&, int32_t) -> TIniObject* { return new TBuilding(l); }},
    {"UNITS", [](const std::string& l, TScenario&, int32_t) -> TIniObject* { return new TUnit(l); }},
    {"SHIPS", [](const std::string& l, TScenario&, int32_t) -> TIniObject* { return new TVessel(l); }},
    {"INFANTRY", [](const std::string& l, TScenario&, int32_t) -> TIniObject* { return new TInfantry(l); }},
    {"Waypoints", [](const std::string& l, TScenario&, int32_t) -> TIniObject* { return new TWayPoint(l); }},
    {"CellTriggers", [](const std::string& l, TScenario&, int32_t) -> TIniObject* { return new TCellTrigger(l); }},
    {"Trigs",
     [](const std::string& l, TScenario&, int32_t i) -> TIniObject* {
       auto* t = new TTrigger(l);
       // The record's position becomes its number: the third record of Trigs gets Number 2, which
       // is the value ResolveReferencesByNumber matches parameter values against.
       t->Number = i;
       return t;
     }},
    {"TeamTypes",
     [](const std::string& l, TScenario&, int32_t i) -> TIniObject* {
       auto* t = new TTeamType(l);
       t->Number = i;
       return t;
     }},
}};

// The kinds numbered on saving, in this order; each is numbered 0, 1, 2, ... in Objects order.
constexpr int32_t NumberedKinds[] = {TObjectKind::Building, TObjectKind::Unit, TObjectKind::Infantry,
                                     TObjectKind::Vessel};

// Wall groups 0..5 of an object, or -1 when it is not a wall.
int32_t WallGroup(const TIniObject* object) {
  // The casts rely on Kind; the group comes from the object's type.
  if (object->Kind == TObjectKind::Overlay) return OverlayWallGroup(static_cast<const TOverlay*>(object)->Type);
  if (object->Kind == TObjectKind::Building) return BuildingWallGroup(static_cast<const TBuilding*>(object)->Type);
  return -1;
}
// Sizes the planes in UpdateFences, so any group returned by WallGroup must stay in 0..5.
constexpr int32_t WallGroupCount = 6;
// Walls outside these cells have a neighbour off the map and keep their connection.
constexpr int32_t FirstFenceCell = 129;
constexpr int32_t LastFenceCell = 16254;
// Bits summed into Connection: a wall with neighbours to the north and south gets 1 + 4 = 5.
constexpr int32_t ConnectNorth = 1;
constexpr int32_t ConnectEast = 2;
constexpr int32_t ConnectSouth = 4;
constexpr int32_t ConnectWest = 8;

// Removes that very object from a sorted list: found by its key, or, when its keys changed since the
// list was last sorted, by a walk over the list. False when the list does not hold it.
bool RemoveFrom(TSortedCollect& list, TIniObject* object) {
  int32_t index = list.IndexOf(object);
  if (index < 0) index = list.TCollect::IndexOf(object);
  if (index < 0) return false;
  list.AtDelete(index);
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------- object list

TIniObject* TScenario::NextObject(int32_t mask, int32_t& index) const {
  // A zero mask matches nothing, so the call returns null without scanning and leaves index
  // unchanged.
  if (mask == 0) return nullptr;
  // Kind is bit-tested against mask, so kinds can be combined with |. Any index of -1 or below
  // scans from slot 0, otherwise from the slot after the last hit. A hit moves index to its slot
  // and a miss leaves index alone, so the loop "index = -1; while (NextObject(mask, index))"
  // visits each match once in Objects order. Inserting or removing objects during such a walk
  // shifts the slots.
  for (int32_t i = index < -1 ? 0 : index + 1; i < Objects.Count(); ++i) {
    TIniObject* object = Objects.Object(i);
    if ((object->Kind & mask) != 0) {
      index = i;
      return object;
    }
  }
  return nullptr;
}

void TScenario::InsertObject(TIniObject* object) {
  if (object == nullptr) return;
  // From this call on the scenario owns the object: when either list refuses it, it is deleted, so
  // the caller must not use the pointer afterwards whatever happened.
  if (!Search.Insert(object)) {
    delete object;
    return;
  }
  if (!Objects.Insert(object)) {
    // Undoes the Search insert so that both lists keep the same objects.
    RemoveFrom(Search, object);
    delete object;
  }
}

void TScenario::ExcludeObject(TIniObject* object) {
  if (object == nullptr) return;
  // Both lists drop the object but it is not deleted: ownership passes back to the caller. A list
  // that does not hold it is ignored.
  RemoveFrom(Search, object);
  RemoveFrom(Objects, object);
}

void TScenario::DestroyObject(TIniObject*& object) {
  if (object == nullptr) return;
  // The caller's pointer is set to null only when the object is deleted; otherwise it is left as
  // it was.
  RemoveFrom(Search, object);
  // Only an object the scenario owned is released.
  if (!RemoveFrom(Objects, object)) return;
  delete object;
  object = nullptr;
}

void TScenario::Reorder() {
  // Resorts each list by its own comparison, for example after objects' keys have changed.
  Objects.ReOrder();
  Search.ReOrder();
}

int32_t TScenario::UpdateBase() {
  std::vector<TBase*> entries;
  int32_t index = -1;
  while (TIniObject* object = NextObject(TObjectKind::Base, index)) entries.push_back(static_cast<TBase*>(object));
  std::stable_sort(entries.begin(), entries.end(), [](const TBase* a, const TBase* b) { return a->Number < b->Number; });
  int32_t count = 0;
  for (TBase* entry : entries) entry->Number = count++;
  // The number of base entries.
  return count;
}

void TScenario::ResortLoaded() {
  // The order loading has always left: renumbering sorted by base number, then by SortKey, both
  // with the list's own (unstable) sort.
  Objects.CompareMode = 1;
  Objects.ReOrder();
  int32_t count = 0;
  int32_t index = -1;
  while (TIniObject* object = NextObject(TObjectKind::Base, index)) static_cast<TBase*>(object)->Number = count++;
  Objects.CompareMode = 0;
  Objects.ReOrder();
  // Saving sorted a copy of that list both ways once more and wrote it in the order that gave.
  TIniCollection copy(std::max(Objects.Count(), 1), ScenarioObjectsDelta);
  copy.SetMaxSize(Objects.MaxSize());
  for (int32_t i = 0; i < Objects.Count(); ++i) copy.AtInsert(i, Objects.At(i));
  copy.CompareMode = 1;
  copy.ReOrder();
  copy.CompareMode = 0;
  copy.ReOrder();
  // WriteOrder becomes the object's position in the twice-sorted copy. It is the last tie-breaker
  // in WritingOrder and KeepWrittenOrder.
  for (int32_t i = 0; i < copy.Count(); ++i) copy.Object(i)->WriteOrder = i;
  copy.DeleteAll();  // the objects belong to Objects
}

// Refills the Objects slots in writing order, using record numbers as a second key. Objects are
// ordered by SortKey, then by the number numbers holds for them (objects without one come last),
// then by WriteOrder. For example, two buildings with equal SortKey loaded from records "3" and
// "1" end up with "1" first.
void TScenario::KeepWrittenOrder(const std::unordered_map<const TIniObject*, int32_t>& numbers) {
  struct TKey {
    TIniObject* object;
    int32_t number;  // the record's number, or the largest for none
  };
  std::vector<TKey> keys;
  keys.reserve(static_cast<size_t>(Objects.Count()));
  for (int32_t i = 0; i < Objects.Count(); ++i) {
    TIniObject* o = Objects.Object(i);
    const auto it = numbers.find(o);
    keys.push_back({o, it == numbers.end() ? INT32_MAX : it->second});
  }
  std::stable_sort(keys.begin(), keys.end(), [](const TKey& a, const TKey& b) {
    if (a.object->SortKey != b.object->SortKey) return a.object->SortKey < b.object->SortKey;
    if (a.number != b.number) return a.number < b.number;
    return a.object->WriteOrder < b.object->WriteOrder;
  });
  // AtPut refills the slots one by one; the list holds the same objects and only their order
  // changes.
  for (size_t i = 0; i < keys.size(); ++i) Objects.AtPut(static_cast<int32_t>(i), keys[i].object);
}

std::vector<TIniObject*> TScenario::WritingOrder() const {
  std::vector<TIniObject*> order;
  order.reserve(static_cast<size_t>(Objects.Count()));
  for (int32_t i = 0; i < Objects.Count(); ++i) order.push_back(Objects.Object(i));
  // Sorts a copy and leaves Objects untouched. The stable sort keeps Objects order among objects
  // that are equal in both keys.
  std::stable_sort(order.begin(), order.end(), [](const TIniObject* a, const TIniObject* b) {
    if (a->SortKey != b->SortKey) return a->SortKey < b->SortKey;
    return a->WriteOrder < b->WriteOrder;
  });
  return order;
}

void TScenario::UpdateFences() {
  // Nothing is recomputed until FencesDirty is set again.
  if (!FencesDirty) return;
  // One plane of MapCellCount flags per wall group, kept in a vector and so on the heap.
  std::vector<std::array<bool, MapCellCount>> planes(WallGroupCount);
  for (auto& plane : planes) plane.fill(false);
  const int32_t wallKinds = TObjectKind::Overlay | TObjectKind::Building;
  int32_t index = -1;
  while (TIniObject* object = NextObject(wallKinds, index)) {
    const int32_t group = WallGroup(object);
    const int32_t cell = static_cast<TMapObject*>(object)->Cell;
    // Cells outside 0..LastCellNumber are not marked.
    if (group >= 0 && cell >= 0 && cell <= LastCellNumber) planes[static_cast<size_t>(group)][static_cast<size_t>(cell)] = true;
  }
  index = -1;
  while (TIniObject* object = NextObject(wallKinds, index)) {
    const int32_t group = WallGroup(object);
    const int32_t c = static_cast<TMapObject*>(object)->Cell;
    // Second pass: a wall outside the fence range keeps the connection it had.
    if (group < 0 || c < FirstFenceCell || c > LastFenceCell) continue;
    const auto& plane = planes[static_cast<size_t>(group)];
    const auto marked = [&plane](int32_t cell) { return plane[static_cast<size_t>(cell)]; };
    // A neighbour counts only when it is marked in the wall's own group, so walls of different
    // groups never join. Same-group neighbours to the north and west give 1 + 8 = 9.
    const int32_t connection = (marked(c - MapCells) ? ConnectNorth : 0) + (marked(c + 1) ? ConnectEast : 0) +
                               (marked(c + MapCells) ? ConnectSouth : 0) + (marked(c - 1) ? ConnectWest : 0);
    if (object->Kind == TObjectKind::Overlay)
      static_cast<TOverlay*>(object)->Connection = connection;
    else
      static_cast<TBuilding*>(object)->Connection = connection;
  }
  FencesDirty = false;
}

bool TScenario::FindTriggerName(int32_t number, std::string& name, size_t capacity) const {
  // -1 stands for no trigger: the name is empty and the call succeeds. Otherwise the first trigger
  // in Objects order with that number wins, and its name is cut to capacity. On a miss the result
  // is false and the name is empty.
  name.clear();
  if (number == -1) return true;
  int32_t index = -1;
  while (const TIniObject* object = NextObject(TObjectKind::Trigger, index)) {
    const auto* trigger = static_cast<const TTrigger*>(object);
    if (trigger->Number == number) {
      name = CutTo(trigger->Name, capacity);
      return true;
    }
  }
  return false;
}

bool TScenario::FindTeamName(int32_t number, std::string& name, size_t capacity) const {
  // Same rules as FindTriggerName, for team types.
  name.clear();
  if (number == -1) return true;
  int32_t index = -1;
  while (const TIniObject* object = NextObject(TObjectKind::TeamType, index)) {
    const auto* team = static_cast<const TTeamType*>(object);
    if (team->Number == number) {
      name = CutTo(team->Name, capacity);
      return true;
    }
  }
  return false;
}

bool TScenario::FindTriggerNum(const std::string& name, int32_t& number) const {
  // An empty name stands for no trigger: the number is -1 and the call succeeds. Both sides are
  // upper-cased, so letter case is ignored. The first match in Objects order wins, and a miss
  // returns false with -1.
  number = -1;
  if (name.empty()) return true;
  const std::string key = UpperCase(name);
  int32_t index = -1;
  while (const TIniObject* object = NextObject(TObjectKind::Trigger, index)) {
    const auto* trigger = static_cast<const TTrigger*>(object);
    if (UpperCase(trigger->Name) == key) {
      number = trigger->Number;
      return true;
    }
  }
  return false;
}

bool TScenario::FindTeamNum(const std::string& name, int32_t& number) const {
  // Same rules as FindTriggerNum, for team types.
  number = -1;
  if (name.empty()) return true;
  const std::string key = UpperCase(name);
  int32_t index = -1;
  while (const TIniObject* object = NextObject(TObjectKind::TeamType, index)) {
    const auto* team = static_cast<const TTeamType*>(object);
    if (UpperCase(team->Name) == key) {
      number = team->Number;
      return true;
    }
  }
  return false;
}

// ------------------------------------------------------------------------------------------- loading

void TScenario::InsertLoaded(std::vector<TObject*>& objects, const std::vector<const char*>& sections) {
  // One sorted merge per list instead of a sorted insert per object: the same order (each object in
  // front of the equal keys loaded before it), in n log n rather than n squared. Both lists always
  // hold the same objects, so they take the same number.
  const size_t room = static_cast<size_t>(std::min(Objects.MaxSize() - Objects.Count(), Search.MaxSize() - Search.Count()));
  // sections runs parallel to objects. Each object past the room is reported under its own section
  // and deleted, and the vector is cut to the room.
  for (size_t i = room; i < objects.size(); ++i) {
    ReportMessage(TSeverity::Error, sections[i], "",
                  std::string("Object skipped [") + sections[i] + "]: a scenario holds at most " +
                      std::to_string(Objects.MaxSize()) + " objects.");
    delete objects[i];
  }
  if (objects.size() > room) objects.resize(room);
  // Search is given a copy, so Objects receives the vector in its original order.
  std::vector<TObject*> copy = objects;
  std::vector<TObject*> rejected;
  Search.InsertAll(copy, rejected);
  Objects.InsertAll(objects, rejected);
}

void TScenario::LoadOverlays() {
  TOverlayGrid overlays;
  // A size mismatch is reported but loading goes on with the grid as decoded.
  if (DecodeOverlayPack(Ini, overlays) != OverlayPackSize) ReportMessage(TSeverity::Error, "OverlayPack", "", OverlayCorrupted);
  std::vector<TObject*> loaded;
  for (int32_t cell = 0; cell <= LastCellNumber; ++cell) {
    const uint8_t type = overlays[static_cast<size_t>(cell)];
    // Each cell holding anything other than NoOverlay becomes one overlay object.
    if (type != NoOverlay) loaded.push_back(new TOverlay(cell, type));
  }
  InsertLoaded(loaded, std::vector<const char*>(loaded.size(), "OverlayPack"));
}

// Fills numbers for each kept building, unit, infantry and vessel whose record name parses as an
// integer.
void TScenario::LoadObjects(std::unordered_map<const TIniObject*, int32_t>& numbers) {
  std::vector<TObject*> loaded;
  std::vector<const char*> sections;
  int32_t place = 0;
  for (const TObjectSection& table : ObjectSections) {
    TIniSection* section = Ini.SectionByName(table.name);
    if (section == nullptr) continue;
    for (int32_t i = 0; i < section->Records.Count(); ++i) {
      const TIniRecord* record = section->Records.Record(i);
      // The record is rebuilt as "Name=Value" and cut to RecordTextMax before it is parsed.
      const std::string line = CutTo(record->Name + "=" + record->Value, RecordTextMax);
      // The unique_ptr deletes the object on every path that does not release it into loaded.
      std::unique_ptr<TIniObject> object(table.make(line, *this, i));
      // place keeps counting across sections, so WriteOrder follows the order of the table and of
      // the records.
      object->WriteOrder = place++;
      int32_t number = 0;
      if (std::find(std::begin(NumberedKinds), std::end(NumberedKinds), object->Kind) != std::end(NumberedKinds) &&
          ParseInt(record->Name, number))
        numbers[object.get()] = number;
      // There are three outcomes: a parsed object is kept, NotAnObject is dropped silently, and
      // any other error is reported and the object freed.
      if (object->ErrorCode == TParseError::None) {
        loaded.push_back(object.release());
        sections.push_back(table.name);
      } else if (object->ErrorCode != TParseError::NotAnObject) {
        const std::string name = table.name;
        ReportMessage(TSeverity::Error, name, record->Name,
                      "Line skipped [" + name + "]: '" + line + "' - " + ParseErrorReason(object->ErrorCode) + ".");
        // Kept in its section as a comment line on the next save.
        Ini.Comments.Insert("[" + name + "]=;" + line);
      }
      // The pointer is erased before the unique_ptr frees the object, so numbers never keeps the
      // address of a deleted object that a later allocation could reuse.
      if (object) numbers.erase(object.get());
    }
    // The section is forgotten once its records have been read.
    section->Forget();
  }
  InsertLoaded(loaded, sections);
}

namespace {

// Triggers and team types looked up by number or by name (ASCII case ignored), the first in Objects
// order winning as in FindTriggerName / FindTriggerNum: built once, so that resolving every
// reference takes linear time rather than a scan of the whole list per reference.
class TAiIndex {
public:
  // emplace never overwrites, so for a repeated number or name the first object in the given order
  // stays. byNumber_ points at the Name strings inside the objects, so the objects must outlive
  // the index and keep their names while it is in use.
  TAiIndex(const std::vector<TIniObject*>& objects, int32_t kind) {
    for (const TIniObject* object : objects) {
      if (object->Kind != kind) continue;
      const bool trigger = kind == TObjectKind::Trigger;
      const int32_t number = trigger ? static_cast<const TTrigger*>(object)->Number
                                     : static_cast<const TTeamType*>(object)->Number;
      const std::string& name = trigger ? static_cast<const TTrigger*>(object)->Name
                                        : static_cast<const TTeamType*>(object)->Name;
      byNumber_.emplace(number, &name);
      byName_.emplace(UpperCase(name), number);
    }
  }
  // As FindTriggerName / FindTeamName.
  bool Name(int32_t number, std::string& name, size_t capacity = ObjectNameMax) const {
    name.clear();
    if (number == -1) return true;
    const auto it = byNumber_.find(number);
    if (it == byNumber_.end()) return false;
    name = CutTo(*it->second, capacity);
    return true;
  }
  // As FindTriggerNum / FindTeamNum.
  bool Number(const std::string& name, int32_t& number) const {
    number = -1;
    if (name.empty()) return true;
    const auto it = byName_.find(UpperCase(name));
    if (it == byName_.end()) return false;
    number = it->second;
    return true;
  }

private:
  std::unordered_map<int32_t, const std::string*> byNumber_;
  std::unordered_map<std::string, int32_t> byName_;
};

}  // namespace

// For every trigger, each of its six parameter values is looked up as a number, and the name is
// stored in the member the pointer-to-member selects. A value of -1 gives an empty name and no
// message. A number that is not found leaves the name empty and is reported.
void TScenario::ResolveReferencesByNumber() {
  struct TReference {
    int32_t position;
    std::string TTrigger::*name;
    bool isTeam;
    const char* what;  // the reference as the message names it
  };
  static const TReference references[] = {
      {TTrigger::Event1TeamPos, &TTrigger::Event1Team, true, "team for event 1 (parameter 6)"},
      {TTrigger::Event2TeamPos, &TTrigger::Event2Team, true, "team for event 2 (parameter 9)"},
      {TTrigger::Action1TeamPos, &TTrigger::Action1Team, true, "team for action 1 (parameter 12)"},
      {TTrigger::Action2TeamPos, &TTrigger::Action2Team, true, "team for action 2 (parameter 16)"},
      {TTrigger::Action1TriggerPos, &TTrigger::Action1Trigger, false, "trigger for action 1 (parameter 13)"},
      {TTrigger::Action2TriggerPos, &TTrigger::Action2Trigger, false, "trigger for action 2 (parameter 17)"},
  };
  // Names are only written here, never numbers or the names looked up, so the indexes stay valid.
  std::vector<TIniObject*> objects;
  // The indexes are built in Objects order, the same order NextObject walks.
  for (int32_t i = 0; i < Objects.Count(); ++i) objects.push_back(Objects.Object(i));
  const TAiIndex triggers(objects, TObjectKind::Trigger), teams(objects, TObjectKind::TeamType);
  int32_t index = -1;
  while (TIniObject* object = NextObject(TObjectKind::Trigger, index)) {
    auto* trigger = static_cast<TTrigger*>(object);
    for (const TReference& r : references) {
      const int32_t number = trigger->Value(r.position);
      std::string& name = trigger->*r.name;
      const bool found = r.isTeam ? teams.Name(number, name) : triggers.Name(number, name);
      if (!found)
        ReportMessage(TSeverity::Error, KindSection(TObjectKind::Trigger), trigger->Name,
                      "Trigger " + trigger->Name + ": " + r.what + " not found.");
    }
  }
  index = -1;
  while (TIniObject* object = NextObject(TObjectKind::TeamType, index)) {
    auto* team = static_cast<TTeamType*>(object);
    // The team type's trigger number becomes TriggerName under the same rules.
    if (!triggers.Name(team->Trigger, team->TriggerName))
      ReportMessage(TSeverity::Error, KindSection(TObjectKind::TeamType), team->Name,
                    "TeamType " + team->Name + ": trigger (parameter 7) not found.");
  }
}

// -------------------------------------------------------------------------------------------- saving

void TScenario::SaveOverlays() {
  TOverlayGrid overlays;
  // Cells without an overlay keep NoOverlay, and overlays on cells outside the map are left out.
  overlays.fill(NoOverlay);
  int32_t index = -1;
  // In Objects order: a later overlay on the same cell wins.
  while (TIniObject* object = NextObject(TObjectKind::Overlay, index)) {
    const auto* overlay = static_cast<const TOverlay*>(object);
    if (overlay->Cell >= 0 && overlay->Cell <= LastCellNumber)
      overlays[static_cast<size_t>(overlay->Cell)] = static_cast<uint8_t>(overlay->Type);
  }
  EncodeOverlayPack(Ini, overlays);
}

void TScenario::NumberHouseObjects() {
  // Each kind is numbered separately from 0 in Objects order: building, unit, building gives
  // buildings 0 and 1 and unit 0.
  for (const int32_t kind : NumberedKinds) {
    int32_t number = 0;
    int32_t index = -1;
    while (TIniObject* object = NextObject(kind, index)) static_cast<THouseMapObject*>(object)->Number = number++;
  }
}

// Numbers follow position in the given order, with triggers and team types counted separately:
// trigger, team, trigger gives triggers 0 and 1 and team 0. This must run before
// ResolveReferencesByName, whose indexes read these numbers.
void TScenario::NumberAiObjects(const std::vector<TIniObject*>& order) {
  int32_t triggers = 0;
  int32_t teams = 0;
  for (TIniObject* object : order) {
    if (object->Kind == TObjectKind::Trigger) static_cast<TTrigger*>(object)->Number = triggers++;
    if (object->Kind == TObjectKind::TeamType) static_cast<TTeamType*>(object)->Number = teams++;
  }
}

void TScenario::ResolveReferencesByName(const std::vector<TIniObject*>& order) {
  struct TReference {
    int32_t position;
    std::string TTrigger::*name;
    bool isTeam;
    const char* where;  // the end of the message
  };
  static const TReference references[] = {
      {TTrigger::Event1TeamPos, &TTrigger::Event1Team, true, " for event 1 (parameter 6) not found."},
      {TTrigger::Event2TeamPos, &TTrigger::Event2Team, true, " for event 2 (parameter 9) not found."},
      {TTrigger::Action1TeamPos, &TTrigger::Action1Team, true, " for action 1 (parameter 12) not found."},
      {TTrigger::Action2TeamPos, &TTrigger::Action2Team, true, " for action 2 (parameter 16) not found."},
      {TTrigger::Action1TriggerPos, &TTrigger::Action1Trigger, false, " for action 1 (parameter 13) not found."},
      {TTrigger::Action2TriggerPos, &TTrigger::Action2Trigger, false, " for action 2 (parameter 17) not found."},
  };
  // Only reference values are written here, never the names or numbers looked up.
  const TAiIndex triggers(order, TObjectKind::Trigger), teams(order, TObjectKind::TeamType);
  for (TIniObject* object : order) {
    if (object->Kind != TObjectKind::Trigger) continue;
    auto* trigger = static_cast<TTrigger*>(object);
    for (const TReference& r : references) {
      // An empty name writes -1. A name that is not found also leaves -1 in the value, and a
      // message is reported.
      const std::string& name = trigger->*r.name;
      int32_t& number = trigger->Value(r.position);
      const bool found = r.isTeam ? teams.Number(name, number) : triggers.Number(name, number);
      if (!found)
        ReportMessage(TSeverity::Error, KindSection(TObjectKind::Trigger), trigger->Name,
                      "Trigger " + trigger->Name + (r.isTeam ? ": team " : ": trigger ") + name + r.where);
    }
  }
  for (TIniObject* object : order) {
    if (object->Kind != TObjectKind::TeamType) continue;
    auto* team = static_cast<TTeamType*>(object);
    if (!triggers.Number(team->TriggerName, team->Trigger))
      ReportMessage(TSeverity::Error, KindSection(TObjectKind::TeamType), team->Name,
                    "TeamType " + team->Name + ": trigger " + team->TriggerName + " (parameter 7) not found.");
  }
}

void TScenario::StoreObjects(const std::vector<TIniObject*>& order) {
  std::string name;
  std::string value;
  for (const TIniObject* object : order) {
    // Records are written in the given order to the section KindSection names for each kind; an
    // object whose IniLine leaves the name empty writes nothing.
    object->IniLine(name, RecordTextMax, RecordTextMax, value);
    if (!name.empty()) Ini.SetIniVariable(KindSection(object->Kind), name, value);
  }
}

// Writes the Count key of the Base section.
void TScenario::WriteBaseCount(int32_t count) { Ini.SetIniVariable(BaseSection, "Count", IntText(count)); }

void TScenario::ForgetObjectSections() {
  // Sections that are not present are skipped.
  for (const TObjectSection& table : ObjectSections) {
    if (TIniSection* section = Ini.SectionByName(table.name)) section->Forget();
  }
}
