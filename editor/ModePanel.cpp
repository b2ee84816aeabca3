/*
 * Runs the side panel of edit modes: the Mode menu and its popup twin, the side buttons, a filter
 * line, the template tools, a stack of ten object lists and a preview picture. Every way of
 * choosing a mode goes through SetMode, which turns the notebook page, sets the check marks, lays
 * out, filters, selects a first entry and calls UpdatePreview. UpdatePreview compares the mode and
 * type it last handled (previewMode_, selectedType_) with the current ones and, on a change, marks
 * the scenario view's selected waypoint or cell trigger and asks the map pane to redraw. The lists
 * follow the current scenario: RefillLists rebuilds the waypoint list, refills lists 1 to 5 when
 * the theater changes and rebuilds the cell trigger list.
 */
#include "editor/ModePanel.h"

#include <QAction>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QListWidget>
#include <QMenu>
#include <QStackedWidget>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>

#include "core/TextUtil.h"
#include "edit/ModeLists.h"
#include "edit/ScenarioDocument.h"
#include "editor/ImageControl.h"
#include "editor/MapPane.h"
#include "editor/OpenScenarios.h"
#include "graphics/GrData.h"
#include "graphics/RawImage.h"
#include "qtutil/Latin1.h"
#include "qtutil/MenuItems.h"
#include "scenario/MapObjects.h"
#include "scenario/Scenario.h"

namespace {

struct TModeItem {
  const char* caption;
  const char* popupCaption;
};
// Indexed by tag minus one, for tags 1 to 11 in BuildMenus; the first caption goes into the Mode
// menu and the second into the popup.
constexpr TModeItem ModeItems[11] = {
    {"Te&mplates", "Te&mplates"}, {"&Overlay", "&Overlay"},     {"&Smudge", "&Smudge"},
    {"&Terrain", "&Terrain"},     {"&Base", "&Base"},           {"St&ructures", "St&ructures"},
    {"&Units", "&Units"},         {"S&hips", "S&hips"},         {"&Infantry", "&Infantry"},
    {"&Waypoits", "&WayPoints"},  {"&CellTriggers", "&CellTriggers"},
};

struct TPanelButton {
  const char* caption;
  const char* hint;
  // Sticky buttons are made checkable.
  bool sticky;  // stays down while its setting is on
};
// One entry per side button, top to bottom; index 6 is the Select button.
constexpr TPanelButton PanelButtons[TModePanel::ButtonCount] = {
    {"Z", "Zoom", true},  {"G", "Grid", true},    {"C", "Clear mode", true},
    {"F", "Fix current mode", true}, {"V", "Set visible layers", false}, {"T", "Text mode", false},
    {"S", "Select mode", true},
};
// The side button of Select mode.
constexpr int SelectButton = 6;

// The lists of the waypoints and of the cell triggers (numbers 9 and 10).
constexpr int WaypointList = 9;
constexpr int CellTriggerList = 10;

// Empty when the list has no current item.
std::string SelectedText(const QListWidget* list) {
  const QListWidgetItem* item = list->currentItem();
  return item ? Latin1(item->text()) : std::string();
}

// Fills list 1..10 with its entries, each with its hint as tooltip.
void SetEntries(QListWidget* list, int number, const std::vector<std::string>& entries) {
  // Blocked so that clearing and refilling do not fire currentRowChanged, which would redo the
  // preview for each row.
  QSignalBlocker block(list);
  list->clear();
  for (const std::string& e : entries) {
    auto* item = new QListWidgetItem(Latin1(e), list);
    item->setToolTip(Latin1(ListEntryHint(number, e)));
  }
}

// The list number of a list widget ("ListBox<n>").
int ListNumber(const QListWidget* list) { return list->objectName().mid(7).toInt(); }

// The picture of a template for the picture list: the preview cut to the template's own size.
QIcon TemplateIcon(const TGrData& cache, int32_t type, TRawImage& picture) {
  int32_t w = 0, h = 0;
  const uint8_t* map = nullptr;
  // A negative type, a template the cache does not know, or a preview that cannot be composed
  // gives an empty icon.
  if (type < 0 || !cache.GetTemplateInfo(type, w, h, map) || !ComposePreview(cache, TEditMode::Templates, type, picture))
    return QIcon();
  // The preview is centred in a PreviewWidth by PreviewHeight picture, so the cut takes its
  // middle: a template 2 cells wide gives pw = min(PreviewWidth, 2 * CellPixels), starting
  // (PreviewWidth - pw) / 2 pixels from the left.
  const int pw = std::min(PreviewWidth, CellPixels * w), ph = std::min(PreviewHeight, CellPixels * h);
  // The QImage wraps the raw 8-bit pixels without copying them (stride equal to the width); copy()
  // detaches the cut, which is what lets ShowTemplatePictures reuse one buffer for every row.
  QImage image(picture.Pixels(), picture.Width(), picture.Height(), picture.Width(), QImage::Format_Indexed8);
  image.setColorTable(ScreenColourTable());
  const QImage cut = image.copy((PreviewWidth - pw) / 2, (PreviewHeight - ph) / 2, pw, ph);
  return QIcon(QPixmap::fromImage(cut.convertToFormat(QImage::Format_RGB32)));
}

// Edge of a template icon in pixels; in picture view each grid cell is 12 pixels wider and 22
// pixels taller than this.
constexpr int TemplatePictureSize = 48;

// Selects the entry with this text; when it is not there, the first entry (firstOtherwise) or none.
void SelectText(QListWidget* list, const std::string& text, bool firstOtherwise) {
  // Signals are blocked, so selecting does not redo the preview; callers do that themselves.
  QSignalBlocker block(list);
  const auto found = list->findItems(Latin1(text), Qt::MatchExactly);
  // Only the first exact match is taken; with firstOtherwise and an empty list the current item is
  // left as it is.
  if (!found.isEmpty()) list->setCurrentItem(found.first());
  else if (!firstOtherwise) list->setCurrentRow(-1);
  else if (list->count() > 0) list->setCurrentRow(0);
}

// The waypoint list's items carry their waypoint's number: the list is in object order, so a row
// says nothing about which waypoint it is.
int WaypointOfItem(const QListWidgetItem* item) { return item ? item->data(Qt::UserRole).toInt() : -1; }

// A waypoint's line: its number and cell, or its number alone when it is not on the map.
QString WaypointLine(const TWayPoint& waypoint) {
  // An off-map waypoint's number is padded on the left to two characters, so that the numbers line
  // up in the fixed font of the waypoint list.
  return Latin1(waypoint.Cell == -1 ? PadLeft(IntText(waypoint.Type), 2) : waypoint.GetName());
}

}  // namespace

