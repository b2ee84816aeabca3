// The map at every zoom level through the real map control: its picture and radar against the
// engine's, clicks landing on the cell under the pointer, the wheel, and the zoom items.
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "GuiTestUtil.h"
#include "edit/ModeLists.h"
#include "edit/ScenarioDocument.h"
#include "editor/ImageControl.h"
#include "scenario/IniObject.h"
#include "scenario/MapObject.h"
#include "scenario/MapView.h"
#include "scenario/Scenario.h"

using guitest::EditorRun;

namespace {

TEditFormOptions Sized() {
  TEditFormOptions options;
  options.screenshotSize = QSize(1000, 700);  // a fixed window, whatever the screen
  return options;
}

// The control position of the centre of a cell at the pane's current level.
QPoint CellCentre(EditorRun& run, int column, int row) {
  const TPoint p = run.form().Pane().View().MapToScreen({column * CellPixels + 12, row * CellPixels + 12});
  return QPoint(p.x, p.y);
}

void SendMouse(EditorRun& run, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
  TImageControl& screen = run.screen();
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent e(type, at, screen.mapToGlobal(at), button, held, mods);
  QApplication::sendEvent(&screen, &e);
}

void Click(EditorRun& run, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  SendMouse(run, QEvent::MouseButtonPress, at, Qt::LeftButton, mods);
  SendMouse(run, QEvent::MouseButtonRelease, at, Qt::LeftButton, mods);
}

void Wheel(EditorRun& run, QPoint at, QPoint delta, Qt::KeyboardModifiers mods) {
  TImageControl& screen = run.screen();
  QWheelEvent e(at, screen.mapToGlobal(at), QPoint(), delta, Qt::NoButton, mods, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&screen, &e);
}

bool HasObjectAt(TScenario& s, int32_t kind, int column, int row) {
  int32_t i = -1;
  while (const TIniObject* o = s.NextObject(kind, i))
    if (static_cast<const TMapObject*>(o)->Cell == row * ScenarioMapSize + column) return true;
  return false;
}

}  // namespace

// The map control shows exactly what the engine composes for the same view, and the radar frames
// the same view, at every level.
TEST(MapZoom, PictureAndRadarEqualTheEnginesAtEveryLevel) {
  EditorRun run(Sized());
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  TMapPane& pane = run.form().Pane();
  pane.CenterViewOn(60, 60);
  const QPoint middle(run.screen().width() / 2, run.screen().height() / 2);
  for (int percent : TMapView::ZoomLevels) {
    SCOPED_TRACE(percent);
    pane.ZoomAround(percent, middle);
    pane.DrawScreen();
    pane.DrawRadar();
    const TMapView& shown = pane.View();
    ASSERT_EQ(shown.ZoomPercent(), percent);
    TMapView engine;
    engine.SetZoomPercent(percent);
    engine.VisibleMask = shown.VisibleMask;
    engine.ViewOrigin = shown.ViewOrigin;
    engine.SetImageSize(run.screen().width(), run.screen().height());
    EXPECT_EQ(engine.ViewSize.x, shown.ViewSize.x);
    EXPECT_EQ(engine.ViewSize.y, shown.ViewSize.y);
    TScenarioDocument& doc = *run.form().Scenarios().Current();
    TScenario& s = doc.Scenario();
    ASSERT_TRUE(engine.DrawScreen(s, doc.View(), run.cache()));
    const TRawImage& expected = *engine.ScreenBuffer();
    const QImage picture = run.screen().Picture();
    ASSERT_EQ(picture.width(), expected.Width());
    ASSERT_EQ(picture.height(), expected.Height());
    int differing = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        differing += picture.pixelIndex(x, y) != expected.Pixels()[static_cast<size_t>(y) * expected.Width() + x];
    EXPECT_EQ(differing, 0);
    TScenarioView radarView = doc.View();
    ASSERT_TRUE(engine.DrawRadar(s, radarView));
    const QImage radar = run.radar().Picture();
    ASSERT_EQ(radar.width(), 128);
    int radarDiffering = 0;
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x)
        radarDiffering += radar.pixelIndex(x, y) != engine.RadarPicture().Pixels()[static_cast<size_t>(y) * 128 + x];
    EXPECT_EQ(radarDiffering, 0);
  }
}

// A click places on the cell under the pointer and Alt sets a block corner there, at every level.
TEST(MapZoom, ClicksLandOnTheCellUnderThePointerAtEveryLevel) {
  EditorRun run(Sized());
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  TEditForm& f = run.form();
  TScenario& s = f.Scenarios().Current()->Scenario();
  const TScenarioView& v = f.Scenarios().Current()->View();
  f.Modes().SetMode(TEditMode::Overlay);
  QListWidget* list = f.Modes().ListBox(ModeList(TEditMode::Overlay));
  const auto found = list->findItems("BRIK", Qt::MatchExactly);
  ASSERT_FALSE(found.isEmpty());
  list->setCurrentItem(found.first());
  f.Pane().CenterViewOn(20, 20);
  int n = 0;
  for (int percent : TMapView::ZoomLevels) {
    SCOPED_TRACE(percent);
    f.Pane().ZoomAround(percent, QPoint(0, 0));
    // A different cell per level, off the view's top-left cell, where the map is empty.
    const int column = f.Pane().View().ViewOrigin.x / CellPixels + 3 + n, row = f.Pane().View().ViewOrigin.y / CellPixels + 2;
    ++n;
    ASSERT_FALSE(HasObjectAt(s, TObjectKind::Overlay, column, row));
    Click(run, CellCentre(run, column, row));
    EXPECT_TRUE(HasObjectAt(s, TObjectKind::Overlay, column, row));
    EXPECT_FALSE(HasObjectAt(s, TObjectKind::Overlay, column + 1, row));
    Click(run, CellCentre(run, column, row + 1), Qt::AltModifier);
    Click(run, CellCentre(run, column + 2, row + 3), Qt::AltModifier);
    EXPECT_TRUE(v.BlockSelected);
    EXPECT_EQ(v.BlockStart.x, column);
    EXPECT_EQ(v.BlockStart.y, row + 1);
    EXPECT_EQ(v.BlockEnd.x, column + 2);
    EXPECT_EQ(v.BlockEnd.y, row + 3);
    SendMouse(run, QEvent::MouseButtonPress, CellCentre(run, column, row), Qt::RightButton, Qt::AltModifier);
    SendMouse(run, QEvent::MouseButtonRelease, CellCentre(run, column, row), Qt::RightButton, Qt::AltModifier);
    EXPECT_FALSE(v.BlockSelected);
  }
}

