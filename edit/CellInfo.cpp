/*
 * Builds the text describing one map cell. The text holds the coordinates, the cell index and the
 * template with its icon, then one part per visible object whose area covers the cell. The objects
 * are found through the scenario's cell-ordered search index, starting a few rows above the cell
 * so that objects anchored there but spanning down still count. They are listed in SortKey order,
 * and Describe formats each one by its kind.
 */
#include "edit/CellInfo.h"

#include <algorithm>
#include <vector>

#include "catalogue/MapObjectTypes.h"
#include "core/TextUtil.h"
#include "scenario/HouseObjects.h"
#include "scenario/MapObjects.h"
#include "scenario/MapPack.h"
#include "scenario/Scenario.h"

namespace {

const char* const Separator = " | ";

const char* KindWord(int32_t kind) {
  switch (kind) {
    case TObjectKind::Overlay: return "overlay";
    case TObjectKind::Smudge: return "smudge";
    case TObjectKind::Terrain: return "terrain";
    case TObjectKind::Building: return "structure";
    case TObjectKind::Unit: return "vehicle";
    case TObjectKind::Vessel: return "ship";
    case TObjectKind::Infantry: return "infantry";
    default: return "object";
  }
}

// Waypoints, cell triggers and base entries have their own forms and no house part; the others
// give kind word, name and, for house objects, house and any trigger.
void Describe(const TMapObject& o, std::string& out) {
  out += Separator;
  switch (o.Kind) {
    case TObjectKind::WayPoint:
      out += "waypoint " + IntText(o.Type);
      return;
    case TObjectKind::CellTrigger:
      out += "cell trigger " + static_cast<const TCellTrigger&>(o).TriggerName;
      return;
    case TObjectKind::Base:
      out += "base entry " + IntText(static_cast<const TBase&>(o).Number) + ": " + o.GetName();
      return;
    default:
      break;
  }
  out += KindWord(o.Kind);
  out += ' ';
  out += o.GetName();
  if (const auto* h = dynamic_cast<const THouseMapObject*>(&o)) {
    out += " (" + HouseNames.Name(h->House);
    if (h->Trigger != NoTriggerName) out += ", trigger " + h->Trigger;
    out += ')';
  }
}

}  // namespace

std::string CellInfoText(const TScenario& scenario, int32_t x, int32_t y, int32_t visibleMask) {
  std::string out = IntText(x) + ", " + IntText(y);
  // Coordinates off the map give only the coordinates.
  if (x < 0 || y < 0 || x >= ScenarioMapSize || y >= ScenarioMapSize) return out;
  const int32_t cell = y * ScenarioMapSize + x;
  out += " (cell " + IntText(cell) + ")";

  const uint16_t t = scenario.Templates[static_cast<size_t>(cell)];
  out += Separator;
  out += "template ";
  // NoTemplate and template 0 both show template 0's ID with no icon; an index past the table is
  // shown as its number.
  if (t == NoTemplate || t == 0) {
    out += TemplateTypes.ID(0);
  } else {
    out += (t < TemplateTypes.Count ? TemplateTypes.ID(t) : IntText(t)) + ", icon " +
           IntText(scenario.Icons[static_cast<size_t>(cell)]);
  }

  // The objects anchored from CellInfoMaxSpan rows above on: one run of the cell index, which is
  // ordered by cell.
  TIniObject probe;
  probe.SearchKey = std::max(0, cell - CellInfoMaxSpan * ScenarioMapSize - CellInfoMaxSpan);
  int32_t i = 0;
  scenario.Search.Search(&probe, i);
  std::vector<const TMapObject*> found;
  for (; i < scenario.Search.Count(); ++i) {
    const TIniObject* o = scenario.Search.Object(i);
    // The index is ordered by key, so the first key past the cell ends the scan.
    if (o->SearchKey > cell) break;
    if ((o->Kind & visibleMask) == 0) continue;
    const auto* m = dynamic_cast<const TMapObject*>(o);
    // The span test is inclusive, as in the block commands; objects not on the map (Cell < 0) are
    // skipped.
    if (!m || m->Cell < 0 || m->X > x || x > m->X + m->SpanX || m->Y > y || y > m->Y + m->SpanY) continue;
    found.push_back(m);
  }
  // The order of the drawing keys, as the object list sorts.
  std::stable_sort(found.begin(), found.end(),
                   [](const TMapObject* a, const TMapObject* b) { return a->SortKey < b->SortKey; });
  for (const TMapObject* m : found) Describe(*m, out);
  return out;
}