// BuildMenus has to come before BuildPanel, because the Select button is wired to selectItem_,
// which BuildMenus creates. Lists 6 to 8 are filled only here; lists 1 to 5 are filled by
// RefillLists when it sees a new theater.
TModePanel::TModePanel(TOpenScenarios& scenarios, TMapPane& pane, TGrData& cache, QWidget* panel, QWidget* window)
    : QObject(panel), scenarios_(scenarios), pane_(pane), cache_(cache), panel_(panel), mode_(TEditMode::None) {
  setObjectName("ModePanel");
  previewPicture_ = NewRawImage(PreviewWidth, PreviewHeight);
  BuildMenus(window);
  BuildPanel();
  // Window creation: the fixed lists filled, no mode.
  for (int list = 6; list <= 8; ++list) FillList(list);

  connect(&scenarios_, &TOpenScenarios::currentChanged, this, [this](TScenarioDocument* d) {
    // When no scenario is current, the lists keep what they show.
    if (d) RefillLists();
  });
  connect(&scenarios_, &TOpenScenarios::currentEdited, this, [this](int32_t changes) { CurrentEdited(changes); });
  scenarios_.ShowWhileOpen(modeMenu_->menuAction());
}

void TModePanel::BuildMenus(QWidget* window) {
  // Starts with the title of no mode; SetMode sets the title of each mode chosen.
  modeMenu_ = new QMenu(QString::fromStdString(ModeMenuTitle(TEditMode::None)), window);
  modeMenu_->setObjectName("Mode1");
  popupMenu_ = new QMenu(window);
  popupMenu_->setObjectName("PopupMenu1");
  // Each action's data is its tag; UpdateModeChecks compares it with mode_ and ModeFromMenu passes
  // it to SetMode, so a tag is a mode number.
  for (int tag = 1; tag <= 11; ++tag) {
    // Each tag gets one item in the Mode menu and one in the popup, so modeItems_ and popupItems_
    // hold their tags in the same order.
    for (bool popup : {false, true}) {
      const QByteArray name = (popup ? QByteArray("PopupMode") : QByteArray("Mode")) + QByteArray::number(tag);
      QAction* item = AddMenuItem(this, popup ? popupMenu_ : modeMenu_, name.constData(),
                                  popup ? ModeItems[tag - 1].popupCaption : ModeItems[tag - 1].caption);
      item->setCheckable(true);
      item->setData(tag);
      connect(item, &QAction::triggered, this, [this, item] { ModeFromMenu(item); });
      (popup ? popupItems_ : modeItems_).push_back(item);
    }
  }
  // Select is in the Mode menu only, not in the popup; because it is in modeItems_, its check mark
  // follows mode_ like the others.
  selectItem_ = AddMenuItem(this, modeMenu_, "Mode13", "S&elect");
  selectItem_->setCheckable(true);
  selectItem_->setData(static_cast<int>(TEditMode::Select));
  connect(selectItem_, &QAction::triggered, this, [this] { ModeFromMenu(selectItem_); });
  modeItems_.push_back(selectItem_);
  modeMenu_->addSeparator();
  // Given no menu here; its check mark follows fixedMode_ through UpdateModeChecks.
  fixedItem_ = AddMenuItem(this, nullptr, "Fixed1", "&Fixed", QKeySequence(Qt::CTRL | Qt::Key_F), [this] {
    ToggleFixedMode();
  });
  fixedItem_->setCheckable(true);
  for (QMenu* menu : {popupMenu_, modeMenu_})
    connect(menu, &QMenu::aboutToShow, this, [this] { emit modeMenuAboutToShow(); });
}

