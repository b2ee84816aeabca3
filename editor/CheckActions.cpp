/*
 * Adds the Tools menu, whose F7 item checks the current scenario, and takes findings activated in
 * the problems window to their place. GoTo makes the finding's document current and then acts by
 * the object's kind. A trigger or team type opens its list window. A placed object is centred on
 * the map and selected in its editing mode. Otherwise the view is centred on the finding's cell.
 */
#include "editor/CheckActions.h"

#include <QAction>
#include <QMenu>

#include "edit/ModeLists.h"
#include "edit/ScenarioDocument.h"
#include "editor/AiWindows.h"
#include "editor/MapPane.h"
#include "editor/ModePanel.h"
#include "editor/OpenScenarios.h"
#include "editor/Problems.h"
#include "qtutil/MenuItems.h"
#include "scenario/MapObject.h"
#include "scenario/Scenario.h"
#include "scenario/ScenarioLint.h"

namespace {

// The editing mode that places and picks a kind of map object (0 for none).
int ModeOfKind(int32_t kind) {
  // Searches the modes from Overlay to CellTriggers in order and returns the first whose ModeKind
  // matches; 0 means no mode places that kind.
  for (int mode = TEditMode::Overlay; mode <= TEditMode::CellTriggers; ++mode)
    if (ModeKind(mode) == kind) return mode;
  return 0;
}

bool InScenario(const TScenario& s, const TIniObject* o) {
  return o && s.Objects.TCollect::IndexOf(const_cast<TIniObject*>(o)) >= 0;
}

}  // namespace

TCheckActions::TCheckActions(TOpenScenarios& scenarios, TProblems& problems, TMapPane& pane, TModePanel& modes,
                             TAiWindows& ai, QWidget* window)
    : QObject(window), scenarios_(scenarios), problems_(problems), pane_(pane), modes_(modes), ai_(ai) {
  setObjectName("CheckActions");
  menu_ = new QMenu("&Tools", window);
  menu_->setObjectName("Tools1");
  AddMenuItem(this, menu_, "Checkscenario1", "Check scenario", Qt::Key_F7, [this] { problems_.CheckCurrent(); });
  connect(&problems_, &TProblems::findingActivated, this,
          [this](TScenarioDocument* d, const TLintFinding& f) { GoTo(d, f); });
  scenarios_.ShowWhileOpen(menu_->menuAction());
}

void TCheckActions::GoTo(TScenarioDocument* document, const TLintFinding& finding) {
  // A finding of a document that has been closed is dropped.
  if (!scenarios_.IsOpen(document)) return;
  if (scenarios_.Current() != document) scenarios_.SetCurrent(document);
  scenarios_.WithCurrent([&](TScenarioDocument& d) {
    TScenario& s = d.Scenario();
    // The scenario may have changed since the check: an object that has gone is not looked at.
    const TIniObject* object = InScenario(s, finding.Object) ? finding.Object : nullptr;
    if (object && object->Kind == TObjectKind::Trigger) {
      ai_.ShowTriggerByName(object->GetName());
      return;
    }
    if (object && object->Kind == TObjectKind::TeamType) {
      ai_.ShowTeamByName(object->GetName());
      return;
    }
    const auto* placed = dynamic_cast<const TMapObject*>(object);
    // A placed object with a negative cell falls through to the finding's own cell.
    if (placed && placed->Cell >= 0) {
      pane_.CenterViewOn(placed->X, placed->Y);
      // Only a kind that has a mode switches the mode and selects the entry; otherwise the view is
      // only centred.
      if (const int mode = ModeOfKind(placed->Kind)) {
        modes_.SetMode(mode);
        modes_.SelectListEntry(mode, placed->GetName());
      }
      pane_.RequestScreenRedraw();
      return;
    }
    // The cell index is row-major: were the map 64 cells wide, cell 130 would be x 2, y 2. A cell
    // outside the map is ignored.
    if (finding.Cell >= 0 && finding.Cell < ScenarioCellCount)
      pane_.CenterViewOn(finding.Cell % ScenarioMapSize, finding.Cell / ScenarioMapSize);
  });
}
