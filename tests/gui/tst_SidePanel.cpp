// The side panel's comforts: the list filter, the template pictures, the tooltips, the panel's
// width, and the template brush, fill and random icons through the real map control.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <set>

#include "EditorFixture.h"
#include "GuiTestUtil.h"
#include "catalogue/MapObjectTypes.h"
#include "edit/ModeLists.h"
#include "edit/ScenarioDocument.h"
#include "edit/TemplateBrush.h"
#include "editor/ImageControl.h"
#include "editor/PanelSplitter.h"
#include "graphics/GrData.h"
#include "scenario/Scenario.h"

using guitest::EditorRun;

namespace {


// The entries a list shows (not hidden by the filter).
std::vector<std::string> Shown(const QListWidget* list) {
  std::vector<std::string> out;
  for (int row = 0; row < list->count(); ++row)
    if (!list->isRowHidden(row)) out.push_back(list->item(row)->text().toStdString());
  return out;
}

QToolButton* Button(EditorRun& run, const char* name) { return run.form().findChild<QToolButton*>(name); }

// Mouse events on the map control at cells counted from the view's top-left cell.
struct Map {
  EditorRun& run;
  TPoint Origin() {
    const TPoint o = run.form().Pane().View().ViewOrigin;
    return {o.x / 24 + 1, o.y / 24 + 1};
  }
  QPoint At(int cx, int cy) {
    const TPoint o = run.form().Pane().View().ViewOrigin;
    const TPoint c = Origin();
    QPoint p((c.x + cx) * 24 + 12 - o.x, (c.y + cy) * 24 + 12 - o.y);
    return run.form().Pane().View().Zoom ? p * 2 : p;
  }
  void Send(QEvent::Type type, int cx, int cy, Qt::MouseButton button, Qt::MouseButtons held) {
    TImageControl& screen = run.screen();
    const QPoint p = At(cx, cy);
    QMouseEvent e(type, p, screen.mapToGlobal(p), button, held, Qt::NoModifier);
    QApplication::sendEvent(&screen, &e);
  }
  void Drag(const std::vector<std::pair<int, int>>& cells) {
    Send(QEvent::MouseButtonPress, cells.front().first, cells.front().second, Qt::LeftButton, Qt::LeftButton);
    for (const auto& [x, y] : cells) Send(QEvent::MouseMove, x, y, Qt::NoButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, cells.back().first, cells.back().second, Qt::LeftButton, Qt::NoButton);
  }
  // The template and icon of a cell counted from the view's top-left cell.
  std::pair<uint16_t, uint8_t> Ground(int cx, int cy) {
    const TScenario& s = run.form().Scenarios().Current()->Scenario();
    const size_t cell = static_cast<size_t>((Origin().y + cy) * 128 + Origin().x + cx);
    return {s.Templates[cell], s.Icons[cell]};
  }
};

// The first template of the theater's list that is `w` x `h` cells with an icon in every cell.
int32_t TemplateOfSize(EditorRun& run, int32_t w, int32_t h) {
  for (const std::string& id : ObjectListEntries(1, run.cache())) {
    const int32_t t = TypeOfEntry(TEditMode::Templates, id);
    int32_t tw = 0, th = 0;
    const uint8_t* map = nullptr;
    if (!run.cache().GetTemplateInfo(t, tw, th, map) || tw != w || th != h) continue;
    bool full = true;
    for (int32_t i = 0; i < w * h; ++i) full = full && map[i] != 0xFF;
    if (full) return t;
  }
  return -1;
}

}  // namespace

