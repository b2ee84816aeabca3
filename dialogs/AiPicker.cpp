/*
 * Shows one kind of scenario item, triggers or team types, in a list with a details pane and
 * command buttons. Fill stores the scenario and lists its sorted entries; a selection change,
 * showing the window or getting it back active all call ShowDetails, which rebuilds the pane from
 * the stored scenario. Choose runs the dialog modally and maps the result codes the buttons set to
 * a TModalResult. ShowByName finds an entry and brings up the non-modal list window, reparenting
 * it under an active modal dialog when needed.
 */
#include "dialogs/AiPicker.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "edit/AiTexts.h"
#include "qtutil/Latin1.h"
#include "scenario/Scenario.h"

namespace {

// The window takes 10/13 of the screen's width and height.
int Share(int length) { return (length * 10 + 13 / 2) / 13; }

// Names and texts are in the game's 8-bit character set.

// The results of the modal display besides Accepted (Edit) and Rejected (Cancel).
constexpr int NewResult = 2;
// Both codes differ from QDialog's Rejected (0) and Accepted (1), so Choose can tell all four
// apart.
constexpr int DeleteResult = 3;

}  // namespace

TFSAiPicker::TFSAiPicker(TKind kind, QWidget* parent) : QDialog(parent), kind_(kind), home_(parent) {
  const bool triggers = kind == TKind::Triggers;
  setObjectName(triggers ? "FSTrigger" : "FSTeam");
  setWindowTitle(triggers ? "Select trigger" : "Select team type");
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

  List = new QListWidget(this);
  List->setObjectName("ListBox1");
  List->setFont(fixed);
  List->setSelectionMode(QAbstractItemView::SingleSelection);
  Memo = new QPlainTextEdit(this);
  Memo->setObjectName("Memo1");
  Memo->setFont(fixed);
  Memo->setReadOnly(true);
  Memo->setLineWrapMode(QPlainTextEdit::NoWrap);

  buttons_ = new QWidget(this);
  buttons_->setObjectName("ButtonPanel");
  auto* column = new QVBoxLayout(buttons_);
  column->setContentsMargins(0, 0, 0, 0);
  const auto button = [this, column](const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, buttons_);
    b->setObjectName(name);
    // Without an auto default, Enter goes to the Edit button set as default below, not to the
    // focused one.
    b->setAutoDefault(false);
    column->addWidget(b);
    return b;
  };
  EditButton = button("BitBtn1", "Edit");
  NewButton = button("BitBtn3", "New");
  DeleteButton = button("BitBtn4", "Delete");
  CancelButton = button("BitBtn2", "Cancel");
  column->addSpacing(12);
  OtherButton = button("BitBtn5", triggers ? "Teams" : "Trigs");
  UsersButton = button("UsersButton", "Select users");
  UsersButton->setToolTip(triggers ? "Select the map objects and cell triggers that use this trigger"
                                   : "Select the waypoints and map objects that use this team type");
  column->addStretch(1);
  EditButton->setDefault(true);

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(List, 2);
  layout->addWidget(Memo, 3);
  layout->addWidget(buttons_);

  connect(EditButton, &QPushButton::clicked, this, [this] { done(Accepted); });
  connect(NewButton, &QPushButton::clicked, this, [this] { done(NewResult); });
  connect(DeleteButton, &QPushButton::clicked, this, [this] { done(DeleteResult); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(Rejected); });
  connect(OtherButton, &QPushButton::clicked, this, [this] {
    // The callback is optional; with none set the button does nothing.
    if (showOther) showOther();
  });
  connect(UsersButton, &QPushButton::clicked, this, [this] {
    const std::string entry = SelectedEntry();
    // Without a selection or a callback the click does nothing and the picker stays open.
    if (entry.empty() || !selectUsers) return;
    selectUsers(entry);
    done(Rejected);
  });
  // A double click is a click on Edit (the list window has no Edit).
  connect(List, &QListWidget::itemDoubleClicked, this, [this] {
    if (!viewMode_) done(Accepted);
  });
  // The current row changes before the selection follows it: the details go by the selection.
  connect(List, &QListWidget::itemSelectionChanged, this, [this] { ShowDetails(); });

  // Without a primary screen the dialog keeps the size its layout gives it.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    resize(Share(area.width()), Share(area.height()));
  }
}

std::vector<std::string> TFSAiPicker::Entries() const {
  // A picker that was never filled, or was filled from null, lists nothing.
  if (!scenario_) return {};
  return ai::SortedEntries(kind_ == TKind::Triggers ? ai::TriggerEntries(*scenario_) : ai::TeamEntries(*scenario_));
}

