#include "edit/ScenarioEdits.h"

#include <memory>

#include "edit/EditSteps.h"
#include "edit/ScenarioDocument.h"
#include "scenario/Scenario.h"

namespace edits {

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
  s.RadarDirty = true;
  TEditScope scope(document, name);
  document.History().Record(std::make_unique<TCellsStep>(std::move(changed)));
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

void SetMapRect(TScenarioDocument& document, const std::string& name, int32_t x, int32_t y, int32_t width,
                int32_t height) {
  TScenario& s = document.Scenario();
  const TMapRectStep::TRect before{s.MapX, s.MapY, s.MapWidth, s.MapHeight};
  const TMapRectStep::TRect after{x, y, width, height};
  if (before.x == x && before.y == y && before.width == width && before.height == height) return;
  TEditScope scope(document, name);
  auto step = std::make_unique<TMapRectStep>(before, after);
  step->Redo(s);
  document.History().Record(std::move(step));
}

}  // namespace edits
