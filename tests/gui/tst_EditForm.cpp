// The editor window through its real widgets: start-up, the map picture, scrolling, zoom, layers,
// modes and lists, open scenarios, saving and the questions that keep unsaved changes.
#include <QAction>
#include <QDialog>
#include <QFileDialog>
#include <QApplication>
#include <QBackingStore>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QMouseEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "EditorFixture.h"
#include "GuiTestUtil.h"
#include "dialogs/SetVisibleForm.h"
#include "core/ReadWholeFile.h"
#include "edit/IniEdits.h"
#include "edit/ModeLists.h"
#include "edit/ScenarioDocument.h"
#include "edit/ScenarioEdits.h"
#include "editor/ImageControl.h"
#include "graphics/GameData.h"
#include "graphics/GrData.h"
#include "scenario/MapObjects.h"
#include "scenario/MapView.h"
#include "scenario/ObjectPictures.h"
#include "scenario/Scenario.h"

using guitest::EditorRun;

namespace {

// Finds the scroll bar by object name; nullptr when the form has no such child.
QScrollBar* Bar(TEditForm& f, const char* name) { return f.findChild<QScrollBar*>(name); }

// A press with an explicit position (QTest takes (0, 0) for "the middle of the widget").
void Press(QWidget* w, QPoint p, Qt::MouseButton button = Qt::LeftButton) {
  // Both positions come from p, the global one through the widget's own mapping, and the release
  // holds no buttons, as at the end of a real click.
  QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), button, button, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), button, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// False both when no menu has that name and when its menu-bar action is hidden.
bool MenuVisible(TEditForm& f, const char* objectName) {
  auto* m = f.findChild<QMenu*>(objectName);
  return m && m->menuAction()->isVisible();
}

// Changes the current scenario through the edit layer, as any edit does.
void Touch(TEditForm& f) {
  // The value is one more than the current Icons[130], with the uint8_t cast taking 255 to 0; the
  // edit is named "Paint", which the Undo item shows later as "&Undo Paint".
  edits::SetGround(*f.Scenarios().Current(), "Paint", {{130, 7, static_cast<uint8_t>(f.Scenarios().CurrentScenario()->Icons[130] + 1)}});
}

}  // namespace

TEST(EditForm, WithoutAScenarioOnlyTheMenuBarShows) {
  EditorRun run;  // the picker is cancelled at start
  TEditForm& f = run.form();
  // The picker is asked once at start even though no scenario opens.
  EXPECT_EQ(run.pickerCalls, 1);
  EXPECT_EQ(f.Scenarios().Count(), 0);
  EXPECT_EQ(f.windowTitle(), "Stormline:Ironfall Scenario Editor");
  // With no scenario the client area has no height, and resizing the window gives it none.
  EXPECT_EQ(f.ClientHeight(), 0);
  f.resize(f.width(), 600);
  EXPECT_EQ(f.ClientHeight(), 0);
  EXPECT_TRUE(f.findChild<QMenu*>("File1")->menuAction()->isVisible());
  // Edit, visibility and mode menus stay hidden until a scenario is open; Open is the File item
  // offered.
  for (const char* hidden : {"EditMenu1", "Visible1", "Mode1"}) EXPECT_FALSE(MenuVisible(f, hidden)) << hidden;
  EXPECT_FALSE(f.findChild<QAction*>("Zoom1")->isVisible());
  EXPECT_FALSE(f.findChild<QAction*>("Savescenario1")->isVisible());
  EXPECT_TRUE(f.findChild<QAction*>("Openscenario1")->isVisible());
  EXPECT_EQ(f.Modes().Mode(), TEditMode::None);
}