void TModePanel::BuildPanel() {
  panel_->setObjectName("Panel2");
  panel_->setAutoFillBackground(true);
  // Only resizes of the panel are handled (they redo Layout); every event is passed on.
  panel_->installEventFilter(this);
  for (int i = 0; i < ButtonCount; ++i) {
    auto* b = new QToolButton(panel_);
    b->setObjectName(QString("SpeedButton%1").arg(i + 1));
    b->setText(PanelButtons[i].caption);
    b->setToolTip(PanelButtons[i].hint);
    b->setCheckable(PanelButtons[i].sticky);
    b->setFocusPolicy(Qt::NoFocus);
    // Buttons are stacked 21 pixels apart from y 5, so button i covers y 5 + 21i to 26 + 21i and
    // the seventh ends at 152, just above the filter line at 154.
    b->setGeometry(2, 5 + 21 * i, 16, 21);
    buttons_[static_cast<size_t>(i)] = b;
  }
  // Only the Select button is wired here: its check follows selectItem_ and its tooltip shows
  // selectItem_'s shortcut.
  SetButton(SelectButton, [this] { ToggleSelectMode(); }, selectItem_, selectItem_);

  filter_ = new QLineEdit(panel_);
  filter_->setObjectName("ListFilter");
  filter_->setPlaceholderText("Filter");
  filter_->setClearButtonEnabled(true);
  filter_->setToolTip("Shows only the entries holding this text in their name or ID (Esc clears it)");
  // Each keystroke refilters the current mode's list.
  connect(filter_, &QLineEdit::textChanged, this, [this] { ApplyFilter(); });
  BuildTemplateTools();

  notebook_ = new QStackedWidget(panel_);
  notebook_->setObjectName("Notebook1");
  // Right-clicking the notebook or any list opens the popup menu at the pointer.
  notebook_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(notebook_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { popupMenu_->exec(notebook_->mapToGlobal(p)); });
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // The lists are named ListBox1 to ListBox10 on pages 0 to 9; ListNumber reads the number back
  // from the name after its seven-character prefix.
  for (int i = 0; i < 10; ++i) {
    auto* list = new QListWidget(notebook_);
    list->setObjectName(QString("ListBox%1").arg(i + 1));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this,
            [this, list](const QPoint& p) { popupMenu_->exec(list->mapToGlobal(p)); });
    // The fixed font keeps the padded waypoint numbers in one column.
    if (i + 1 == WaypointList) list->setFont(fixed);
    // Every change of the current row redoes the preview, except where a QSignalBlocker holds the
    // list.
    connect(list, &QListWidget::currentRowChanged, this, [this] { UpdatePreview(); });
    lists_[static_cast<size_t>(i)] = list;
    notebook_->addWidget(list);
  }
  // A double click on a waypoint selects it on the map and centres the view on it.
  connect(ListBox(WaypointList), &QListWidget::itemDoubleClicked, this, [this] { GoToSelectedWaypoint(); });
  connect(ListBox(CellTriggerList), &QListWidget::itemDoubleClicked, this, [this] {
    const QListWidgetItem* item = ListBox(CellTriggerList)->currentItem();
    // Fires only while a scenario is open and the double-clicked item is selected.
    if (scenarios_.Current() && item && item->isSelected())
      emit cellTriggerActivated(Latin1(item->text()));
  });
  notebook_->addWidget(new QWidget(notebook_));  // page 10: no list

  // Hidden until UpdatePreview has composed a picture for the selected type.
  preview_ = new TImageControl("Preview", panel_);
  preview_->hide();
}