// The wheel scrolls a ninth of the view a notch, sideways with Shift; with Ctrl it zooms a level a
// notch around the pointer (smaller steps add up).
TEST(MapZoom, WheelScrollsAndZoomsAroundThePointer) {
  EditorRun run(Sized());
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  TMapPane& pane = run.form().Pane();
  struct Row {
    const char* name;
    QPoint delta;
    Qt::KeyboardModifiers mods;
    int startPercent;
    int dx, dy;  // in ninths of the view
    int percent;
    bool stays;  // the map pixel under the pointer stays (the view is not held at the map's edge)
  };
  const Row rows[] = {
      {"down a notch", {0, -120}, Qt::NoModifier, 100, 0, 1, 100, false},
      {"up two notches", {0, 240}, Qt::NoModifier, 100, 0, -2, 100, false},
      {"Shift: sideways", {0, -120}, Qt::ShiftModifier, 100, 1, 0, 100, false},
      {"sideways turn", {120, 0}, Qt::NoModifier, 100, -1, 0, 100, false},
      {"down at 400 %", {0, -120}, Qt::NoModifier, 400, 0, 1, 400, false},
      {"Ctrl: in", {0, 120}, Qt::ControlModifier, 100, 0, 0, 200, true},
      {"Ctrl: in from 200 %", {0, 120}, Qt::ControlModifier, 200, 0, 0, 400, true},
      {"Ctrl: out", {0, -120}, Qt::ControlModifier, 200, 0, 0, 100, true},
      {"Ctrl: out two levels", {0, -240}, Qt::ControlModifier, 100, 0, 0, 25, false},
      {"Ctrl: held at 400 %", {0, 120}, Qt::ControlModifier, 400, 0, 0, 400, true},
  };
  const QPoint at(300, 200);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_TRUE(pane.View().SetZoomPercent(r.startPercent));
    pane.UpdateViewSize();
    pane.CenterViewOn(64, 64);
    const TPoint before = pane.ScrollPosition();
    const TPoint under = pane.View().ScreenToMap({at.x(), at.y()});
    const TPoint ninth{pane.View().ViewSize.x / 9, pane.View().ViewSize.y / 9};
    Wheel(run, at, r.delta, r.mods);
    EXPECT_EQ(pane.View().ZoomPercent(), r.percent);
    if (r.percent == r.startPercent && !r.stays) {
      EXPECT_EQ(pane.ScrollPosition().x, before.x + r.dx * ninth.x);
      EXPECT_EQ(pane.ScrollPosition().y, before.y + r.dy * ninth.y);
    }
    if (r.stays) {
      // The map pixel under the pointer stays under it (within the new level's pixel).
      const TPoint now = pane.View().ScreenToMap({at.x(), at.y()});
      EXPECT_LE(std::abs(now.x - under.x), 4);
      EXPECT_LE(std::abs(now.y - under.y), 4);
      EXPECT_EQ(pane.View().ViewOrigin.x, pane.ScrollPosition().x);
    }
  }
  // Half notches add up to one level.
  ASSERT_TRUE(pane.View().SetZoomPercent(100));
  Wheel(run, at, {0, 60}, Qt::ControlModifier);
  EXPECT_EQ(pane.View().ZoomPercent(), 100);
  Wheel(run, at, {0, 60}, Qt::ControlModifier);
  EXPECT_EQ(pane.View().ZoomPercent(), 200);
}

// Zoom in and out step through the levels and stop at the ends; Zoom (Ctrl+Z) toggles 100 and 200 %
// with its check mark; Whole map takes the largest level that shows all of the map.
TEST(MapZoom, ZoomItemsStepToggleAndShowTheWholeMap) {
  EditorRun run(Sized());
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  TMapPane& pane = run.form().Pane();
  auto* zoom = run.form().findChild<QAction*>("Zoom1");
  ASSERT_NE(zoom, nullptr);
  struct Step {
    const char* item;
    int percent;
    bool checked;
  };
  const Step steps[] = {{"ZoomIn1", 200, true},   {"ZoomIn1", 400, false},  {"ZoomIn1", 400, false},
                        {"Zoom1", 200, true},     {"Zoom1", 100, false},    {"ZoomOut1", 50, false},
                        {"ZoomOut1", 25, false},  {"ZoomOut1", 25, false},  {"Zoom1", 200, true},
                        {"ZoomOut1", 100, false}, {"WholeMap1", 25, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.item);
    run.Trigger(s.item);
    EXPECT_EQ(pane.View().ZoomPercent(), s.percent);
    EXPECT_EQ(zoom->isChecked(), s.checked);
  }
  // No level shows the whole map's height in a 1000 x 700 window: the smallest, from the map's corner.
  EXPECT_EQ(pane.ScrollPosition().x, 0);
  EXPECT_EQ(pane.ScrollPosition().y, 0);
  EXPECT_GE(pane.View().ViewSize.x, TMapPane::MapPixels);
}