// A scenario on the command line opens without the picker, from any directory, also one whose name
// is in Latin-1 (no UTF-8): it is found by its bytes and saved back to them.
TEST(EditForm, CommandLineScenarioOpensWithoutThePicker) {
  struct Row {
    const char* what;
    const char* directory;  // under a fresh directory
    bool exists;
  };
  // A plain directory, one whose name has a byte that is not UTF-8, and a file that does not
  // exist.
  const Row rows[] = {{"a file", "maps", true}, {"a Latin-1 directory", "caf\xe9", true}, {"missing", "maps", false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TEditFormOptions options;
    testutil::TempDir elsewhere;
    const std::string dir = elsewhere.file(r.directory);
    std::filesystem::create_directory(dir);
    // Each row gets a fresh temporary directory, so the path is absolute and outside the editor's
    // working directory.
    const std::string path = dir + (r.exists ? "/mission.ini" : "/missing.ini");
    if (r.exists) testutil::WriteFile(path, "[Basic]\r\nName=Far away\r\n[Map]\r\nTheater=SNOW\r\n");
    options.scenarioArgs = {path};
    // The path reaches the editor through options.scenarioArgs, as a command-line scenario does.
    EditorRun run(options);
    if (r.exists) {
      EXPECT_EQ(run.pickerCalls, 0);
      ASSERT_EQ(run.form().Scenarios().Count(), 1);
      // The title joins the file name and the Name value from [Basic].
      EXPECT_EQ(run.form().windowTitle(), "mission.ini \"Far away\"");
      EXPECT_GT(run.form().ClientHeight(), 0);
      EXPECT_EQ(run.form().Modes().Mode(), TEditMode::Templates);
      EXPECT_EQ(run.form().Scenarios().Current()->FilePath(), path);
      Touch(run.form());
      run.messages.Clear();
      run.Trigger("Savescenario1");
      ASSERT_FALSE(run.messages.Texts().empty());
      EXPECT_EQ(run.messages.Texts().back(), "Saved to '" + path + "'.");
      // The save wrote back to the very path the scenario was opened from.
      EXPECT_EQ(testutil::ReadFile(path), run.form().Scenarios().Current()->SavedText());
    } else {
      // The message first, then the picker.
      EXPECT_EQ(run.messages.Texts(), std::vector<std::string>{"File '" + path + "' not found."});
      EXPECT_EQ(run.pickerCalls, 1);
    }
  }
}

TEST(EditForm, MapPictureEqualsTheMapViewForTheSameState) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  TEditForm& f = run.form();
  struct Step {
    const char* what;
    std::function<void()> act;
  };
  // Steps apply on top of each other, so the last one checks scrolling, grid, zoom and hidden
  // layers together.
  const Step steps[] = {
      {"opened", [] {}},
      {"scrolled", [&] { f.Pane().CenterViewOn(64, 70); }},
      {"grid", [&] { run.Trigger("Grid1"); }},
      {"zoom", [&] { run.Trigger("Zoom1"); }},
      {"layers", [&] { f.Pane().SetVisible(TObjectKind::Building | TObjectKind::TriggerNames, false); }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    // Pending redraws are drawn now, so the control's picture matches the state just set.
    f.Pane().FlushRedraws();
    // A separate TMapView copies only origin, size, zoom, grid and visible mask from the pane and
    // draws on its own; equal pixels show the control's picture follows from these five fields and
    // the scenario.
    TMapView expected;
    expected.ViewOrigin = f.Pane().View().ViewOrigin;
    expected.ViewSize = f.Pane().View().ViewSize;
    expected.Zoom = f.Pane().View().Zoom;
    expected.Grid = f.Pane().View().Grid;
    expected.VisibleMask = f.Pane().View().VisibleMask;
    ASSERT_TRUE(expected.DrawScreen(*f.Scenarios().CurrentScenario(), f.Scenarios().Current()->View(), run.cache()));
    const TRawImage& want = *expected.ScreenBuffer();
    const QImage got = run.screen().Picture();
    ASSERT_EQ(got.width(), want.Width());
    ASSERT_EQ(got.height(), want.Height());
    // Zoom doubles each pixel, so the picture is twice ViewSize.x wide; unzoomed the two are
    // equal.
    EXPECT_EQ(got.width(), f.Pane().View().Zoom ? 2 * f.Pane().View().ViewSize.x : f.Pane().View().ViewSize.x);
    // Compared row by row over Width bytes, one byte per pixel: QImage rows can be padded past the
    // width, so comparing the whole buffer at once could fail on padding alone.
    for (int y = 0; y < want.Height(); ++y)
      ASSERT_EQ(std::memcmp(got.constScanLine(y), want.Pixels() + static_cast<size_t>(y) * want.Width(),
                            static_cast<size_t>(want.Width())), 0)
          << "row " << y;
    // Besides the indices, the picture carries the screen colour table.
    EXPECT_EQ(got.colorTable(), ScreenColourTable());
  }
}

// What the map control shows is its picture in the palette's colours, both where a repaint writes
// straight into the window's surface and in a grab (a painter on a picture of its own).
TEST(EditForm, MapControlShowsThePictureInPaletteColours) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  TImageControl& screen = run.screen();
  run.form().Pane().CenterViewOn(50, 60);
  run.form().Pane().FlushRedraws();
  // repaint() paints at once, so the window's backing store holds the control's pixels before they
  // are read.
  screen.repaint();
  const QImage picture = screen.Picture();
  ASSERT_FALSE(picture.isNull());
  ASSERT_EQ(picture.size(), screen.size());
  QBackingStore* store = screen.backingStore();
  ASSERT_NE(store, nullptr);
  // The surface is read below as a QImage, which needs the store's paint device to be an image.
  ASSERT_EQ(store->paintDevice()->devType(), QInternal::Image);
  // The control's offset within its window, where its pixels sit on the window's surface.
  const QPoint at = screen.mapTo(screen.window(), QPoint(0, 0));
  const QImage surface = static_cast<QImage*>(store->paintDevice())
                             ->copy(QRect(at, screen.size()))
                             .convertToFormat(QImage::Format_RGB32);
  // grab() paints the control into a separate pixmap, a second painter besides the window repaint.
  const QImage grabbed = screen.grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(surface.size(), picture.size());
  ASSERT_EQ(grabbed.size(), picture.size());
  const QList<QRgb>& colours = ScreenColourTable();
  // Wrong pixels are counted rather than asserted one by one, so a bad picture fails with two
  // counts instead of a message per pixel.
  int onSurface = 0, inGrab = 0;
  for (int y = 0; y < picture.height(); ++y) {
    const uchar* indices = picture.constScanLine(y);
    const auto* shown = reinterpret_cast<const QRgb*>(surface.constScanLine(y));
    const auto* grab = reinterpret_cast<const QRgb*>(grabbed.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      // Alpha is masked off on all sides: only red, green and blue are compared with the palette
      // entry the index names.
      const QRgb want = colours[indices[x]] & 0xFFFFFF;
      onSurface += (shown[x] & 0xFFFFFF) != want;
      inGrab += (grab[x] & 0xFFFFFF) != want;
    }
  }
  EXPECT_EQ(onSurface, 0);
  EXPECT_EQ(inGrab, 0);
}

// The map's scroll bars: a repaint of the map alone leaves them be (they do not overlap it), a view
// move repaints them, and each draws its slider where the style places it.
TEST(EditForm, MapScrollBarsRepaintWithTheViewAndShowTheirSlider) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  TEditForm& f = run.form();
  QScrollBar* h = Bar(f, "HScrollBar");
  QScrollBar* v = Bar(f, "VScrollBar");
  // Neither bar overlaps the map control, so repainting the control should not touch them.
  EXPECT_FALSE(h->geometry().intersects(run.screen().geometry()));
  EXPECT_FALSE(v->geometry().intersects(run.screen().geometry()));
  // Counts Paint events on both bars and lets every event through.
  struct TPaints : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      count += e->type() == QEvent::Paint;
      return false;
    }
  } paints;
  h->installEventFilter(&paints);
  v->installEventFilter(&paints);
  // Paints still pending from opening are delivered before the count starts.
  QApplication::processEvents();
  paints.count = 0;
  run.screen().repaint();
  EXPECT_EQ(paints.count, 0);
  f.Pane().CenterViewOn(30, 90);
  f.Pane().FlushRedraws();
  run.screen().repaint();
  // Moving the view gives two paint events in all across the two bars.
  EXPECT_EQ(paints.count, 2);

  for (QScrollBar* bar : {h, v}) {
    SCOPED_TRACE(bar->objectName().toStdString());
    // Each bar is checked at both ends of its range, where the slider rests against one end of the
    // groove.
    for (int value : {bar->minimum(), bar->maximum()}) {
      bar->setValue(value);
      // The option is filled from the bar's public state the way the bar's own style option would
      // be, so the style can say where slider and groove lie.
      QStyleOptionSlider option;
      option.initFrom(bar);
      option.orientation = bar->orientation();
      option.minimum = bar->minimum();
      option.maximum = bar->maximum();
      option.sliderPosition = option.sliderValue = bar->value();
      option.pageStep = bar->pageStep();
      option.singleStep = bar->singleStep();
      option.subControls = QStyle::SC_All;
      const QRect slider = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
      const QRect groove = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar);
      ASSERT_FALSE(slider.isEmpty());
      const QImage picture = bar->grab().toImage();
      // The slider's centre is drawn in the palette's Button colour.
      EXPECT_EQ(picture.pixel(slider.center()), bar->palette().color(QPalette::Button).rgb());
      // The groove beyond the slider's far end (the bar is at one end of its range).
      const QPoint beyond = value == bar->minimum() ? groove.bottomRight() - QPoint(2, 2) : groove.topLeft() + QPoint(2, 2);
      EXPECT_FALSE(slider.contains(beyond));
      // Groove outside the slider shows the palette's Mid colour.
      EXPECT_EQ(picture.pixel(beyond), bar->palette().color(QPalette::Mid).rgb());
    }
  }
}