void TModePanel::BuildTemplateTools() {
  // Layout shows these tools only in Templates mode.
  templateTools_ = new QWidget(panel_);
  templateTools_->setObjectName("TemplateTools");
  // Two rows of two, so that the captions fit the narrowest panel.
  auto* grid = new QGridLayout(templateTools_);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(2);
  // Counts the buttons placed: buttons 0 to 3 go to rows 0, 0, 1, 1 and columns 0, 1, 0, 1.
  int placed = 0;
  const auto tool = [this, grid, &placed](const char* name, const char* caption, const char* hint) {
    auto* b = new QToolButton(templateTools_);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setCheckable(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    grid->addWidget(b, placed / 2, placed % 2);
    ++placed;
    return b;
  };
  brushButton_ = tool("TemplateBrush", "Brush", "Paints the selected template along a drag, side by side");
  fillButton_ = tool("TemplateFill", "Fill",
                     "Replaces the connected area of the template under the pointer with the selected one");
  picturesButton_ = tool("TemplatePictures", "Pictures", "Shows the templates as pictures with their names");
  randomButton_ = tool("TemplateRandomIcons", "Random",
                       "Brush and fill pick one of the template's icons at random for each cell");
  // Stays disabled until SetRandomIconsOffered(true).
  randomButton_->setEnabled(false);
  connect(picturesButton_, &QToolButton::toggled, this, [this](bool on) { SetTemplatePictures(on); });
  // Brush and fill exclude each other; neither is placing as always.
  connect(brushButton_, &QToolButton::toggled, this, [this](bool on) {
    if (on) fillButton_->setChecked(false);
  });
  connect(fillButton_, &QToolButton::toggled, this, [this](bool on) {
    if (on) brushButton_->setChecked(false);
  });
  templateTools_->hide();
}

// Brush and fill exclude each other, so the order of the checks only matters while a toggle is in
// progress; with neither checked, templates are placed.
TModePanel::TTemplateTool TModePanel::TemplateTool() const {
  if (brushButton_->isChecked()) return TTemplateTool::Brush;
  if (fillButton_->isChecked()) return TTemplateTool::Fill;
  return TTemplateTool::Place;
}

// A checked button that has been disabled counts as off.
bool TModePanel::RandomIcons() const { return randomButton_->isEnabled() && randomButton_->isChecked(); }

void TModePanel::SetRandomIconsOffered(bool offered) { randomButton_->setEnabled(offered); }

void TModePanel::SetTemplatePictures(bool on) {
  // Returning early when nothing changes keeps the icons from being composed again.
  if (on == pictures_) return;
  pictures_ = on;
  {
    // Blocked because toggled is connected back to this method.
    QSignalBlocker block(picturesButton_);
    picturesButton_->setChecked(on);
  }
  QListWidget* list = ListBox(1);
  if (on) {
    ShowTemplatePictures();
  } else {
    // Without pictures, the icons are removed so that the rows show plain text.
    for (int row = 0; row < list->count(); ++row) list->item(row)->setIcon(QIcon());
  }
  // Picture view wraps the items in a grid of 60 by 70 pixels (48 + 12, 48 + 22); list view goes
  // back to the defaults through empty sizes.
  list->setViewMode(on ? QListView::IconMode : QListView::ListMode);
  list->setResizeMode(QListView::Adjust);
  list->setMovement(QListView::Static);
  list->setWrapping(on);
  list->setIconSize(on ? QSize(TemplatePictureSize, TemplatePictureSize) : QSize());
  list->setGridSize(on ? QSize(TemplatePictureSize + 12, TemplatePictureSize + 22) : QSize());
  list->setWordWrap(on);
  // Keeps the current entry in sight after the view's layout changed.
  if (QListWidgetItem* item = list->currentItem()) list->scrollToItem(item);
}

void TModePanel::ShowTemplatePictures() {
  QListWidget* list = ListBox(1);
  // One buffer serves every row because TemplateIcon copies its cut out of it; when it cannot be
  // made, no icons are set.
  TRawImagePtr picture = NewRawImage(PreviewWidth, PreviewHeight);
  if (!picture) return;
  for (int row = 0; row < list->count(); ++row) {
    QListWidgetItem* item = list->item(row);
    item->setIcon(TemplateIcon(cache_, TypeOfEntry(TEditMode::Templates, Latin1(item->text())), *picture));
  }
}

// Only the list of the current mode is filtered, and every other list is unhidden. A mode without
// a list returns at once, leaving the other lists as they were.
void TModePanel::ApplyFilter() {
  QListWidget* list = ModeListBox(mode_);
  if (!list) return;
  const std::string filter = Latin1(filter_->text());
  const int number = ListNumber(list);
  for (QListWidget* other : lists_)
    if (other != list)
      for (int row = 0; row < other->count(); ++row) other->setRowHidden(row, false);
  // Row of the first entry the filter lets through, or -1 when it hides them all.
  int firstShown = -1;
  for (int row = 0; row < list->count(); ++row) {
    const bool shown = ListEntryMatches(number, Latin1(list->item(row)->text()), filter);
    list->setRowHidden(row, !shown);
    if (shown && firstShown < 0) firstShown = row;
  }
  // The selection goes to the first entry shown when the filter hides it.
  if (list->currentRow() >= 0 && list->isRowHidden(list->currentRow()) && firstShown >= 0)
    list->setCurrentRow(firstShown);
}

// True when Escape was used to clear the filter; false when the filter is not the target or is
// already empty, so that Escape goes on to other handlers.
bool TModePanel::EscapeInFilter(QObject* watched) {
  if (watched != filter_ || filter_->text().isEmpty()) return false;
  filter_->clear();
  return true;
}

// click runs first, then the button takes shows' check state; keys supplies the shortcut that the
// tooltip shows.
void TModePanel::SetButton(int i, std::function<void()> click, QAction* shows, QAction* keys) {
  QToolButton* b = buttons_[static_cast<size_t>(i)];
  if (keys) {
    const QString hint = PanelButtons[i].hint;
    const auto showKeys = [b, keys, hint] {
      const QString text = keys->shortcut().toString(QKeySequence::NativeText);
      // The tooltip is the hint alone when the action has no shortcut, otherwise the hint followed
      // by the shortcut in brackets.
      b->setToolTip(text.isEmpty() ? hint : QString("%1 (%2)").arg(hint, text));
    };
    showKeys();
    connect(keys, &QAction::changed, b, showKeys);
  }
  connect(b, &QToolButton::clicked, this, [b, shows, click = std::move(click)] {
    click();
    // The button shows the setting, whatever the click did to it.
    if (shows) b->setChecked(shows->isChecked());
  });
  // Keeps the button in step when the action changes elsewhere, for example through its menu item.
  if (shows) connect(shows, &QAction::changed, b, [b, shows] { b->setChecked(shows->isChecked()); });
}

bool TModePanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == panel_ && event->type() == QEvent::Resize) Layout();
  return QObject::eventFilter(watched, event);
}