void TFSAiPicker::Fill(const TScenario* scenario) {
  scenario_ = scenario;
  {
    // Signals are blocked while the list is rebuilt so ShowDetails does not run on every row
    // change; it runs once afterwards on the cleared pane.
    QSignalBlocker block(List);
    List->clear();
    for (const std::string& e : Entries()) List->addItem(Latin1(e));
    if (List->count() > 0) List->setCurrentRow(0);
  }
  Memo->clear();
  ShowDetails();
}

void TFSAiPicker::SelectAfter(const std::string& name) {
  std::vector<std::string> entries;
  // The entries are read back from the list's texts, converted to the 8-bit set, so the search
  // sees exactly what is listed.
  for (int i = 0; i < List->count(); ++i) entries.push_back(Latin1(List->item(i)->text()));
  const int at = ai::FirstEntryAfter(entries, name);
  // A result of -1 means no entry follows, and the current row is left alone.
  if (at >= 0) List->setCurrentRow(at);
}

std::string TFSAiPicker::SelectedEntry() const {
  const QListWidgetItem* item = List->currentItem();
  // The current item can exist without being selected; that counts as no selection.
  return item && item->isSelected() ? Latin1(item->text()) : std::string();
}

void TFSAiPicker::ShowDetails() {
  std::vector<std::string> lines;
  const std::string entry = SelectedEntry();
  if (scenario_ && !entry.empty()) {
    if (kind_ == TKind::Triggers) {
      // An entry that stands for no item leaves lines empty, and the pane is cleared.
      if (const TTrigger* t = ai::DetailsTriggerOfEntry(*scenario_, entry)) lines = ai::TriggerDetails(*scenario_, *t);
    } else if (const TTeamType* t = ai::DetailsTeamOfEntry(*scenario_, entry)) {
      lines = ai::TeamDetails(*scenario_, *t);
    }
  }
  QString text;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Lines are joined with newlines between them, none at the end.
    if (i > 0) text += '\n';
    text += Latin1(lines[i]);
  }
  Memo->setPlainText(text);
}

void TFSAiPicker::ShowByName(const std::string& name) {
  if (!name.empty()) {
    std::vector<std::string> entries;
    for (int i = 0; i < List->count(); ++i) entries.push_back(Latin1(List->item(i)->text()));
    const int at = ai::EntryByName(entries, name, kind_ == TKind::Triggers ? ai::TriggerShowWidth : ai::TeamShowWidth);
    if (at >= 0) List->setCurrentRow(at);
    ShowDetails();
  }
  // Brought up from a modal dialog, the window belongs to that dialog for the time being: a window
  // outside the modal one would take no input until it closes. Only the editor's own dialogs, which
  // live as long as the editor, are taken as owners.
  QWidget* modal = QApplication::activeModalWidget();
  QWidget* owner = home_;
  // Climbs from the active modal widget through its parents; when one of them is a direct child of
  // home_, that modal widget becomes the owner. The loop does not run when this picker is itself
  // the modal widget.
  for (QWidget* w = modal; w && modal != this; w = w->parentWidget())
    if (w->parentWidget() == home_) owner = modal;
  if (owner && parentWidget() != owner) {
    const Qt::WindowFlags flags = windowFlags();
    // The window flags are passed again so the widget stays a separate window under its new
    // parent; Qt hides a widget whose parent changes, and the show below brings it back.
    setParent(owner, flags);
  }
  // A minimized window is only restored; otherwise it is shown, raised and given focus.
  if (isVisible() && isMinimized()) {
    showNormal();
  } else {
    show();
    raise();
    activateWindow();
  }
}

TModalResult TFSAiPicker::Choose() {
  switch (exec()) {
    case Accepted: return TModalResult::Ok;
    case NewResult: return TModalResult::Yes;
    case DeleteResult: return TModalResult::No;
    // Escape and the close box end exec with Rejected, which falls here.
    default: return TModalResult::Cancel;
  }
}

void TFSAiPicker::SetViewMode(const QString& caption) {
  viewMode_ = true;
  setWindowTitle(caption);
  buttons_->hide();
  // Non-modal and on top, so the window can stay open next to the editor.
  setModal(false);
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void TFSAiPicker::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  List->setFocus();
  // Details are rebuilt each time the window appears, since the scenario may have changed while it
  // was hidden.
  ShowDetails();
}

void TFSAiPicker::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // The same refresh runs when the window becomes active again, not when it loses activation.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    List->setFocus();
    ShowDetails();
  }
}