TEST(EditForm, ScrollBarsFollowTheViewSizeAndZoom) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  TEditForm& f = run.form();
  struct Row {
    bool zoom;
    int view, maximum, large, small;
  };
  // The control is 377 × 377 in both rows. Unzoomed the view is 377 map pixels, zoomed (377 + 1) /
  // 2 = 189. The page step is a third of the view (125, 63) and the single step a ninth (41, 21),
  // rounded down; maximum plus view is 3072 in both rows (2695 + 377, 2883 + 189).
  const Row rows[] = {{false, 377, 2695, 125, 41}, {true, 189, 2883, 63, 21}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.zoom);
    // Sized by hand so the numbers do not depend on the window's layout.
    run.screen().resize(377, 377);  // the control, as the window's layout would size it
    // Zoom1 toggles, so it is triggered only when the state differs from the row.
    if (f.Pane().View().Zoom != r.zoom) run.Trigger("Zoom1");
    // Recomputes the view from the control's new size.
    f.Pane().UpdateViewSize();
    EXPECT_EQ(f.Pane().View().ViewSize.x, r.view);
    EXPECT_EQ(f.Pane().View().ViewSize.y, r.view);
    for (const char* name : {"HScrollBar", "VScrollBar"}) {
      QScrollBar* b = Bar(f, name);
      EXPECT_EQ(b->minimum(), 0);
      EXPECT_EQ(b->maximum(), r.maximum) << name;
      EXPECT_EQ(b->pageStep(), r.large) << name;
      EXPECT_EQ(b->singleStep(), r.small) << name;
    }
  }
}

TEST(EditForm, RadarClicksKeysAndShiftDragMoveTheView) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  TEditForm& f = run.form();
  QScrollBar* h = Bar(f, "HScrollBar");
  QScrollBar* v = Bar(f, "VScrollBar");

  // The radar's top-left pixel scrolls both bars to 0.
  Press(&run.radar(), QPoint(0, 0));
  EXPECT_EQ(h->value(), 0);
  EXPECT_EQ(v->value(), 0);
  // The right button moves the view too; the far corner (127, 127) puts both bars at their
  // maximum.
  Press(&run.radar(), QPoint(127, 127), Qt::RightButton);
  EXPECT_EQ(h->value(), h->maximum());
  EXPECT_EQ(v->value(), v->maximum());
  // Moving over the radar without a button does not scroll.
  QTest::mouseMove(&run.radar(), QPoint(60, 60));
  EXPECT_EQ(h->value(), h->maximum());

  f.Pane().CenterViewOn(64, 64);
  // A shifted arrow moves by a ninth of the view, the same as the bars' single step.
  const int x0 = h->value(), y0 = v->value(), step = f.Pane().View().ViewSize.x / 9;
  QTest::keyClick(&run.screen(), Qt::Key_Right);
  EXPECT_EQ(h->value(), x0);  // plain keys belong to the focused control
  QTest::keyClick(&run.screen(), Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(h->value(), x0 + step);
  // Alt+PageDown moves diagonally: one more step right and a ninth of the view's height down.
  QTest::keyClick(&run.screen(), Qt::Key_PageDown, Qt::AltModifier);
  EXPECT_EQ(h->value(), x0 + 2 * step);
  EXPECT_EQ(v->value(), y0 + f.Pane().View().ViewSize.y / 9);

  // At the top-left corner Ctrl+Home changes nothing and asks for no redraw.
  f.Pane().CenterViewOn(0, 0);
  f.Pane().FlushRedraws();
  QTest::keyClick(&run.screen(), Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(h->value(), 0);
  // No pending redraw: the unchanged position counted as no move at all.
  EXPECT_FALSE(f.Pane().RedrawPending());

  // A Shift drag keeps the anchored map pixel under the pointer.
  f.Pane().CenterViewOn(64, 64);
  const QPoint start(300, 200);
  // The map pixel under the press: the bar values are the view origin in map pixels, so origin
  // plus pointer position must stay this value while dragging.
  const QPoint anchor(h->value() + start.x(), v->value() + start.y());
  QTest::mousePress(&run.screen(), Qt::LeftButton, Qt::ShiftModifier, start);
  for (QPoint p : {QPoint(250, 180), QPoint(200, 100), QPoint(420, 330)}) {
    // Each move carries the held left button and Shift, as a real drag would.
    QMouseEvent move(QEvent::MouseMove, p, run.screen().mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(&run.screen(), &move);
    EXPECT_EQ(h->value() + p.x(), anchor.x());
    EXPECT_EQ(v->value() + p.y(), anchor.y());
  }
  EXPECT_TRUE(f.Pane().DragScrolling());
  // A move with no button held ends the drag.
  QMouseEvent plain(QEvent::MouseMove, QPoint(10, 10), run.screen().mapToGlobal(QPoint(10, 10)), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&run.screen(), &plain);
  EXPECT_FALSE(f.Pane().DragScrolling());
}

TEST(EditForm, ZoomKeepsTheTopLeftPixelAndSwitchingScenariosKeepsEachViewPosition) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  ASSERT_TRUE(run.Open("scu01ea.ini"));
  TEditForm& f = run.form();
  EXPECT_EQ(f.windowTitle().toStdString(), f.Scenarios().CurrentScenario()->Title);
  f.Pane().CenterViewOn(30, 40);
  // The origin of the scenario opened second, current now; it must survive the zoom round trip and
  // the switch away and back.
  const TPoint second = f.Pane().View().ViewOrigin;
  const TPoint size = f.Pane().View().ViewSize;
  run.Trigger("Zoom1");
  EXPECT_EQ(f.Pane().View().ViewOrigin.x, second.x);
  EXPECT_EQ(f.Pane().View().ViewOrigin.y, second.y);
  // Zoom halves the view, rounding up, e.g. 377 becomes 189.
  EXPECT_EQ(f.Pane().View().ViewSize.x, (size.x + 1) / 2);
  // Zoom1 again turns zoom off, so the later checks run unzoomed.
  run.Trigger("Zoom1");

  run.Trigger("N11");  // Ctrl+F1: the first one
  EXPECT_EQ(f.Scenarios().Current(), f.Scenarios().At(0));
  f.Pane().CenterViewOn(90, 100);
  const TPoint first = f.Pane().View().ViewOrigin;
  // Ctrl+F2 sent to the map control makes the second scenario current and brings back its own
  // origin.
  QTest::keyClick(&run.screen(), Qt::Key_F2, Qt::ControlModifier);
  ASSERT_EQ(f.Scenarios().Current(), f.Scenarios().At(1));
  EXPECT_EQ(f.Pane().View().ViewOrigin.x, second.x);
  EXPECT_EQ(f.Pane().View().ViewOrigin.y, second.y);
  EXPECT_EQ(f.windowTitle().toStdString(), f.Scenarios().CurrentScenario()->Title);
  QTest::keyClick(&run.screen(), Qt::Key_F3, Qt::ControlModifier);  // no third scenario: nothing
  EXPECT_EQ(f.Scenarios().Current(), f.Scenarios().At(1));
  run.Trigger("N11");
  // The first scenario's origin stayed as it was set before the switch.
  EXPECT_EQ(f.Pane().View().ViewOrigin.x, first.x);
  EXPECT_EQ(f.Pane().View().ViewOrigin.y, first.y);
}

TEST(EditForm, VisibilityDialogAndMenuSetTheLayers) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  TEditForm& f = run.form();
  const int32_t before = f.Pane().View().VisibleMask;
  guitest::AnswerModal([](QWidget* w) {
    auto* d = qobject_cast<TSetVisibleForm*>(w);
    ASSERT_NE(d, nullptr);
    d->SetMask(0);
    d->reject();
  });
  // Rejecting the dialog discards its mask change.
  run.Trigger("Set1");
  EXPECT_EQ(f.Pane().View().VisibleMask, before);

  guitest::AnswerModal([](QWidget* w) {
    auto* d = qobject_cast<TSetVisibleForm*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Visibility");
    d->SetMask(0);
    d->accept();
  });
  run.Trigger("Set1");
  // Accepting a mask of 0 still leaves the trigger-name layer on, and the menu marks follow the
  // mask.
  EXPECT_EQ(f.Pane().View().VisibleMask, TObjectKind::TriggerNames);
  EXPECT_FALSE(f.findChild<QAction*>("Structures1")->isChecked());
  EXPECT_TRUE(f.findChild<QAction*>("TriggerName1")->isChecked());

  run.Trigger("Structures1");  // the item flips its mark and the layer follows
  EXPECT_EQ(f.Pane().View().VisibleMask, TObjectKind::TriggerNames | TObjectKind::Building);
  run.Trigger("TriggerName1");
  EXPECT_EQ(f.Pane().View().VisibleMask, TObjectKind::Building);
  // The TriggerName1 item also drives the global ShowTriggerNames flag.
  EXPECT_FALSE(ShowTriggerNames);
  run.Trigger("TriggerName1");
  EXPECT_TRUE(ShowTriggerNames);
}