// The widths assume at least PreviewWidth + 6 pixels. With height 600 outside Templates mode, the
// notebook starts at 178 and is 600 - 197 - 178 = 225 tall, ending at 403; the preview starts at
// 405. In Templates mode the notebook starts at 224 instead.
void TModePanel::Layout() {
  const int h = panel_->height(), w = std::max(PreviewWidth + 6, panel_->width());
  // Below the side buttons.
  filter_->setGeometry(3, 154, w - 6, 22);
  int top = 178;
  templateTools_->setVisible(mode_ == TEditMode::Templates);
  if (mode_ == TEditMode::Templates) {
    templateTools_->setGeometry(3, top, w - 6, 44);
    top += 46;
  }
  // The height is clamped at 0 for panels too short to hold a list.
  notebook_->setGeometry(3, top, w - 6, std::max(0, h - 197 - top));
  preview_->setGeometry(3, h - 195, PreviewWidth, PreviewHeight);
}

QListWidget* TModePanel::ListBox(int list) const {
  // Null for numbers outside 1 to 10, so ModeListBox is null for a mode whose ModeList number is
  // outside that range.
  return list >= 1 && list <= 10 ? lists_[static_cast<size_t>(list - 1)] : nullptr;
}

QListWidget* TModePanel::ModeListBox(int mode) const { return ListBox(ModeList(mode)); }