// Typing filters the current list by name and ID; the selection moves to an entry shown; Esc in the
// filter clears it without asking to quit, and Esc elsewhere still asks.
TEST(SidePanel, FilterNarrowsTheListAndEscClearsIt) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  TModePanel& modes = run.form().Modes();
  modes.SetMode(TEditMode::Structures);
  QListWidget* list = modes.ModeListBox(TEditMode::Structures);
  QLineEdit* filter = modes.FilterBox();
  ASSERT_TRUE(filter && filter->isVisible());
  const std::vector<std::string> all = Shown(list);
  modes.SelectListEntry(TEditMode::Structures, "Power Plant");

  struct Row {
    const char* typed;
    std::vector<std::string> shown;
  };
  const Row rows[] = {
      {"advanced power", {"Advanced Power Plant"}},  // by name, any case
      {"APWR", {"Advanced Power Plant"}},            // by ID
      {"no such thing", {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    filter->clear();
    QTest::keyClicks(filter, r.typed);
    EXPECT_EQ(Shown(list), r.shown);
    if (!r.shown.empty()) {
      EXPECT_EQ(list->currentItem()->text().toStdString(), r.shown.front());
      EXPECT_EQ(modes.SelectedType(), BuildingTypes.IndexByName(r.shown.front()));
    }
  }
  // Another mode's list follows the same filter while it shows, and gives back every entry after.
  filter->setText("tank");
  modes.SetMode(TEditMode::Units);
  const std::vector<std::string> tanks = Shown(modes.ModeListBox(TEditMode::Units));
  EXPECT_NE(std::find(tanks.begin(), tanks.end(), "Heavy Tank"), tanks.end());
  for (const std::string& e : tanks) EXPECT_NE(e.find("Tank"), std::string::npos) << e;
  modes.SetMode(TEditMode::Structures);
  EXPECT_TRUE(Shown(list).empty());

  QTest::keyClick(filter, Qt::Key_Escape);
  EXPECT_TRUE(filter->text().isEmpty());
  EXPECT_EQ(Shown(list), all);
  EXPECT_FALSE(run.Asked(EditorRun::QuitQuestion));
  run.messages.answers.push_back(TModalResult::No);
  QTest::keyClick(filter, Qt::Key_Escape);  // an empty filter: Esc is the window's again
  EXPECT_TRUE(run.Asked(EditorRun::QuitQuestion));
}

// The template list shows pictures with names and goes back to names; each entry has a picture.
TEST(SidePanel, TemplatePicturesToggle) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  TModePanel& modes = run.form().Modes();
  modes.SetMode(TEditMode::Templates);
  QListWidget* list = modes.ModeListBox(TEditMode::Templates);
  QToolButton* pictures = Button(run, "TemplatePictures");
  ASSERT_TRUE(pictures && pictures->isVisible());
  ASSERT_GT(list->count(), 1);
  for (bool on : {true, false, true}) {
    SCOPED_TRACE(on ? "pictures" : "names");
    pictures->click();
    EXPECT_EQ(modes.TemplatePictures(), on);
    EXPECT_EQ(list->viewMode(), on ? QListView::IconMode : QListView::ListMode);
    for (int row = 0; row < list->count(); ++row) {
      EXPECT_EQ(list->item(row)->icon().isNull(), !on) << list->item(row)->text().toStdString();
      EXPECT_FALSE(list->item(row)->text().isEmpty());
    }
  }
  // The pictures are the templates' own: two templates of different sizes give different pictures.
  const auto iconOf = [&](int32_t t) {
    const auto found = list->findItems(QString::fromStdString(TemplateTypes.ID(t)), Qt::MatchExactly);
    return found.isEmpty() ? QImage() : found.first()->icon().pixmap(48, 48).toImage();
  };
  const int32_t single = TemplateOfSize(run, 1, 1), square = TemplateOfSize(run, 2, 2);
  ASSERT_GE(single, 0);
  ASSERT_GE(square, 0);
  EXPECT_NE(iconOf(single), iconOf(square));
  // The other pages never show pictures or template tools.
  modes.SetMode(TEditMode::Overlay);
  EXPECT_FALSE(pictures->isVisible());
}

// Every side button and list entry explains itself; the buttons name their keys.
TEST(SidePanel, TooltipsOnButtonsAndEntries) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  const struct {
    const char* button;
    const char* tip;
  } buttons[] = {
      {"SpeedButton1", "Zoom (Ctrl+Z)"},  {"SpeedButton2", "Grid (Ctrl+G)"},
      {"SpeedButton3", "Clear mode (Ctrl+C)"}, {"SpeedButton4", "Fix current mode (Ctrl+F)"},
      {"SpeedButton5", "Set visible layers (Ctrl+V)"}, {"SpeedButton6", "Text mode (Ctrl+T)"},
  };
  for (const auto& b : buttons) EXPECT_EQ(Button(run, b.button)->toolTip().toStdString(), b.tip);
  TModePanel& modes = run.form().Modes();
  const auto found = modes.ListBox(5)->findItems("Advanced Power Plant", Qt::MatchExactly);
  ASSERT_FALSE(found.isEmpty());
  EXPECT_EQ(found.first()->toolTip().toStdString(), "Advanced Power Plant (APWR)");
  for (int list = 1; list <= 9; ++list)
    for (int row = 0; row < modes.ListBox(list)->count(); ++row)
      EXPECT_FALSE(modes.ListBox(list)->item(row)->toolTip().isEmpty()) << list << " " << row;
}

// Dragging the handle widens the side panel and its lists; the width is kept between the narrowest
// and the widest and announced once the drag ends.
TEST(SidePanel, HandleWidensThePanel) {
  TEditFormOptions options;
  options.screenshotSize = QSize(1280, 800);
  EditorRun run(options);
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  TEditForm& f = run.form();
  auto* handle = f.findChild<TPanelSplitter*>("PanelSplitter");
  ASSERT_TRUE(handle && handle->isVisible());
  std::vector<int> announced;
  QObject::connect(&f, &TEditForm::sidePanelWidthChanged, [&](int w) { announced.push_back(w); });
  const int right = f.centralWidget()->width();
  const struct {
    int panelWidth;  // asked for by the drag
    int expected;
  } rows[] = {{260, 260}, {90, TEditForm::SidePanelWidth}, {620, TEditForm::WidestSidePanel}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.panelWidth);
    // The pointer's place in the window: the handle follows it, so each event is relative to where
    // the handle is by then.
    const QPoint target(right - r.panelWidth - TPanelSplitter::Thickness / 2, 100);
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(2, 100));
    const QPoint to = handle->mapFromParent(target);
    QMouseEvent move(QEvent::MouseMove, to, handle->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->mapFromParent(target));
    EXPECT_EQ(f.SidePanelWidthSetting(), r.expected);
    EXPECT_EQ(f.Modes().Panel()->width(), r.expected);
    EXPECT_EQ(f.Modes().ModeListBox(TEditMode::Templates)->width(), r.expected - 6);
    EXPECT_EQ(run.screen().parentWidget()->geometry().right() + 1, handle->x());
    ASSERT_FALSE(announced.empty());
    EXPECT_EQ(announced.back(), r.expected);
  }
}