TEST(EditForm, ModesShowTheirListsAndPreview) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  TEditForm& f = run.form();
  auto* notebook = f.findChild<QStackedWidget*>("Notebook1");
  auto* preview = f.findChild<TImageControl*>("Preview");
  struct Row {
    int mode;
    int page;
    const char* title;
    bool preview;
  };
  // Base and Structures share list page 4; the waypoint and cell-trigger modes show no preview.
  const Row rows[] = {
      {TEditMode::Templates, 0, "&Mode (template)", true}, {TEditMode::Overlay, 1, "&Mode (overlay)", true},
      {TEditMode::Smudge, 2, "&Mode (smudge)", true},      {TEditMode::Terrain, 3, "&Mode (terrain)", true},
      {TEditMode::Base, 4, "&Mode (base)", true},          {TEditMode::Structures, 4, "&Mode (structures)", true},
      {TEditMode::Units, 5, "&Mode (units)", true},        {TEditMode::Ships, 6, "&Mode (ships)", true},
      {TEditMode::Infantry, 7, "&Mode (infantry)", true},  {TEditMode::Waypoints, 8, "&Mode (waypoints)", false},
      {TEditMode::CellTriggers, 9, "&Mode (celltriggers)", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.title);
    // Mode actions are named "Mode" plus the number compared with Modes().Mode().
    run.Trigger(("Mode" + std::to_string(r.mode)).c_str());
    EXPECT_EQ(f.Modes().Mode(), r.mode);
    EXPECT_EQ(notebook->currentIndex(), r.page);
    EXPECT_EQ(f.findChild<QMenu*>("Mode1")->title(), r.title);
    // The popup menu's item for the mode is checked too.
    EXPECT_TRUE(f.findChild<QAction*>(("PopupMode" + std::to_string(r.mode)).c_str())->isChecked());
    EXPECT_EQ(preview->isVisible(), r.preview);
    if (r.preview) {
      // The first entry is selected and previewed.
      QListWidget* list = f.Modes().ListBox(ModeList(r.mode));
      ASSERT_GT(list->count(), 0);
      EXPECT_EQ(list->currentRow(), 0);
      // The selected type comes from the first entry's text for that mode.
      EXPECT_EQ(f.Modes().SelectedType(), TypeOfEntry(r.mode, list->item(0)->text().toStdString()));
      EXPECT_EQ(preview->Picture().size(), QSize(PreviewWidth, PreviewHeight));
    }
  }
  // The fixed lists hold every type; the waypoint list one entry per waypoint number.
  EXPECT_EQ(f.Modes().ListBox(6)->count(), 22);
  EXPECT_EQ(f.Modes().ListBox(7)->count(), 7);
  EXPECT_EQ(f.Modes().ListBox(8)->count(), 26);
  EXPECT_EQ(f.Modes().ListBox(9)->count(), 100);

  // Choosing a waypoint entry highlights it; a cell-trigger entry marks its cells.
  run.Trigger("Mode10");
  // Row 7 selects the waypoint whose number begins the row's text, as atoi reads it.
  f.Modes().ListBox(9)->setCurrentRow(7);
  EXPECT_EQ(f.Scenarios().Current()->View().SelectedWaypoint, std::atoi(f.Modes().ListBox(9)->item(7)->text().toLatin1().constData()));
  run.Trigger("Mode11");
  ASSERT_GT(f.Modes().ListBox(10)->count(), 0) << "the scenario has cell triggers";
  f.Modes().ListBox(10)->setCurrentRow(0);
  // A cell-trigger entry selects the trigger by its upper-case name and sets the waypoint back to
  // -1.
  EXPECT_FALSE(f.Scenarios().Current()->View().SelectedCellTrigger.empty());
  EXPECT_EQ(f.Scenarios().Current()->View().SelectedCellTrigger, UpperCase(f.Modes().ListBox(10)->item(0)->text().toStdString()));
  EXPECT_EQ(f.Scenarios().Current()->View().SelectedWaypoint, -1);
  run.Trigger("Mode1");
  // Leaving the mode clears the selected cell trigger.
  EXPECT_TRUE(f.Scenarios().Current()->View().SelectedCellTrigger.empty());

  run.Trigger("Fixed1");
  EXPECT_TRUE(f.Modes().FixedMode());
  // Fixed mode is on, and its speed button shows it.
  EXPECT_TRUE(f.findChild<QToolButton*>("SpeedButton4")->isChecked());
}

