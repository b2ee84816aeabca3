// The status bar: the cell under the pointer and what lies there, the mode and type, the zoom level,
// the block, and the short messages of saving and exporting.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "GuiTestUtil.h"
#include "edit/CellInfo.h"
#include "edit/ModeLists.h"
#include "edit/ScenarioDocument.h"
#include "editor/ImageControl.h"
#include "editor/StatusBar.h"
#include "qtutil/Latin1.h"
#include "scenario/IniObject.h"
#include "scenario/MapObject.h"
#include "scenario/Scenario.h"

using guitest::EditorRun;

namespace {

// Counts the paint events of a widget.
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

void MoveTo(EditorRun& run, int column, int row) {
  const TPoint p = run.form().Pane().View().MapToScreen({column * CellPixels + 12, row * CellPixels + 12});
  TImageControl& screen = run.screen();
  QMouseEvent e(QEvent::MouseMove, QPoint(p.x, p.y), screen.mapToGlobal(QPoint(p.x, p.y)), Qt::NoButton,
                Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&screen, &e);
}

void AltClick(EditorRun& run, int column, int row, Qt::MouseButton button = Qt::LeftButton) {
  const TPoint p = run.form().Pane().View().MapToScreen({column * CellPixels + 12, row * CellPixels + 12});
  TImageControl& screen = run.screen();
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent e(type, QPoint(p.x, p.y), screen.mapToGlobal(QPoint(p.x, p.y)), button,
                  type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton, Qt::AltModifier);
    QApplication::sendEvent(&screen, &e);
  }
}

}  // namespace

// A pointer move names the cell under it and what lies there, at any level, and draws no map.
TEST(StatusBar, PointerMoveShowsTheCellAndDrawsNoMap) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  TEditForm& f = run.form();
  TScenario& s = f.Scenarios().Current()->Scenario();
  // A cell with a unit on it, shown in the middle of the view.
  int32_t i = -1;
  const auto* unit = static_cast<const TMapObject*>(s.NextObject(TObjectKind::Unit, i));
  ASSERT_NE(unit, nullptr);
  const int column = unit->Cell % ScenarioMapSize, row = unit->Cell / ScenarioMapSize;
  QLabel* cell = f.Status().CellLabel();
  PaintCounter counter;
  run.screen().installEventFilter(&counter);
  for (int percent : {100, 400, 25}) {
    SCOPED_TRACE(percent);
    f.Pane().View().SetZoomPercent(percent);
    f.Pane().UpdateViewSize();
    f.Pane().CenterViewOn(column, row);
    f.Pane().FlushRedraws();
    QApplication::processEvents();
    counter.paints = 0;
    MoveTo(run, column, row);
    const std::string expected = CellInfoText(s, column, row, f.Pane().View().VisibleMask);
    EXPECT_EQ(Latin1(cell->text()), expected);
    EXPECT_NE(expected.find("| vehicle "), std::string::npos) << expected;
    MoveTo(run, column + 1, row);
    EXPECT_EQ(Latin1(cell->text()), CellInfoText(s, column + 1, row, f.Pane().View().VisibleMask));
    EXPECT_FALSE(f.Pane().RedrawPending());
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
  }
  run.screen().removeEventFilter(&counter);
}

// The mode and type, the zoom level and the block follow; saving and exporting say where they wrote.
TEST(StatusBar, ShowsModeZoomBlockAndMessages) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  TEditForm& f = run.form();
  TStatusBar& status = f.Status();
  EXPECT_TRUE(f.statusBar()->isVisible());

  f.Modes().SetMode(TEditMode::Units);
  QListWidget* units = f.Modes().ListBox(ModeList(TEditMode::Units));
  units->setCurrentRow(2);
  EXPECT_EQ(status.ModeLabel()->text(), "units: " + units->currentItem()->text().trimmed());
  f.Modes().SetMode(TEditMode::Waypoints);
  EXPECT_TRUE(status.ModeLabel()->text().startsWith("waypoints")) << status.ModeLabel()->text().toStdString();

  EXPECT_EQ(status.ZoomLabel()->text(), "100 %");
  run.Trigger("ZoomIn1");
  EXPECT_EQ(status.ZoomLabel()->text(), "200 %");
  run.Trigger("Zoom1");
  EXPECT_EQ(status.ZoomLabel()->text(), "100 %");

  EXPECT_TRUE(status.BlockLabel()->isHidden());
  f.Pane().CenterViewOn(20, 20);
  AltClick(run, 22, 21);
  AltClick(run, 18, 19);
  EXPECT_FALSE(status.BlockLabel()->isHidden());
  EXPECT_EQ(status.BlockLabel()->text(), "block 18, 19 to 22, 21 (5 x 3)");
  AltClick(run, 18, 19, Qt::RightButton);
  EXPECT_TRUE(status.BlockLabel()->isHidden());

  ASSERT_TRUE(f.Scenarios().SaveCurrent());
  EXPECT_EQ(f.statusBar()->currentMessage(), "Saved " + Q(run.WorkFile("scg01ea.ini")));
  const QString png = Q(run.WorkFile("map.png"));
  f.FileActions().askExportFileName = [png](const QString&) { return png; };
  run.Trigger("Exportmapimage1");
  EXPECT_EQ(f.statusBar()->currentMessage(), "Exported " + png);
}
