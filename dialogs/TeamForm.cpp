/*
 * Implements the team type editor: a form of the team's fields, its member list and its order
 * list. The member and order lists are edited through work_, an ai::TTeamWork that Fill loads and
 * Write stores back. Each button passes the current row and the control values to work_ and
 * refills its list only when work_ reports a change. OrderChange shows the parameter control that
 * the chosen order's kind takes, and FromControls reads it back. Fill loads a team and the
 * scenario's triggers into the controls, and Write copies them back to a team.
 */
#include "dialogs/TeamForm.h"
#include "qtutil/DialogButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QValidator>
#include <QVBoxLayout>
#include <algorithm>

#include "catalogue/AiVocabulary.h"
#include "catalogue/MapObjectTypes.h"
#include "qtutil/Latin1.h"
#include "scenario/IniObject.h"
#include "scenario/Scenario.h"
#include "scenario/TeamType.h"
#include "scenario/Trigger.h"

// At most `limit` characters may be typed; a longer text the dialog was filled with stays whole (a
// length limit of the line edit would cut it, and with it the reference it names).
class TTypedLimit : public QValidator {
public:
  // base_ is the limit for typing; limit_ starts there and only Allow changes it.
  TTypedLimit(int limit, QObject* parent) : QValidator(parent), base_(limit), limit_(limit) {}
  // Never below the base: with a base of 8, an 11-character name raises the limit to 11, and a
  // 5-character one leaves it at 8.
  void Allow(int length) { limit_ = std::max(base_, length); }
  // Only the length is checked; a longer input is rejected outright and is never Intermediate.
  State validate(QString& input, int&) const override { return input.size() <= limit_ ? Acceptable : Invalid; }

private:
  int base_;
  int limit_;
};

namespace {

constexpr int ListHouses = 20;
constexpr int TriggerTypedMax = 8;

QSpinBox* Spin(QWidget* parent, const char* name, int lo, int hi) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(name);
  s->setRange(lo, hi);
  return s;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  // Not auto-default, so a focused button of these does not take Enter from the dialog's default
  // button.
  b->setAutoDefault(false);
  return b;
}

void SetEntries(QListWidget* list, const std::vector<std::string>& entries, int select) {
  // Blocked so that clearing and refilling do not fire currentRowChanged on each change; for
  // TeamList that signal would run MemberSelection.
  QSignalBlocker block(list);
  list->clear();
  for (const std::string& e : entries) list->addItem(Latin1(e));
  // A negative row leaves no row current.
  if (select >= 0) list->setCurrentRow(select);
}

}  // namespace