TEST(EditForm, SmudgeModeBecomesTemplatesInTheWinterTheaterAndListsFollowTheTheater) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scg01ea.ini"));  // desert
  TEditForm& f = run.form();
  run.Trigger("Mode3");
  EXPECT_EQ(f.Modes().Mode(), TEditMode::Smudge);
  // The template list size in the desert theater, to compare once the theater changes.
  const int desertTemplates = f.Modes().ListBox(1)->count();
  ASSERT_TRUE(run.Open("scg02ea.ini"));  // the theater without smudges
  ASSERT_EQ(f.Scenarios().CurrentScenario()->Theater, TheaterWithoutSmudges);
  // Opening a scenario in the theater without smudges while in smudge mode switches to templates.
  EXPECT_EQ(f.Modes().Mode(), TEditMode::Templates);
  run.Trigger("Mode3");
  // Asking for smudge mode in that theater gives templates again.
  EXPECT_EQ(f.Modes().Mode(), TEditMode::Templates);
  EXPECT_NE(f.Modes().ListBox(1)->count(), desertTemplates);
  // The template list is rebuilt for the new theater and holds what ObjectListEntries gives for
  // list 1.
  EXPECT_EQ(f.Modes().ListBox(1)->count(), static_cast<int>(ObjectListEntries(1, run.cache()).size()));
}

// lexically_normal drops "." and ".." parts and doubled separators by text alone, without touching
// the file system, giving the form the Saved message is expected in.
std::string Abs(const std::string& path) { return std::filesystem::path(path).lexically_normal().string(); }

std::string SavedMessage(const std::string& path) { return "Saved to '" + Abs(path) + "'."; }

// F2 writes a scenario back to its own file wherever the current directory is; a scenario without
// a file of its own (from the archive) goes into the current directory, asking before it replaces
// anything there, naming the whole path; once saved, that file is its own and F2 asks no more.
TEST(EditForm, SaveWritesToTheScenariosOwnFile) {
  EditorRun run;
  TEditForm& f = run.form();
  testutil::TempDir maps;
  const std::string mine = maps.file("scmine.ini");
  testutil::WriteFile(mine, testutil::ReadFile(run.WorkFile("scm01ea.ini")));
  const std::string unrelated = "[Basic]\r\nName=Someone else's\r\n";
  // A different file of the same name in the working directory; it must stay untouched, showing F2
  // writes to the scenario's own file.
  testutil::WriteFile(run.WorkFile("scmine.ini"), unrelated);

  ASSERT_TRUE(f.FileActions().OpenFile(QString::fromStdString(mine)));
  EXPECT_EQ(f.Scenarios().Current()->FilePath(), mine);
  Touch(f);
  run.messages.Clear();
  run.Trigger("Savescenario1");
  EXPECT_EQ(run.messages.Texts(), std::vector<std::string>{SavedMessage(mine)});
  EXPECT_EQ(testutil::ReadFile(mine), f.Scenarios().Current()->SavedText());
  EXPECT_EQ(testutil::ReadFile(run.WorkFile("scmine.ini")), unrelated);
  EXPECT_FALSE(f.Scenarios().Current()->Modified());

  // From the archive: into the current directory, where a file of that name already is.
  run.pickAnswer = "mix   scm01ea.ini";
  ASSERT_TRUE(f.FileActions().OpenFromPicker());
  EXPECT_TRUE(f.Scenarios().Current()->FilePath().empty());
  const std::string here = run.WorkFile("scm01ea.ini");
  // An existing file of that name in the working directory brings the overwrite question.
  testutil::WriteFile(here, unrelated);
  Touch(f);
  run.messages.Clear();
  // Cancel at the question: the file, the modified mark and the empty path all stay.
  run.messages.answers = {TModalResult::Cancel};
  run.Trigger("Savescenario1");
  EXPECT_EQ(run.messages.Texts(), std::vector<std::string>{"The scenario '" + here + "' already exists. Overwrite ?"});
  EXPECT_EQ(run.messages.entries[0].caption, "Warning");
  EXPECT_EQ(testutil::ReadFile(here), unrelated);
  EXPECT_TRUE(f.Scenarios().Current()->Modified());
  EXPECT_TRUE(f.Scenarios().Current()->FilePath().empty());

  run.messages.Clear();
  // Ok writes the file, and the scenario takes it as its own path.
  run.messages.answers = {TModalResult::Ok};
  run.Trigger("Savescenario1");
  EXPECT_EQ(run.messages.Texts().back(), SavedMessage(here));
  EXPECT_EQ(testutil::ReadFile(here), f.Scenarios().Current()->SavedText());
  EXPECT_EQ(f.Scenarios().Current()->FilePath(), here);
  Touch(f);
  run.messages.Clear();
  // The path is its own now, so F2 writes without asking.
  run.Trigger("Savescenario1");
  EXPECT_EQ(run.messages.Texts(), std::vector<std::string>{SavedMessage(here)});
}