// A brush stroke paints the template side by side along the drag and is one undo step; a fill
// replaces the connected area under the pointer and is one step; undo and redo give back the saved
// text exactly.
TEST(SidePanel, BrushStrokeAndFillAreSingleUndoSteps) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  TEditForm& f = run.form();
  TModePanel& modes = f.Modes();
  modes.SetMode(TEditMode::Templates);
  Map map{run};
  const int32_t square = TemplateOfSize(run, 2, 2);
  ASSERT_GE(square, 0);
  const std::string id = TemplateTypes.ID(square);
  modes.SelectListEntry(TEditMode::Templates, id);
  ASSERT_EQ(modes.SelectedType(), square);
  TScenarioDocument& d = *f.Scenarios().Current();
  auto* undo = f.findChild<QAction*>("Undo1");

  struct Row {
    const char* tool;
    std::function<void()> gesture;
    std::string undoText;
    std::vector<std::pair<int, int>> painted;  // cells that then hold the template
  };
  const Row rows[] = {
      {"TemplateBrush", [&] { map.Drag({{0, 0}, {1, 0}, {2, 0}, {3, 1}, {5, 1}}); }, "&Undo Brush " + id,
       {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 1}}},
      {"TemplateFill", [&] { map.Drag({{2, 2}}); }, "&Undo Fill " + id, {{2, 2}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.tool);
    Button(run, r.tool)->click();
    ASSERT_TRUE(Button(run, r.tool)->isChecked());
    const std::string before = d.SavedText();
    r.gesture();
    EXPECT_FALSE(f.Editing().Brushing());
    for (const auto& [x, y] : r.painted) EXPECT_EQ(map.Ground(x, y).first, square) << x << "," << y;
    const std::string after = d.SavedText();
    EXPECT_NE(after, before);
    EXPECT_EQ(undo->text().toStdString(), r.undoText);
    run.Trigger("Undo1");
    EXPECT_EQ(d.SavedText(), before);
    run.Trigger("Redo1");
    EXPECT_EQ(d.SavedText(), after);
    run.Trigger("Undo1");
    EXPECT_EQ(d.SavedText(), before);
  }
  // Brush and fill exclude each other; with neither, a press places as always (held, then taken back).
  EXPECT_FALSE(Button(run, "TemplateBrush")->isChecked());
  Button(run, "TemplateFill")->click();
  EXPECT_EQ(modes.TemplateTool(), TModePanel::TTemplateTool::Place);
  const std::string before = d.SavedText();
  map.Drag({{1, 1}, {2, 1}});
  EXPECT_EQ(d.SavedText(), before);
}

// With random icons, the same seed paints the same icons, and a one-template area is not tiled by one
// icon; the choice is offered only for templates with several icons.
TEST(SidePanel, RandomIconsAreSeeded) {
  EditorRun run;
  ASSERT_TRUE(run.Open("scg01ea.ini"));
  TEditForm& f = run.form();
  TModePanel& modes = f.Modes();
  modes.SetMode(TEditMode::Templates);
  Map map{run};
  QToolButton* random = Button(run, "TemplateRandomIcons");
  const int32_t single = TemplateOfSize(run, 1, 1), square = TemplateOfSize(run, 2, 2);
  ASSERT_GE(square, 0);
  if (single >= 0) {
    modes.SelectListEntry(TEditMode::Templates, TemplateTypes.ID(single));
    EXPECT_FALSE(random->isEnabled());
  }
  modes.SelectListEntry(TEditMode::Templates, TemplateTypes.ID(square));
  ASSERT_TRUE(random->isEnabled());
  random->click();
  Button(run, "TemplateBrush")->click();
  TScenarioDocument& d = *f.Scenarios().Current();
  const std::string before = d.SavedText();
  std::vector<std::string> results;
  for (uint32_t seed : {7u, 7u, 8u}) {
    f.Editing().SeedBrush(seed);
    map.Drag({{0, 0}, {7, 0}});
    results.push_back(d.SavedText());
    run.Trigger("Undo1");
    ASSERT_EQ(d.SavedText(), before);
  }
  EXPECT_EQ(results[0], results[1]);
  EXPECT_NE(results[0], results[2]);
  f.Editing().SeedBrush(7);
  map.Drag({{0, 0}, {7, 0}});
  std::set<uint8_t> icons;
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(map.Ground(x, 0).first, square);
    icons.insert(map.Ground(x, 0).second);
  }
  EXPECT_GT(icons.size(), 1u);
}