void TModePanel::FillList(int list) {
  SetEntries(ListBox(list), list, ObjectListEntries(list, cache_));
  // Icons belong only to list 1 (the templates) and are made again only while picture view is on.
  if (list == 1 && pictures_) ShowTemplatePictures();
  ApplyFilter();
}

void TModePanel::UpdateModeChecks() {
  // The Select item is compared through its data as well, since it sits in modeItems_.
  for (QAction* item : modeItems_) item->setChecked(item->data().toInt() == mode_);
  for (QAction* item : popupItems_) item->setChecked(item->data().toInt() == mode_);
  fixedItem_->setChecked(fixedMode_);
}

void TModePanel::SetMode(int m) {
  const TScenarioDocument* current = scenarios_.Current();
  // Smudge is not offered for TheaterWithoutSmudges, so Templates is chosen instead.
  if (m == TEditMode::Smudge && current && current->Scenario().Theater == TheaterWithoutSmudges) m = TEditMode::Templates;
  // Because of this early return, callers that want the cell trigger list rebuilt first set mode_
  // to None (CurrentEdited, RefillLists).
  if (m == mode_) return;
  if (m == TEditMode::CellTriggers && current) {
    // The cell trigger list is built from the current scenario each time the mode is entered.
    SetEntries(ListBox(CellTriggerList), CellTriggerList, CellTriggerListEntries(current->Scenario()));
  }
  // Remembered for ToggleSelectMode to go back to.
  if (m == TEditMode::Select) modeBeforeSelect_ = mode_;
  notebook_->setCurrentIndex(ModePage(m));
  modeMenu_->setTitle(QString::fromStdString(ModeMenuTitle(m)));
  mode_ = m;
  UpdateModeChecks();
  Layout();
  ApplyFilter();
  // A list without a selection gets its first entry selected.
  if (QListWidget* list = ModeListBox(m); list && !list->currentItem() && list->count() > 0) {
    QSignalBlocker block(list);
    list->setCurrentRow(0);
  }
  UpdatePreview();
}

void TModePanel::ModeFromMenu(QAction* item) {
  // Without a scenario the mode does not change, and the action's own toggle is undone.
  if (!scenarios_.Current()) {
    UpdateModeChecks();  // the check marks stay with the mode
    return;
  }
  SetMode(item->data().toInt());
  emit modeChosen();
}

void TModePanel::ToggleSelectMode() {
  if (!scenarios_.Current()) {
    UpdateModeChecks();
    return;
  }
  if (mode_ != TEditMode::Select) {
    SetMode(TEditMode::Select);
  } else {
    // Leaving Select returns to the earlier mode when it lies between Templates and CellTriggers;
    // otherwise (for instance, when Select was entered from None) it goes to Templates.
    SetMode(modeBeforeSelect_ >= TEditMode::Templates && modeBeforeSelect_ <= TEditMode::CellTriggers
                ? modeBeforeSelect_
                : TEditMode::Templates);
  }
  emit modeChosen();
}

void TModePanel::ToggleFixedMode() {
  // Only the flag and its check mark change here.
  fixedMode_ = !fixedMode_;
  UpdateModeChecks();
}

void TModePanel::SelectListEntry(int mode, const std::string& text) {
  if (mode == TEditMode::Waypoints) {
    // A waypoint taken from the map: its line by its number (the text before the blanks).
    QListWidget* list = ListBox(WaypointList);
    QSignalBlocker block(list);
    // Text such as "12 ..." gives waypoint 12; when no line carries that number, the list is left
    // with no current item.
    list->setCurrentItem(WaypointItem(std::atoi(text.c_str())));
  } else if (QListWidget* list = ModeListBox(mode)) {
    // Other lists: exact text only; when it is not there, nothing is selected.
    SelectText(list, text, false);
  }
  UpdatePreview();
}