// Save as writes the chosen file and makes it the scenario's own: the next F2 writes there too.
// A Save as that is cancelled, refused or fails leaves the name, the file and the changes as they were.
TEST(EditForm, SaveAsChangesTheScenarioOnlyWhenTheFileIsWritten) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scm01ea.ini"));
  TEditForm& f = run.form();
  TScenarioDocument& d = *f.Scenarios().Current();
  const std::string own = run.WorkFile("scm01ea.ini");
  const std::string original = testutil::ReadFile(own);
  const std::string title = f.Scenarios().CurrentScenario()->Title;
  testutil::TempDir other;
  const std::string occupied = other.file("taken.ini");
  testutil::WriteFile(occupied, "not a scenario");
  std::filesystem::create_directory(other.file("folder.ini"));
  Touch(f);

  struct Row {
    const char* what;
    std::string chosen;                 // what the name question answers (empty: Cancel)
    std::vector<TModalResult> answers;  // to the editor's own questions
    std::vector<std::string> messages;
  };
  // 25 characters, over the 20 a scenario keeps.
  const std::string longName = "my_long_scenario_name.ini";
  // 26 bytes in all; refused with the same message as the long name.
  const std::string accented = "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9.ini";
  // Every row must leave file name, title, window title, file path and modified mark as before,
  // and write nothing to the occupied file or any long or cut name.
  const Row rows[] = {
      {"cancelled at the name", "", {}, {}},
      {"cancelled at the overwrite question", occupied, {TModalResult::Cancel},
       {"The scenario '" + occupied + "' already exists. Overwrite ?"}},
      {"a name longer than the scenario keeps", other.file(longName), {},
       {"The file name " + longName + " is longer than 20 characters. Nothing was saved; choose a shorter name."}},
      {"a name whose 20 bytes would end inside a character", other.file(accented), {},
       {"The file name " + accented + " is longer than 20 characters. Nothing was saved; choose a shorter name."}},
      {"a directory of that name", other.file("folder.ini"), {TModalResult::Ok},
       {"The scenario '" + other.file("folder.ini") + "' already exists. Overwrite ?",
        "The scenario could not be saved to '" + other.file("folder.ini") +
            "': Is a directory. It stays open with its changes; Save as can put it elsewhere."}},
      {"a directory that is not there", other.file("gone/x.ini"), {},
       {"The scenario could not be saved to '" + other.file("gone/x.ini") +
        "': No such file or directory. It stays open with its changes; Save as can put it elsewhere."}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The question is offered the scenario's own path each time; an empty answer stands for
    // Cancel.
    f.Scenarios().askSaveFileName = [&](const QString& proposed) {
      EXPECT_EQ(proposed.toStdString(), own);
      return QString::fromStdString(r.chosen);
    };
    run.messages.Clear();
    // Answers for the editor's own questions; rows that raise none queue none.
    run.messages.answers.assign(r.answers.begin(), r.answers.end());
    run.Trigger("Saveas1");
    EXPECT_EQ(run.messages.Texts(), r.messages);
    EXPECT_EQ(f.Scenarios().CurrentScenario()->FileName, "scm01ea.ini");
    EXPECT_EQ(f.Scenarios().CurrentScenario()->Title, title);
    EXPECT_EQ(f.windowTitle().toStdString(), title);
    EXPECT_EQ(d.FilePath(), own);
    EXPECT_TRUE(d.Modified());
    EXPECT_EQ(testutil::ReadFile(occupied), "not a scenario");
    EXPECT_FALSE(std::filesystem::exists(other.file(longName)));
    // Nor was a name cut to 20 bytes written.
    EXPECT_FALSE(std::filesystem::exists(other.file(longName.substr(0, 20))));
  }
  // Over all rows the scenario's own file kept its original text.
  EXPECT_EQ(testutil::ReadFile(own), original);

  // Written: the new name, the new file; F2 then writes there, not into the current directory.
  const std::string renamed = other.file("renamed.ini");
  f.Scenarios().askSaveFileName = [&](const QString&) { return QString::fromStdString(renamed); };
  run.messages.Clear();
  run.Trigger("Saveas1");
  // Written: the scenario takes the new file as its name, title and path, and is no longer
  // modified.
  EXPECT_EQ(run.messages.Texts(), std::vector<std::string>{SavedMessage(renamed)});
  EXPECT_EQ(testutil::ReadFile(renamed), d.SavedText());
  EXPECT_EQ(f.Scenarios().CurrentScenario()->FileName, "renamed.ini");
  EXPECT_EQ(f.windowTitle().toStdString(), f.Scenarios().CurrentScenario()->Title);
  EXPECT_EQ(d.FilePath(), renamed);
  EXPECT_FALSE(d.Modified());
  Touch(f);
  run.messages.Clear();
  run.Trigger("Savescenario1");
  EXPECT_EQ(run.messages.Texts(), std::vector<std::string>{SavedMessage(renamed)});
  EXPECT_EQ(testutil::ReadFile(renamed), d.SavedText());
  // The F2 save went to renamed's directory, not the working directory.
  EXPECT_FALSE(std::filesystem::exists(run.WorkFile("renamed.ini")));
  EXPECT_EQ(testutil::ReadFile(own), original);

  // Save as onto the scenario's own file asks nothing.
  f.Scenarios().askSaveFileName = [&](const QString& proposed) { return proposed; };
  Touch(f);
  run.messages.Clear();
  run.Trigger("Saveas1");
  // Returning the proposed path means the own file: only the Saved message, no overwrite question.
  EXPECT_EQ(run.messages.Texts(), std::vector<std::string>{SavedMessage(renamed)});
}

// The save dialog leaves the question about replacing a file to the editor, which asks it once.
TEST(EditForm, SaveDialogDoesNotAskAboutReplacingItself) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scm01ea.ini"));
  TEditForm& f = run.form();
  // The real file dialog instead of the test's substitute.
  f.Scenarios().askSaveFileName = run.realAskSaveFileName;
  bool looked = false;
  guitest::AnswerModal([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    looked = true;
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    dialog->reject();
  });
  run.Trigger("Saveas1");
  EXPECT_TRUE(looked);
  // Rejecting the dialog acts as Cancel: no message at all.
  EXPECT_TRUE(run.messages.entries.empty());
}

// A full disk: files of this process may not grow past a few bytes while the guard lives.
class FileSizeLimit {
public:
  // Only the soft limit changes; the saved values let the destructor put it back.
  explicit FileSizeLimit(rlim_t bytes) {
    // Exceeding RLIMIT_FSIZE sends SIGXFSZ, which ends the process by default; ignored, the write
    // fails with EFBIG instead, reported as "File too large".
    old_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit r = saved_;
    r.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &r);
  }
  // The limit is lifted before the old handler returns, so no write can pass it while the default
  // SIGXFSZ action is back.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, old_);
  }

private:
  // The limits in force before the guard.
  rlimit saved_{};
  // The SIGXFSZ handler in force before the guard.
  void (*old_)(int) = nullptr;
};

// A save that fails says which file and why, and keeps the scenario open and changed; Save as can
// then put it elsewhere.
TEST(EditForm, AFailedSaveNamesTheFileAndTheReason) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scm01ea.ini"));
  TEditForm& f = run.form();
  const std::string own = run.WorkFile("scm01ea.ini");
  const std::string original = testutil::ReadFile(own);
  Touch(f);
  run.messages.Clear();
  {
    // 64 bytes cannot hold the scenario's text; the block ends the limit before the checks read
    // any file.
    FileSizeLimit full(64);
    run.Trigger("Savescenario1");
  }
  EXPECT_EQ(run.messages.Texts(),
            std::vector<std::string>{"The scenario could not be saved to '" + own +
                                     "': File too large. It stays open with its changes; Save as can put it elsewhere."});
  // The own file still holds its original text after the failed write.
  EXPECT_EQ(testutil::ReadFile(own), original);
  EXPECT_TRUE(f.Scenarios().Current()->Modified());
  EXPECT_EQ(f.Scenarios().Count(), 1);

  testutil::TempDir elsewhere;
  // Save as to another directory, with no limit now, succeeds and clears the modified mark.
  f.Scenarios().askSaveFileName = [&](const QString&) { return QString::fromStdString(elsewhere.file("scm01ea.ini")); };
  run.messages.Clear();
  run.Trigger("Saveas1");
  EXPECT_EQ(run.messages.Texts(), std::vector<std::string>{SavedMessage(elsewhere.file("scm01ea.ini"))});
  EXPECT_FALSE(f.Scenarios().Current()->Modified());
}