TEFTeam::TEFTeam(QWidget* parent) : QDialog(parent) {
  setObjectName("EFTeam");
  setWindowTitle("Team type");

  auto* form = new QFormLayout;
  TeamName = new QLineEdit(this);
  TeamName->setObjectName("TeamName");
  form->addRow("Name", TeamName);
  Owner = new QComboBox(this);
  Owner->setObjectName("Owner");
  for (int h = 0; h < ListHouses; ++h) Owner->addItem(Latin1(HouseNames.Name(h)));
  form->addRow("Owner", Owner);
  Priority = Spin(this, "Priority", 1, 95);
  form->addRow("Priority", Priority);
  Max = Spin(this, "Max", 0, 2);
  form->addRow("Max", Max);
  Num = Spin(this, "Num", 0, 2);
  form->addRow("Num", Num);
  Waypoint = Spin(this, "Waypoint", -1, 99);
  form->addRow("WayPoint", Waypoint);
  Trigger = new QComboBox(this);
  Trigger->setObjectName("Trigger");
  Trigger->setEditable(true);
  // Typed names are not added as items; only the edit text carries the trigger name.
  Trigger->setInsertPolicy(QComboBox::NoInsert);
  triggerLimit_ = new TTypedLimit(TriggerTypedMax, this);
  Trigger->setValidator(triggerLimit_);
  auto* show = new QToolButton(this);
  show->setObjectName("SpeedButton1");
  show->setText("...");
  show->setToolTip("Show this trigger");
  connect(show, &QToolButton::clicked, this, [this] {
    // showTrigger is optional; without it the button does nothing.
    if (showTrigger) showTrigger(Latin1(Trigger->currentText()));
  });
  auto* triggerRow = new QHBoxLayout;
  triggerRow->addWidget(Trigger, 1);
  triggerRow->addWidget(show);
  form->addRow("Trigger", triggerRow);

  auto* options = new QGroupBox("Options", this);
  auto* optionColumn = new QVBoxLayout(options);
  for (int i = 0; i < 5; ++i) {
    // Check box i stands for option bit 1 << i in both Fill and Write.
    Options[static_cast<size_t>(i)] = new QCheckBox(ai::TeamOptionTexts[i], options);
    Options[static_cast<size_t>(i)]->setObjectName(QString("CheckBox%1").arg(i + 1));
    optionColumn->addWidget(Options[static_cast<size_t>(i)]);
  }

  auto* team = new QGroupBox("Team", this);
  auto* teamColumn = new QVBoxLayout(team);
  TeamMember = new QComboBox(team);
  TeamMember->setObjectName("TeamMember");
  for (int m = 0; m < TTechnoTypes::Count; ++m) TeamMember->addItem(Latin1(TechnoTypes.Name(m)));
  auto* inc = Button(team, "Button1", "Inc");
  auto* dec = Button(team, "Button2", "Dec");
  auto* memberRow = new QHBoxLayout;
  memberRow->addWidget(TeamMember, 1);
  memberRow->addWidget(inc);
  memberRow->addWidget(dec);
  TeamList = new QListWidget(team);
  TeamList->setObjectName("TeamList");
  teamColumn->addLayout(memberRow);
  teamColumn->addWidget(TeamList);

  auto* orders = new QGroupBox("Orders", this);
  auto* orderColumn = new QVBoxLayout(orders);
  Orders = new QListWidget(orders);
  Orders->setObjectName("Orders");
  Order = new QComboBox(orders);
  Order->setObjectName("Order");
  for (int o = 0; o < TeamOrderTypes.Count; ++o) Order->addItem(Latin1(TeamOrderTypes.Name(o)));
  ComboParm = new QComboBox(orders);
  ComboParm->setObjectName("ComboParm");
  NumParm = Spin(orders, "NumParm", -99999, 99999);
  // Hidden until OrderChange shows it for an order that takes a number or a way point.
  NumParm->hide();
  auto* orderRow = new QHBoxLayout;
  orderRow->addWidget(Order, 1);
  orderRow->addWidget(ComboParm, 1);
  orderRow->addWidget(NumParm, 1);
  auto* orderButtons = new QHBoxLayout;
  QPushButton* before = Button(orders, "Button3", "Before");
  QPushButton* after = Button(orders, "Button4", "After");
  QPushButton* remove = Button(orders, "Button5", "Remove");
  QPushButton* replace = Button(orders, "Button6", "Replace");
  for (QPushButton* b : {before, after, remove, replace}) orderButtons->addWidget(b);
  orderColumn->addWidget(Orders);
  orderColumn->addLayout(orderRow);
  orderColumn->addLayout(orderButtons);

  connect(inc, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(dec, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(before, &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(after, &QPushButton::clicked, this, [this] { Button4Click(); });
  connect(remove, &QPushButton::clicked, this, [this] { Button5Click(); });
  connect(replace, &QPushButton::clicked, this, [this] { Button6Click(); });
  connect(Order, &QComboBox::currentIndexChanged, this, [this] { OrderChange(); });
  // Selecting a member entry, by mouse or by keys, selects its type in TeamMember.
  connect(TeamList, &QListWidget::currentRowChanged, this, [this] { MemberSelection(); });

  auto* buttons = OkCancelRow(this);

  auto* left = new QVBoxLayout;
  left->addLayout(form);
  left->addWidget(options);
  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addWidget(team, 1);
  columns->addWidget(orders, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addLayout(buttons);

  // FormCreate: the first member and order, the after flag cleared, the order's parameter control.
  TeamMember->setCurrentIndex(0);
  Order->setCurrentIndex(0);
  work_.After = 0;
  OrderChange();
}

void TEFTeam::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Reset on each show, so an After offset left from an earlier use does not shift the first
  // refill of the order list.
  work_.After = 0;  // FormActivate
}

void TEFTeam::OrderChange() {
  switch (const TParameterKind kind = TeamOrderTypes.Kind(Order->currentIndex())) {
    case TParameterKind::Number:
      // Each kind sets its own range, so switching from a number order to a way point order clamps
      // the value into -1 to 99.
      NumParm->setRange(-999999, 999999);
      NumParm->show();
      ComboParm->hide();
      break;
    case TParameterKind::Waypoint:
      NumParm->setRange(-1, 99);
      NumParm->show();
      ComboParm->hide();
      break;
    case TParameterKind::Target:
    case TParameterKind::Mission:
    case TParameterKind::Formation:
      ComboParm->clear();
      for (const std::string& choice : ParameterKindChoices(kind)) ComboParm->addItem(Latin1(choice));
      // Any earlier choice is replaced by the first choice of the new list.
      ComboParm->setCurrentIndex(0);
      ComboParm->show();
      NumParm->hide();
      break;
    default:
      // An order without a parameter shows neither control, and FromControls then gives argument
      // 0.
      NumParm->hide();
      ComboParm->hide();
      break;
  }
}

void TEFTeam::FillTeamList() {
  const std::vector<std::string> entries = work_.MemberEntries();
  // Rebuilt from work_; Clamped picks the row to keep from the current row and the new entry
  // count.
  SetEntries(TeamList, entries, ai::TTeamWork::Clamped(TeamList->currentRow(), static_cast<int>(entries.size())));
}

void TEFTeam::FillOrders() {
  const std::vector<std::string> entries = work_.OrderEntries();
  // The row kept is the current row plus work_.After, bounded by Clamped against the new count.
  // After is reset to 0 on create and on each show.
  SetEntries(Orders, entries, ai::TTeamWork::Clamped(Orders->currentRow() + work_.After, static_cast<int>(entries.size())));
}

void TEFTeam::MemberSelection() {
  const int m = work_.MemberOfEntry(TeamList->currentRow());
  // A negative result, for a row that stands for no member, leaves TeamMember as it is.
  if (m >= 0) TeamMember->setCurrentIndex(m);
}

TTeamOrder TEFTeam::FromControls() const {
  TTeamOrder order;
  order.Order = Order->currentIndex();
  // For list parameters the argument is the index of the choice, not its text.
  switch (TeamOrderTypes.Kind(order.Order)) {
    case TParameterKind::Number:
    case TParameterKind::Waypoint: order.Argument = NumParm->value(); break;
    case TParameterKind::Target:
    case TParameterKind::Mission:
    case TParameterKind::Formation: order.Argument = ComboParm->currentIndex(); break;
    default: order.Argument = 0; break;
  }
  return order;
}

void TEFTeam::Button1Click() {
  // The member type is its index in TeamMember, which lists TechnoTypes in order.
  if (work_.Inc(TeamMember->currentIndex())) FillTeamList();
}

void TEFTeam::Button2Click() {
  if (work_.Dec(TeamMember->currentIndex())) FillTeamList();
}

void TEFTeam::Button3Click() {
  // The list keeps its selection, which is then the new order's.
  if (work_.Before(std::max(Orders->currentRow(), 0), FromControls())) FillOrders();
}

void TEFTeam::Button4Click() {
  // Unlike Before, this passes the raw current row, which may be -1, to work_.
  if (work_.AfterSelected(Orders->currentRow(), FromControls())) FillOrders();
}

void TEFTeam::Button5Click() {
  if (work_.Remove(Orders->currentRow())) FillOrders();
}

void TEFTeam::Button6Click() {
  if (work_.Replace(Orders->currentRow(), FromControls())) FillOrders();
}

void TEFTeam::Fill(const TTeamType& team, const TScenario& scenario) {
  Trigger->clear();
  int32_t i = -1;
  // The trigger list is rebuilt from the scenario's triggers in the order it holds them.
  while (const TIniObject* o = scenario.NextObject(TObjectKind::Trigger, i))
    Trigger->addItem(Latin1(static_cast<const TTrigger*>(o)->Name));
  TeamName->setText(Latin1(team.Name));
  Owner->setCurrentIndex(team.Owner);
  // Raised before the text is set. With a limit of 8, an 11-character name would make every edit
  // invalid, even a deletion that leaves 10 characters.
  triggerLimit_->Allow(static_cast<int>(team.TriggerName.size()));
  Trigger->setEditText(Latin1(team.TriggerName));
  Priority->setValue(team.Priority);
  Max->setValue(team.Max);
  Num->setValue(team.Num);
  Waypoint->setValue(team.Waypoint);
  for (int bit = 0; bit < 5; ++bit) Options[static_cast<size_t>(bit)]->setChecked(team.Options & (1 << bit));
  work_.Load(team);
  {
    QSignalBlocker block(TeamList);
    // Cleared without signals so the kept row starts from -1 and not from the previous team's row.
    TeamList->setCurrentRow(-1);
  }
  FillTeamList();
  if (TeamList->count() > 0) {
    QSignalBlocker block(TeamList);
    TeamList->setCurrentRow(0);
  }
  // Called directly because the row was set with signals blocked.
  MemberSelection();
  FillOrders();
}

void TEFTeam::Write(TTeamType& team) const {
  // Names longer than ObjectNameMax are cut when written.
  team.Name = CutTo(Latin1(TeamName->text()), ObjectNameMax);
  team.Owner = Owner->currentIndex();
  team.TriggerName = CutTo(Latin1(Trigger->currentText()), ObjectNameMax);
  team.Priority = Priority->value();
  team.Max = Max->value();
  team.Num = Num->value();
  team.Waypoint = Waypoint->value();
  int32_t options = 0;
  for (int bit = 0; bit < 5; ++bit)
    if (Options[static_cast<size_t>(bit)]->isChecked()) options |= 1 << bit;
  team.Options = options;
  // The members and orders edited in work_ go back into the team.
  work_.Store(team);
}