// -1 when nothing is selected.
int TModePanel::SelectedWaypoint() const { return WaypointOfItem(ListBox(WaypointList)->currentItem()); }

QListWidgetItem* TModePanel::WaypointItem(int number) const {
  const QListWidget* list = ListBox(WaypointList);
  // The rows are searched linearly by the waypoint number stored in each item, not by row
  // position; the result is null when no line has that number.
  for (int row = 0; row < list->count(); ++row)
    if (WaypointOfItem(list->item(row)) == number) return list->item(row);
  return nullptr;
}

std::string TModePanel::SelectedWaypointEntry() const {
  // The name a placement finds the chosen waypoint by.
  const TScenarioDocument* current = scenarios_.Current();
  const int number = SelectedWaypoint();
  // Empty when no scenario is open, nothing is selected, or no waypoint object has the selected
  // number.
  if (!current || number < 0) return {};
  const TScenario& s = current->Scenario();
  int32_t i = -1;
  while (const TIniObject* o = s.NextObject(TObjectKind::WayPoint, i))
    if (static_cast<const TWayPoint*>(o)->Type == number) return o->GetName();
  return {};
}

void TModePanel::RefreshWaypointEntry(const TWayPoint& waypoint) {
  // The list is refilled in its new order when the change is announced; until then the waypoint's
  // own line shows where it is now.
  if (QListWidgetItem* item = WaypointItem(waypoint.Type)) item->setText(WaypointLine(waypoint));
}

// Shows only the popup items whose tag is in modes, runs the popup, then makes every item visible
// again. The return is the chosen tag, or 0 when the popup is dismissed. A chosen item's triggered
// signal also runs ModeFromMenu, so the mode changes as well.
int TModePanel::ChooseKind(const std::vector<int>& modes, const QPoint& globalPosition) {
  for (QAction* item : popupItems_) {
    const int tag = item->data().toInt();
    item->setVisible(std::find(modes.begin(), modes.end(), tag) != modes.end());
  }
  QAction* chosen = popupMenu_->exec(globalPosition);
  for (QAction* item : popupItems_) item->setVisible(true);
  return chosen ? chosen->data().toInt() : 0;
}

void TModePanel::UpdatePreview() {
  TScenarioDocument* current = scenarios_.Current();
  if (!current) return;
  // Emitted on every call, before the check for change.
  emit shownTypeChanged();
  TScenario& s = current->Scenario();
  TScenarioView& v = current->View();
  int32_t t = -1;
  // For the modes with object lists, t is the type of the selected entry; it stays -1 for other
  // modes and for an empty list.
  if (mode_ >= TEditMode::Templates && mode_ <= TEditMode::Infantry) {
    const QListWidget* list = ModeListBox(mode_);
    if (list->count() > 0) t = TypeOfEntry(mode_, SelectedText(list));
  } else if (mode_ == TEditMode::Waypoints || mode_ == TEditMode::CellTriggers) {
    // selectedType_ + 1 never equals selectedType_, so the check below never stops these two
    // modes.
    t = selectedType_ + 1;
  }
  // Nothing else is done when the same mode shows the same type.
  if (mode_ == previewMode_ && t == selectedType_) return;
  // The waypoint and cell trigger highlights are cleared before they are worked out again.
  v.SelectedWaypoint = -1;
  v.SelectedCellTrigger.clear();
  // Leaving Waypoints redraws the map to drop the waypoint highlight. Leaving CellTriggers also
  // marks the radar dirty and draws it at once.
  if (previewMode_ != mode_) {
    if (previewMode_ == TEditMode::Waypoints) pane_.RequestScreenRedraw();
    if (previewMode_ == TEditMode::CellTriggers) {
      v.RadarDirty = true;
      pane_.RequestScreenRedraw();
      pane_.DrawRadar();
    }
  }
  selectedType_ = t;
  previewMode_ = mode_;

  if (mode_ == TEditMode::Waypoints) {
    preview_->hide();
    const int number = SelectedWaypoint();
    int32_t i = -1;
    while (const TIniObject* o = s.NextObject(TObjectKind::WayPoint, i)) {
      const auto* w = static_cast<const TWayPoint*>(o);
      if (w->Type == number) {
        // When no waypoint has the selected number, selectedType_ keeps the t set above.
        selectedType_ = w->Type;
        v.SelectedWaypoint = w->Type;
        pane_.RequestScreenRedraw();
        break;
      }
    }
    return;
  }
  if (mode_ == TEditMode::CellTriggers) {
    preview_->hide();
    // The trigger name is upper-cased and cut to SelectedCellTriggerMax characters; with no
    // current entry it is empty.
    v.SelectedCellTrigger = CutTo(UpperCase(SelectedText(ListBox(CellTriggerList))), SelectedCellTriggerMax);
    pane_.RequestScreenRedraw();
    v.RadarDirty = true;
    pane_.DrawRadar();
    return;
  }
  // No type, no preview buffer or a failed compose hides the preview; typeSelected is emitted only
  // when a picture shows.
  if (t == -1 || !previewPicture_ || !ComposePreview(cache_, mode_, t, *previewPicture_)) {
    preview_->hide();
    return;
  }
  preview_->show();
  preview_->ShowRawImage(*previewPicture_);
  emit typeSelected();
}