// The picker is listed afresh each time it shows: a file saved since the last time is there.
TEST(EditForm, ThePickerListsFilesSavedSinceItLastShowed) {
  EditorRun run;
  TEditForm& f = run.form();
  ASSERT_TRUE(run.Open("scm01ea.ini"));
  f.FileActions().pickScenario = run.realPickScenario;
  // Opens the real picker through Openscenario1, copies its ListBox1 rows and rejects it, leaving
  // the open scenarios as they were.
  auto linesOfPicker = [&] {
    QStringList lines;
    guitest::AnswerModal([&](QWidget* w) {
      auto* list = w->findChild<QListWidget*>("ListBox1");
      ASSERT_NE(list, nullptr);
      for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
      qobject_cast<QDialog*>(w)->reject();
    });
    run.Trigger("Openscenario1");
    return lines;
  };
  // Whether any line begins with "file  " and the name.
  auto lists = [](const QStringList& lines, const QString& name) {
    return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith("file  " + name); });
  };
  const QStringList before = linesOfPicker();
  EXPECT_TRUE(lists(before, "scm01ea.ini"));
  EXPECT_FALSE(lists(before, "scsaved.ini"));
  f.Scenarios().askSaveFileName = [&](const QString&) { return QString::fromStdString(run.WorkFile("scsaved.ini")); };
  run.Trigger("Saveas1");
  ASSERT_TRUE(std::filesystem::exists(run.WorkFile("scsaved.ini")));
  const QStringList after = linesOfPicker();
  EXPECT_TRUE(lists(after, "scsaved.ini"));
  // Exactly one line more: the list was built again, not kept from the first showing.
  EXPECT_EQ(after.size(), before.size() + 1);
}

// A scenario whose text loading would refuse (over 16 MB) is not written: F2 and Save as say so,
// naming the limit, and the file and the changes stay as they were.
TEST(EditForm, SaveRefusesWhatLoadingWouldRefuse) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scm01ea.ini"));
  TEditForm& f = run.form();
  TScenarioDocument& d = *f.Scenarios().Current();
  const std::string own = run.WorkFile("scm01ea.ini");
  const std::string original = testutil::ReadFile(own);
  std::string big = testutil::ReadFile(own) + "[Padding]\r\n";
  // Lines of "K<n>=", 60 x's and CRLF are added while the size is at most MaxDocumentFileSize, so
  // the loop stops only once the text is strictly over it.
  for (int n = 0; big.size() <= MaxDocumentFileSize; ++n) big += "K" + std::to_string(n) + "=" + std::string(60, 'x') + "\r\n";
  // Replaces the whole text in one edit, leaving the scenario oversized and modified.
  ASSERT_TRUE(edits::ApplyScenarioText(d, d.SavedText(), big));
  ASSERT_GT(d.SavedText().size(), MaxDocumentFileSize);
  testutil::TempDir other;
  f.Scenarios().askSaveFileName = [&](const QString&) { return QString::fromStdString(other.file("big.ini")); };
  for (const char* item : {"Savescenario1", "Saveas1"}) {
    SCOPED_TRACE(item);
    run.messages.Clear();
    run.Trigger(item);
    // F2 targets the own file, Save as the chosen big.ini.
    const std::string target = std::string(item) == "Saveas1" ? other.file("big.ini") : own;
    ASSERT_EQ(run.messages.Texts().size(), 1u);
    const std::string said = run.messages.Texts()[0];
    // rfind from position 0 can match only at the start, a starts-with test.
    EXPECT_EQ(said.rfind("The scenario '" + target + "' is ", 0), 0u) << said;
    EXPECT_NE(said.find("16 MB"), std::string::npos) << said;
    EXPECT_NE(said.find("Nothing was saved."), std::string::npos) << said;
    EXPECT_EQ(testutil::ReadFile(own), original);
    // Neither attempt created big.ini.
    EXPECT_FALSE(std::filesystem::exists(other.file("big.ini")));
    EXPECT_TRUE(d.Modified());
    EXPECT_EQ(f.Scenarios().CurrentScenario()->FileName, "scm01ea.ini");
  }
}

TEST(EditForm, MapSizeWarningBeforeSaving) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  TEditForm& f = run.form();
  // 100 × 100 = 10000 cells, over the 9216 the warning names.
  edits::SetMapRect(*f.Scenarios().Current(), "Bounds", 1, 1, 100, 100);
  run.messages.Clear();
  run.Trigger("Savescenario1");
  // The warning comes first and the save still goes ahead.
  EXPECT_EQ(run.messages.Texts(), (std::vector<std::string>{"Width * Height > 9216 - need V 2.0.",
                                                            SavedMessage(run.WorkFile("scg01ea.ini"))}));
}

