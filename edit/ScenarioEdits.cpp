/*
 * Implements the named edits: each changes the scenario directly, then records a step holding the
 * before and after state inside a TEditScope, so that edits calling other edits (PlaceReplacing,
 * ReplaceObject, EditBaseEntry) form one transaction that the outermost scope commits and
 * announces. FindAt looks objects up in the cell index, FindCovering by footprint in drawing
 * order. Base entries are renumbered through UpdateBase, which records both the numbers and the
 * list order it changed.
 */
#include "edit/ScenarioEdits.h"

#include <memory>

#include "edit/EditSteps.h"
#include "edit/ObjectCopy.h"
#include "edit/ScenarioDocument.h"
#include "scenario/HouseObjects.h"
#include "scenario/MapPack.h"
#include "scenario/Scenario.h"

namespace edits {

namespace {

int32_t SubPositionOf(const TMapObject& o) {
  return o.Kind == TObjectKind::Infantry ? static_cast<const TInfantry&>(o).SubPosition : 0;
}

}  // namespace

// The loop walks the index from the position Search gives for the probe's key and stops at the
// first entry with another key.
TMapObject* FindAt(const TScenario& scenario, int32_t cell, int32_t sub, int32_t bits) {
  TIniObject probe;
  probe.SearchKey = cell;
  int32_t i = 0;
  scenario.Search.Search(&probe, i);
  for (; i < scenario.Search.Count(); ++i) {
    TIniObject* o = scenario.Search.Object(i);
    if (o->SearchKey != cell) break;
    auto* m = dynamic_cast<TMapObject*>(o);
    // Entries with the right key that are not map objects, are anchored elsewhere or are of
    // another kind are skipped rather than ending the walk.
    if (!m || m->Cell != cell || (o->Kind & bits) == 0) continue;
    // The sub-position counts only when bits is exactly the infantry bit; with infantry among
    // other kinds, any soldier in the cell matches.
    if (bits == TObjectKind::Infantry && SubPositionOf(*m) != sub) continue;
    return m;
  }
  return nullptr;
}

TMapObject* FindCovering(const TScenario& scenario, int32_t bits, int32_t cell, int32_t sub) {
  const int32_t x = cell % ScenarioMapSize, y = cell / ScenarioMapSize;
  int32_t i = -1;
  while (TIniObject* o = scenario.NextObject(bits, i)) {
    auto* m = dynamic_cast<TMapObject*>(o);
    if (!m || m->Cell < 0) continue;
    if (m->X > x || x > m->X + m->SpanX || m->Y > y || y > m->Y + m->SpanY) continue;
    if (o->Kind == TObjectKind::Infantry && SubPositionOf(*m) != sub) continue;
    return m;
  }
  return nullptr;
}

// Writes each changed cell at once and keeps its old and new template and icon; only then is a
// scope opened and one TCellsStep recorded, so a call that changes nothing opens no transaction.
void SetGround(TScenarioDocument& document, const std::string& name, const std::vector<TCellGround>& cells) {
  TScenario& s = document.Scenario();
  std::vector<TCellsStep::TCell> changed;
  for (const TCellGround& c : cells) {
    if (c.cell < 0 || c.cell >= ScenarioCellCount) continue;
    const auto at = static_cast<size_t>(c.cell);
    if (s.Templates[at] == c.templ && s.Icons[at] == c.icon) continue;
    changed.push_back({c.cell, s.Templates[at], c.templ, s.Icons[at], c.icon});
    s.Templates[at] = c.templ;
    s.Icons[at] = c.icon;
  }
  if (changed.empty()) return;
  s.RadarChanged();
  TEditScope scope(document, name);
  document.History().Record(std::make_unique<TCellsStep>(std::move(changed)));
}

void SetTemplate(TScenarioDocument& document, const std::string& name, const TTemplateShapes& shapes, int32_t x,
                 int32_t y, int32_t type) {
  int32_t w = 0, h = 0;
  const uint8_t* map = nullptr;
  if (!shapes.GetTemplateInfo(type, w, h, map)) return;
  std::vector<TCellGround> cells;
  for (int32_t i = 0; i < h; ++i)
    for (int32_t j = 0; j < w; ++j) {
      // Example: a template 2 wide placed at x=127 stamps only column 127, with icons 0 and 2 from
      // its first column; cells marked 255 in the template's map keep their ground.
      if (map[i * w + j] == 255 || x + j < 0 || x + j > 127 || y + i < 0 || y + i > 127) continue;
      cells.push_back({(y + i) * ScenarioMapSize + x + j, static_cast<uint16_t>(type), static_cast<uint8_t>(i * w + j)});
    }
  SetGround(document, name, cells);
}

void SetMapRect(TScenarioDocument& document, const std::string& name, int32_t x, int32_t y, int32_t width,
                int32_t height) {
  TScenario& s = document.Scenario();
  const TMapRectStep::TRect before{s.MapX, s.MapY, s.MapWidth, s.MapHeight};
  const TMapRectStep::TRect after{x, y, width, height};
  // An unchanged rectangle records nothing and opens no scope.
  if (before.x == x && before.y == y && before.width == width && before.height == height) return;
  TEditScope scope(document, name);
  auto step = std::make_unique<TMapRectStep>(before, after);
  // The step's own Redo applies the new rectangle, so the first change and a later redo take the
  // same path.
  step->Redo(s);
  document.History().Record(std::move(step));
}

void InsertObject(TScenarioDocument& document, const std::string& name, TIniObject* object) {
  if (!object) return;
  TEditScope scope(document, name);
  document.Scenario().InsertObject(object);
  MarkObjectsChanged(document.Scenario());
  document.History().Record(std::make_unique<TObjectStep>(object, false));
}

void RemoveObject(TScenarioDocument& document, const std::string& name, TIniObject* object) {
  if (!object) return;
  TScenario& s = document.Scenario();
  if (s.Objects.IndexOf(object) < 0) return;
  TEditScope scope(document, name);
  s.ExcludeObject(object);
  MarkObjectsChanged(s);
  document.History().Record(std::make_unique<TObjectStep>(object, true));
}

void ChangeObject(TScenarioDocument& document, const std::string& name, TIniObject* object,
                  const std::function<void(TIniObject&)>& change) {
  if (!object) return;
  TScenario& s = document.Scenario();
  std::unique_ptr<TIniObject> before = CloneObject(*object);
  if (!before) return;
  // Taking the object out around the change and putting it back afterwards keeps the sorted lists
  // and the cell index right when the change moves its cell or keys.
  s.ExcludeObject(object);
  change(*object);
  s.InsertObject(object);
  MarkObjectsChanged(s);
  // An object equal to its copy has not changed: its line and keys are the same.
  if (SameObject(*object, *before)) {
    // Put the full old state back (fields the line does not show) and leave no entry.
    s.ExcludeObject(object);
    AssignObject(*object, *before);
    s.InsertObject(object);
    return;
  }
  // The scope opens only once the change is known to be real, so an unchanged object never opens a
  // transaction.
  TEditScope scope(document, name);
  document.History().Record(std::make_unique<TObjectStateStep>(object, std::move(before)));
}

void PlaceReplacing(TScenarioDocument& document, const std::string& name, TMapObject* object, int32_t cell,
                    int32_t sub, int32_t bits) {
  if (!object) return;
  // This scope makes the removal and the insertion one transaction: the inner RemoveObject and
  // InsertObject join it instead of committing on their own.
  TEditScope scope(document, name);
  if (TMapObject* displaced = FindAt(document.Scenario(), cell, sub, bits)) RemoveObject(document, name, displaced);
  InsertObject(document, name, object);
}

int32_t UpdateBase(TScenarioDocument& document, const std::string& name) {
  TScenario& s = document.Scenario();
  std::vector<TBaseNumbersStep::TNumber> numbers;
  int32_t i = -1;
  while (TIniObject* o = s.NextObject(TObjectKind::Base, i))
    numbers.push_back({o, static_cast<THouseMapObject*>(o)->Number, 0});
  // Numbers and list order are taken before UpdateBase and compared after it; a step is recorded
  // only when a number, the order of Objects or the order of Search differs.
  TOrderStep::TOrder before = TOrderStep::Take(s);
  const int32_t count = s.UpdateBase();
  bool changed = false;
  for (auto& n : numbers) {
    n.after = static_cast<THouseMapObject*>(n.entry)->Number;
    changed = changed || n.after != n.before;
  }
  TOrderStep::TOrder after = TOrderStep::Take(s);
  changed = changed || before.objects != after.objects || before.search != after.search;
  if (changed) {
    TEditScope scope(document, name);
    document.History().Record(
        std::make_unique<TBaseNumbersStep>(std::move(numbers), TOrderStep(std::move(before), std::move(after))));
  }
  return count;
}

void ReplaceObject(TScenarioDocument& document, const std::string& name, TMapObject* original,
                   std::unique_ptr<TMapObject> edited) {
  if (!original || !edited || SameObject(*original, *edited)) return;
  TEditScope scope(document, name);
  // The original goes out first, so FindAt at the copy's cell cannot find the original itself and
  // displaces only another object there; the copy's own kind serves as the bits, so for infantry
  // the sub-position counts.
  RemoveObject(document, name, original);
  const int32_t cell = edited->Cell, sub = SubPositionOf(*edited), kind = edited->Kind;
  PlaceReplacing(document, name, edited.release(), cell, sub, kind);
}

void EditBaseEntry(TScenarioDocument& document, const std::string& name, TMapObject* entry,
                   std::unique_ptr<TMapObject> edited, int32_t priority) {
  if (!entry || !edited) return;
  if (entry->Kind == TObjectKind::Base && static_cast<const THouseMapObject&>(*entry).Number == priority &&
      SameObject(*entry, *edited))
    return;
  TScenario& s = document.Scenario();
  TEditScope scope(document, name);
  // The entry leaves before the renumbering, so it is not one of the entries doubled below.
  RemoveObject(document, name, entry);
  // Every entry still in the plan makes room: number * 2 + 2; the edited one goes to priority * 2 + 1.
  std::vector<TBaseNumbersStep::TNumber> numbers;
  int32_t i = -1;
  while (TIniObject* o = s.NextObject(TObjectKind::Base, i)) {
    auto* b = static_cast<THouseMapObject*>(o);
    numbers.push_back({o, b->Number, b->Number * 2 + 2});
    b->Number = b->Number * 2 + 2;
  }
  const TOrderStep::TOrder order = TOrderStep::Take(s);
  // Before and after order are the same here: this step records only the doubled numbers, and any
  // re-sorting is recorded by the UpdateBase call at the end.
  document.History().Record(std::make_unique<TBaseNumbersStep>(std::move(numbers), TOrderStep(order, order)));
  // Example: entries 0, 1, 2 became 2, 4, 6; with priority 1 the edited entry gets 3 and sorts
  // between 2 and 4, and UpdateBase turns 2, 3, 4, 6 into 0, 1, 2, 3.
  static_cast<THouseMapObject&>(*edited).Number = priority * 2 + 1;
  const int32_t cell = edited->Cell;
  // Placed with sub-position 0 and the base bit, the edited entry displaces any other base entry
  // anchored at its cell.
  PlaceReplacing(document, name, edited.release(), cell, 0, TObjectKind::Base);
  UpdateBase(document, name);
}

}  // namespace edits