void TModePanel::GoToSelectedWaypoint() {
  TScenarioDocument* current = scenarios_.Current();
  if (!current) return;
  TScenario& s = current->Scenario();
  TScenarioView& v = current->View();
  const int number = SelectedWaypoint();
  int32_t i = -1;
  while (const TIniObject* o = s.NextObject(TObjectKind::WayPoint, i)) {
    const auto* w = static_cast<const TWayPoint*>(o);
    if (w->Type != number) continue;
    selectedType_ = w->Type;
    v.SelectedWaypoint = w->Type;
    // An off-map waypoint (Cell -1) is selected, but the view does not move.
    if (w->Cell != -1) {
      pane_.CenterViewOn(w->X, w->Y);
      pane_.RequestScreenRedraw();
    }
    return;
  }
}

void TModePanel::CurrentEdited(int32_t changes) {
  if (changes & TChange::Waypoints) RefillLists();
  // The cell trigger list follows the triggers.
  if ((changes & TChange::Ai) && mode_ == TEditMode::CellTriggers) {
    mode_ = TEditMode::None;
    SetMode(TEditMode::CellTriggers);
  }
}

void TModePanel::RefillLists() {
  TScenarioDocument* current = scenarios_.Current();
  if (!current) return;
  TScenario& s = current->Scenario();
  QListWidget* waypoints = ListBox(WaypointList);
  {
    // The selection stays with its waypoint wherever the new order puts it.
    const int number = SelectedWaypoint();
    QSignalBlocker block(waypoints);
    waypoints->clear();
    for (const TWaypointListItem& w : WaypointListItems(s)) {
      auto* item = new QListWidgetItem(Latin1(w.Text), waypoints);
      item->setData(Qt::UserRole, w.Number);
      item->setToolTip(Latin1(w.Text));
    }
    if (QListWidgetItem* item = WaypointItem(number)) waypoints->setCurrentItem(item);
  }
  // Lists 1 to 5 depend on the theater: each is refilled keeping its selected text when present,
  // otherwise its first entry.
  if (s.Theater != listsTheater_) {
    for (int list = 1; list <= 5; ++list) {
      QListWidget* box = ListBox(list);
      const std::string noted = SelectedText(box);
      FillList(list);
      SelectText(box, noted, true);
    }
    // Forces UpdatePreview to recompose for the new theater even when the type number is the same,
    // unless the new type is none as well.
    if (previewMode_ >= 1 && previewMode_ <= 6) selectedType_ = -1;
    UpdatePreview();
    // Stored only after the refill, so the lists are refilled once per theater.
    listsTheater_ = s.Theater;
  }
  if (mode_ == TEditMode::CellTriggers) {
    // Reset so that SetMode rebuilds the cell trigger list for this scenario.
    mode_ = TEditMode::None;
    SetMode(TEditMode::CellTriggers);
  }
  if (s.Theater == TheaterWithoutSmudges && mode_ == TEditMode::Smudge) SetMode(TEditMode::Templates);
  // No mode yet, as with the first scenario shown: Templates is chosen.
  if (mode_ == TEditMode::None) SetMode(TEditMode::Templates);
  ApplyFilter();
}