// Every way of closing a changed scenario asks first: Save writes, Discard does not, Cancel keeps it.
TEST(EditForm, UnsavedChangesAreNeverLostWithoutAQuestion) {
  struct Path {
    const char* name;
    std::function<void(EditorRun&)> close;
    bool quits;
  };
  // Close and F8 close the current scenario only; Exit, closing the window and Esc quit the
  // editor.
  const Path paths[] = {
      {"Close", [](EditorRun& r) { r.Trigger("Closescenario1"); }, false},
      {"F8", [](EditorRun& r) { QTest::keyClick(&r.screen(), Qt::Key_F8); }, false},
      {"Exit", [](EditorRun& r) { r.Trigger("Exit1"); }, true},
      {"window close", [](EditorRun& r) { r.form().close(); }, true},
      {"Esc",
       [](EditorRun& r) {
         r.messages.answers.push_front(TModalResult::Yes);  // "Do you want to quit the editor ?"
         QTest::keyClick(&r.screen(), Qt::Key_Escape);
       },
       true},
  };
  struct Answer {
    TModalResult answer;
    bool saveFails;  // the scenario's file cannot be written (its directory is gone)
    bool written, closed;
  };
  // Yes saves and closes, No closes without saving, Cancel keeps everything; Yes with an
  // unwritable file keeps the scenario open and changed.
  const Answer answers[] = {{TModalResult::Yes, false, true, true},
                            {TModalResult::No, false, false, true},
                            {TModalResult::Cancel, false, false, false},
                            {TModalResult::Yes, true, false, false}};
  // Every path with every answer, 20 runs, each with a fresh editor.
  for (const Path& p : paths) {
    for (const Answer& a : answers) {
      SCOPED_TRACE(std::string(p.name) + " answer " + std::to_string(static_cast<int>(a.answer)) +
                   (a.saveFails ? ", the save fails" : ""));
      EditorRun run;
      testutil::TempDir maps;
      // The changed scenario lives in its own temporary directory, so removing that directory
      // makes its save fail.
      const std::string path = maps.file("scm01ea.ini");
      testutil::WriteFile(path, testutil::ReadFile(run.WorkFile("scm01ea.ini")));
      TEditForm& f = run.form();
      ASSERT_TRUE(f.FileActions().OpenFile(QString::fromStdString(path)));
      ASSERT_TRUE(run.Open("scu02ea.ini"));
      f.Scenarios().SetCurrent(f.Scenarios().At(0));
      Touch(f);
      const std::string changed = f.Scenarios().Current()->SavedText();
      const std::string original = testutil::ReadFile(path);
      // For the quitting paths the unchanged scenario is current, so the question must cover one
      // that is not; Close and F8 act on the current one, so the changed one is made current for
      // them.
      f.Scenarios().SetCurrent(f.Scenarios().At(1));  // the changed one is not the current one
      if (!p.quits) f.Scenarios().SetCurrent(f.Scenarios().At(0));
      if (a.saveFails) std::filesystem::remove_all(maps.path());
      run.messages.Clear();
      run.messages.answers.push_back(a.answer);
      p.close(run);
      const auto texts = run.messages.Texts();
      // The question names the changed scenario's full path.
      EXPECT_NE(std::find(texts.begin(), texts.end(), "Save changes to " + path + "?"), texts.end());
      if (a.saveFails) {
        EXPECT_NE(std::find(texts.begin(), texts.end(),
                            "The scenario could not be saved to '" + path +
                                "': No such file or directory. It stays open with its changes; Save as can put it "
                                "elsewhere."),
                  texts.end());
        EXPECT_TRUE(f.Scenarios().At(0)->Modified());
      } else {
        // The file holds the changed text after Yes, the original otherwise.
        EXPECT_EQ(testutil::ReadFile(path), a.written ? changed : original);
      }
      if (p.quits) {
        // Quitting hides the window only when closing went ahead; the scenario list keeps both
        // documents either way.
        EXPECT_EQ(f.isVisible(), !a.closed);
        EXPECT_EQ(f.Scenarios().Count(), 2);
      } else {
        // Closing leaves one scenario when it went ahead, two when it was kept.
        EXPECT_EQ(f.Scenarios().Count(), a.closed ? 1 : 2);
      }
    }
  }
}

TEST(EditForm, UnchangedScenariosCloseWithoutAQuestionAndTheFirstRemainingBecomesCurrent) {
  EditorRun run;
  for (const char* name : {"scm01ea.ini", "scu02ea.ini", "scma1ea.ini"}) ASSERT_TRUE(run.Open(name));
  TEditForm& f = run.form();
  TScenarioDocument* first = f.Scenarios().At(0);
  run.messages.Clear();
  run.Trigger("Closescenario1");  // the third, current
  EXPECT_TRUE(run.messages.entries.empty());
  EXPECT_EQ(f.Scenarios().Count(), 2);
  // The first remaining scenario becomes current, not the one opened just before the closed one.
  EXPECT_EQ(f.Scenarios().Current(), first);
  // With two left, the third File item is hidden and the second reads "&2" and its title.
  EXPECT_EQ(f.findChild<QAction*>("N31")->isVisible(), false);
  EXPECT_EQ(f.findChild<QAction*>("N21")->text().toStdString(), "&2 " + f.Scenarios().At(1)->Scenario().Title);
  // A changed scenario is marked in its File item; undoing the change takes the mark away.
  Touch(f);
  // A changed scenario's File item ends with " *".
  EXPECT_EQ(f.findChild<QAction*>("N11")->text().toStdString(), "&1 " + first->Scenario().Title + " *");
  EXPECT_TRUE(f.findChild<QAction*>("Undo1")->isEnabled());
  EXPECT_EQ(f.findChild<QAction*>("Undo1")->text(), "&Undo Paint");
  run.Trigger("Undo1");
  // Undoing the only change clears Modified, and the mark goes with it.
  EXPECT_FALSE(first->Modified());
  EXPECT_EQ(f.findChild<QAction*>("N11")->text().toStdString(), "&1 " + first->Scenario().Title);
  run.Trigger("Closescenario1");
  run.Trigger("Closescenario1");
  EXPECT_EQ(f.Scenarios().Count(), 0);
  // With none left, the editor is back in its empty state: no client height and the plain title.
  EXPECT_EQ(f.ClientHeight(), 0);
  EXPECT_EQ(f.windowTitle(), "Stormline:Ironfall Scenario Editor");
}

TEST(EditForm, NineScenariosAtMost) {
  EditorRun run;
  TEditForm& f = run.form();
  // Nine opens cycle through six names, so some names are open twice; all nine count toward the
  // limit.
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(run.Open(EditorRun::ScenarioNames()[static_cast<size_t>(i % 6)]));
  // At nine the Open item is hidden.
  EXPECT_FALSE(f.findChild<QAction*>("Openscenario1")->isVisible());
  const int calls = run.pickerCalls;
  // F3 does not reach the picker with nine open.
  QTest::keyClick(&run.screen(), Qt::Key_F3);
  EXPECT_EQ(run.pickerCalls, calls);
  // All nine File items, N11 to N91, are shown.
  for (int i = 1; i <= 9; ++i) EXPECT_TRUE(f.findChild<QAction*>(("N" + std::to_string(i) + "1").c_str())->isVisible());
}

TEST(EditForm, BadScenariosGetAMessageAndTheEditorGoesOn) {
  EditorRun run;
  TEditForm& f = run.form();
  ASSERT_TRUE(run.Open("scm01ea.ini"));
  // A [UNITS] line that makes loading produce messages; the scenario still opens.
  testutil::WriteFile(run.WorkFile("scbad.ini"), "[Basic]\r\nName=Broken\r\n[UNITS]\r\n0=Nobody,XYZ,256,nowhere\r\n");
  run.messages.Clear();
  ASSERT_TRUE(run.Open("scbad.ini"));  // loads, with its load messages
  EXPECT_FALSE(run.messages.entries.empty());
  EXPECT_EQ(f.Scenarios().Count(), 2);
  run.messages.Clear();
  EXPECT_FALSE(run.Open("scmissing.ini"));
  // A missing file gives two messages and opens nothing.
  EXPECT_EQ(run.messages.Texts(), (std::vector<std::string>{"File not found.", "Error 1."}));
  run.messages.Clear();
  // An empty picker answer acts as Cancel: nothing opens and nothing is said.
  run.pickAnswer.clear();
  EXPECT_FALSE(f.FileActions().OpenFromPicker());
  EXPECT_TRUE(run.messages.entries.empty());
  EXPECT_EQ(f.Scenarios().Count(), 2);
}
