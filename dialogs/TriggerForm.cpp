/*
 * Builds and runs the trigger dialog: a grid with the name, owner, existence and event operator,
 * then two event rows and two action rows, each with a stacked parameter area. Choosing an event
 * or action type switches its area to the page for the type's parameter kind and refills the list
 * page. The event operator hides the second event row while its index is 0. Fill loads the
 * scenario's trigger and team type names into the reference boxes, then sets each value with
 * signals blocked so the change handlers run once, in a known order. Write clears every event and
 * action value and name, then writes only those the current kinds use.
 */
#include "dialogs/TriggerForm.h"
#include "qtutil/DialogButtons.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <climits>

#include "catalogue/AiVocabulary.h"
#include "catalogue/MapObjectTypes.h"
#include "edit/AiTexts.h"
#include "qtutil/Latin1.h"
#include "scenario/IniObject.h"
#include "scenario/Scenario.h"
#include "scenario/TeamType.h"
#include "scenario/Trigger.h"

namespace {

// The Owner box lists house names 0 to 19, so its index is the house number that Fill and Write
// store.
constexpr int ListHouses = 20;
constexpr int DefaultHouse = 2;  // USSR, selected when a house list is filled

// Value positions of the events and actions (event/action 1 at index 0).
std::string TTrigger::* const EventTeamName[2] = {&TTrigger::Event1Team, &TTrigger::Event2Team};
// Member pointers let the fill and write code reach the first or second team or trigger name by
// index, as in t.*ActionTeamName[a].
std::string TTrigger::* const ActionTeamName[2] = {&TTrigger::Action1Team, &TTrigger::Action2Team};
std::string TTrigger::* const ActionTriggerName[2] = {&TTrigger::Action1Trigger, &TTrigger::Action2Trigger};

// For these kinds the stored value is the combo index itself, with no conversion on fill or write.
bool IsTypeKind(TParameterKind k) {
  return k == TParameterKind::BuildingType || k == TParameterKind::UnitType || k == TParameterKind::InfantryType ||
         k == TParameterKind::AircraftType;
}

// Action kinds whose value is a table index written with the offset of 256.
bool IsOffsetKind(TParameterKind k) {
  return k == TParameterKind::SpecialWeapon || k == TParameterKind::House || k == TParameterKind::Movie ||
         k == TParameterKind::Target || k == TParameterKind::Theme || k == TParameterKind::Speech;
}

// The box is editable so a name that is not in the list can be typed, and NoInsert keeps Enter
// from adding it to the list. Write stores the typed text.
QComboBox* ReferenceBox(QWidget* parent, const QString& name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  return box;
}

// Fills a combo page with the kind's choices and selects the given entry.
void FillCombo(QComboBox* combo, TParameterKind kind, int select) {
  // Blocking keeps the clear and the refill from emitting index changes for every step.
  QSignalBlocker block(combo);
  combo->clear();
  for (const std::string& choice : ParameterKindChoices(kind)) combo->addItem(Latin1(choice));
  // A selection past the end selects nothing; for example DefaultHouse 2 on a two-entry list
  // leaves the box empty.
  combo->setCurrentIndex(select < combo->count() ? select : -1);
}

}  // namespace

TEFTrigger::TEFTrigger(QWidget* parent) : QDialog(parent) {
  setObjectName("EFTrigger");
  setWindowTitle("Trigger");
  auto* grid = new QGridLayout;

  TriggerName = new QLineEdit(this);
  TriggerName->setObjectName("TriggerName");
  Owner = new QComboBox(this);
  Owner->setObjectName("Owner");
  for (int h = 0; h < ListHouses; ++h) Owner->addItem(Latin1(HouseNames.Name(h)));
  TriggerType = new QComboBox(this);
  TriggerType->setObjectName("TriggerType");
  // The index of this list is the value stored at ExistencePos.
  TriggerType->addItems({"temporary", "semi-constant", "constant"});
  EventOp = new QComboBox(this);
  EventOp->setObjectName("EventOp");
  for (const char* entry : ai::EventOperatorEntries) EventOp->addItem(entry);
  grid->addWidget(new QLabel("Name", this), 0, 0);
  grid->addWidget(TriggerName, 0, 1);
  grid->addWidget(new QLabel("Owner", this), 1, 0);
  grid->addWidget(Owner, 1, 1);
  grid->addWidget(new QLabel("Existence", this), 2, 0);
  grid->addWidget(TriggerType, 2, 1);
  grid->addWidget(new QLabel("Type", this), 3, 0);
  grid->addWidget(EventOp, 3, 1, 1, 2);

  int button = 0;
  // button is captured by reference, so each call takes the next number and the object names
  // follow creation order.
  const auto speedButton = [this, &button](QComboBox* box, bool team) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString("SpeedButton%1").arg(++button));
    b->setText("...");
    b->setToolTip(team ? "Show this team type" : "Show this trigger");
    // The box's current text, including typed text, is read at click time; each callback is called
    // only when it is set.
    connect(b, &QToolButton::clicked, this, [this, box, team] {
      const std::string name = Latin1(box->currentText());
      if (team && showTeam) showTeam(name);
      if (!team && showTrigger) showTrigger(name);
    });
    return b;
  };
  // A page with a box and its button beside it.
  const auto boxPage = [](QStackedWidget* book, QComboBox* box, QToolButton* b) {
    auto* page = new QWidget(book);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    // Box and button are created with the dialog as their parent and moved onto the page here.
    box->setParent(page);
    row->addWidget(box, 1);
    b->setParent(page);
    row->addWidget(b);
    book->addWidget(page);
  };
  const auto numberPage = [](QStackedWidget* book, const QString& name) {
    auto* spin = new QSpinBox(book);
    spin->setObjectName(name);
    // The full int range lets any stored value pass through the spin box without being clamped.
    spin->setRange(INT_MIN, INT_MAX);
    book->addWidget(spin);
    return spin;
  };
  const auto comboPage = [](QStackedWidget* book, const QString& name) {
    auto* combo = new QComboBox(book);
    combo->setObjectName(name);
    book->addWidget(combo);
    return combo;
  };

  // Notebook1, 2 for the events, 3, 4 for the actions; the buttons are numbered in the order
  // Event1Team, Event2Team, Action1Team, Action1Trigger, Action2Team, Action2Trigger.
  for (int e = 0; e < 2; ++e) {
    const QString n = QString::number(e + 1);
    Event[e] = new QComboBox(this);
    Event[e]->setObjectName("Event" + n);
    for (int i = 0; i < EventTypes.Count; ++i) Event[e]->addItem(Latin1(EventTypes.Name(i)));
    auto* book = new QStackedWidget(this);
    book->setObjectName("Notebook" + n);
    // Pages are added in TPage order: empty 0, number 1, list 2, team box 3, and for actions the
    // trigger box 4. Event areas have no page 4, and EventChange never asks for it.
    book->addWidget(new QWidget(book));
    EventParm[e] = numberPage(book, "Event" + n + "Parm");
    EventCombo[e] = comboPage(book, "Event" + n + "Combo");
    EventTeam[e] = ReferenceBox(this, "Event" + n + "Team");
    boxPage(book, EventTeam[e], speedButton(EventTeam[e], true));
    EventNotebook[e] = book;
    auto* label = new QLabel("Event " + n, this);
    if (e == 1) Event2Label = label;
    grid->addWidget(label, 4 + e, 0);
    grid->addWidget(Event[e], 4 + e, 1);
    grid->addWidget(book, 4 + e, 2);
    // The handler is connected after the list is filled, so filling the list does not run
    // EventChange while the dialog is being built.
    connect(Event[e], &QComboBox::currentIndexChanged, this, [this, e] { EventChange(e + 1); });
  }
  for (int a = 0; a < 2; ++a) {
    const QString n = QString::number(a + 1);
    Action[a] = new QComboBox(this);
    Action[a]->setObjectName("Action" + n);
    for (int i = 0; i < ActionTypes.Count; ++i) Action[a]->addItem(Latin1(ActionTypes.Name(i)));
    auto* book = new QStackedWidget(this);
    book->setObjectName(QString("Notebook%1").arg(a + 3));
    book->addWidget(new QWidget(book));
    ActionParm[a] = numberPage(book, "Action" + n + "Parm");
    ActionCombo[a] = comboPage(book, "Action" + n + "Combo");
    ActionTeam[a] = ReferenceBox(this, "Action" + n + "Team");
    boxPage(book, ActionTeam[a], speedButton(ActionTeam[a], true));
    ActionTrigger[a] = ReferenceBox(this, "Action" + n + "Trigger");
    boxPage(book, ActionTrigger[a], speedButton(ActionTrigger[a], false));
    ActionNotebook[a] = book;
    grid->addWidget(new QLabel("Action " + n, this), 6 + a, 0);
    grid->addWidget(Action[a], 6 + a, 1);
    grid->addWidget(book, 6 + a, 2);
    connect(Action[a], &QComboBox::currentIndexChanged, this, [this, a] { ActionChange(a + 1); });
  }
  // The parameter-area column takes any extra width.
  grid->setColumnStretch(2, 1);
  connect(EventOp, &QComboBox::currentIndexChanged, this, [this] { EventOpChange(); });

  auto* buttons = OkCancelRow(this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  // EventOp starts at index 0 here, so this hides the second event row until a Fill or a change
  // shows it.
  EventOpChange();
}

void TEFTrigger::EventOpChange() {
  // Every operator index above 0 shows the second event row, and index 0 hides it.
  const bool second = EventOp->currentIndex() > 0;
  Event2Label->setVisible(second);
  Event[1]->setVisible(second);
  EventNotebook[1]->setVisible(second);
}

void TEFTrigger::EventChange(int event) {
  const int e = event - 1;
  const TParameterKind kind = EventTypes.Kind(Event[e]->currentIndex());
  QStackedWidget* book = EventNotebook[e];
  // A kind that matches none of these branches leaves the area on its current page.
  if (kind == TParameterKind::None) {
    book->setCurrentIndex(EmptyPage);
  } else if (kind == TParameterKind::House || IsTypeKind(kind)) {
    book->setCurrentIndex(ComboPage);
    // A house event preselects DefaultHouse and a type event preselects the first entry; Fill then
    // overwrites this with the stored value.
    FillCombo(EventCombo[e], kind, kind == TParameterKind::House ? DefaultHouse : 0);
  } else if (kind == TParameterKind::Number) {
    book->setCurrentIndex(NumberPage);
  } else if (kind == TParameterKind::TeamType) {
    book->setCurrentIndex(TeamPage);
  }
}

void TEFTrigger::ActionChange(int action) {
  const int a = action - 1;
  const TParameterKind kind = ActionTypes.Kind(Action[a]->currentIndex());
  QStackedWidget* book = ActionNotebook[a];
  if (kind == TParameterKind::None) {
    book->setCurrentIndex(EmptyPage);
  } else if (IsOffsetKind(kind) || kind == TParameterKind::Sound) {
    book->setCurrentIndex(ComboPage);
    FillCombo(ActionCombo[a], kind, kind == TParameterKind::House ? DefaultHouse : 0);
  } else if (kind == TParameterKind::Number || kind == TParameterKind::Waypoint) {
    book->setCurrentIndex(NumberPage);
  } else if (kind == TParameterKind::TeamType) {
    book->setCurrentIndex(TeamPage);
  } else if (kind == TParameterKind::Trigger) {
    book->setCurrentIndex(TriggerPage);
  }
}

void TEFTrigger::FillEvent(int e, const TTrigger& t) {
  {
    // Signals are blocked so the index change does not run EventChange on its own. EventChange is
    // then called once, so the page is switched and the list refilled before the stored value
    // replaces the default selection.
    QSignalBlocker block(Event[e]);
    Event[e]->setCurrentIndex(t.Value(TTrigger::EventTypePos[e]));
  }
  EventChange(e + 1);
  const TParameterKind kind = EventTypes.Kind(Event[e]->currentIndex());
  const int32_t value = t.Value(TTrigger::EventValuePos[e]);
  // A value outside the list selects nothing; for example a value of 30 on a 20-entry list shows
  // an empty box, and Write would then store -1.
  if (kind == TParameterKind::House || IsTypeKind(kind)) EventCombo[e]->setCurrentIndex(value < EventCombo[e]->count() ? value : -1);
  else if (kind == TParameterKind::Number) EventParm[e]->setValue(value);
  else if (kind == TParameterKind::TeamType) EventTeam[e]->setEditText(Latin1(t.*EventTeamName[e]));
}

void TEFTrigger::FillAction(int a, const TTrigger& t) {
  {
    QSignalBlocker block(Action[a]);
    Action[a]->setCurrentIndex(t.Value(TTrigger::ActionTypePos[a]));
  }
  ActionChange(a + 1);
  const TParameterKind kind = ActionTypes.Kind(Action[a]->currentIndex());
  const int32_t value = t.Value(TTrigger::ActionValuePos[a]);
  if (kind == TParameterKind::Number || kind == TParameterKind::Waypoint) {
    ActionParm[a]->setValue(value);
  } else if (kind == TParameterKind::TeamType) {
    ActionTeam[a]->setEditText(Latin1(t.*ActionTeamName[a]));
  } else if (kind == TParameterKind::Trigger) {
    ActionTrigger[a]->setEditText(Latin1(t.*ActionTriggerName[a]));
  } else if (kind == TParameterKind::Sound || IsOffsetKind(kind)) {
    // ActionIndex turns the stored value into a list index, with the flag choosing the sound
    // conversion. A negative or too-large index leaves the box empty.
    const int32_t index = ai::ActionIndex(value, kind == TParameterKind::Sound);
    ActionCombo[a]->setCurrentIndex(index >= 0 && index < ActionCombo[a]->count() ? index : -1);
  }
}

void TEFTrigger::Fill(const TTrigger& trigger, const TScenario& scenario) {
  // Each loop starts the cursor at -1 and walks the objects of one kind until NextObject returns
  // null. The cursor is reset before the second walk.
  QStringList triggers, teams;
  int32_t i = -1;
  while (const TIniObject* o = scenario.NextObject(TObjectKind::Trigger, i))
    triggers << Latin1(static_cast<const TTrigger*>(o)->Name);
  i = -1;
  while (const TIniObject* o = scenario.NextObject(TObjectKind::TeamType, i))
    teams << Latin1(static_cast<const TTeamType*>(o)->Name);
  for (QComboBox* box : ActionTrigger) {
    // Clearing drops names from an earlier fill; the trigger's own names are set as edit text
    // later, so a name missing from the list still shows.
    box->clear();
    box->addItems(triggers);
  }
  for (QComboBox* box : {EventTeam[0], EventTeam[1], ActionTeam[0], ActionTeam[1]}) {
    box->clear();
    box->addItems(teams);
  }

  TriggerName->setText(Latin1(trigger.Name));
  TriggerType->setCurrentIndex(trigger.Value(TTrigger::ExistencePos));
  Owner->setCurrentIndex(trigger.Value(TTrigger::OwnerPos));
  {
    QSignalBlocker block(EventOp);
    EventOp->setCurrentIndex(trigger.Value(TTrigger::EventOpPos));
  }
  // The operator's signal was blocked above, so the row visibility is updated explicitly.
  EventOpChange();
  FillEvent(0, trigger);
  FillEvent(1, trigger);
  FillAction(0, trigger);
  // With no second action stored, its type is set to index 0 and its area refreshed, so no stored
  // value is loaded into it.
  if (trigger.Value(TTrigger::ActionCountPos) == 0) {
    {
      QSignalBlocker block(Action[1]);
      Action[1]->setCurrentIndex(0);
    }
    ActionChange(2);
  } else {
    FillAction(1, trigger);
  }
}

void TEFTrigger::WriteEvent(int e, TTrigger& t) const {
  t.Value(TTrigger::EventTypePos[e]) = Event[e]->currentIndex();
  const TParameterKind kind = EventTypes.Kind(Event[e]->currentIndex());
  // If nothing is selected, currentIndex gives -1 and that is what gets stored.
  if (kind == TParameterKind::House || IsTypeKind(kind)) t.Value(TTrigger::EventValuePos[e]) = EventCombo[e]->currentIndex();
  else if (kind == TParameterKind::Number) t.Value(TTrigger::EventValuePos[e]) = EventParm[e]->value();
  else if (kind == TParameterKind::TeamType) t.*EventTeamName[e] = CutTo(Latin1(EventTeam[e]->currentText()), ObjectNameMax);
}

void TEFTrigger::WriteAction(int a, TTrigger& t) const {
  t.Value(TTrigger::ActionTypePos[a]) = Action[a]->currentIndex();
  const TParameterKind kind = ActionTypes.Kind(Action[a]->currentIndex());
  if (kind == TParameterKind::Number || kind == TParameterKind::Waypoint)
    t.Value(TTrigger::ActionValuePos[a]) = ActionParm[a]->value();
  else if (kind == TParameterKind::TeamType)
    t.*ActionTeamName[a] = CutTo(Latin1(ActionTeam[a]->currentText()), ObjectNameMax);
  else if (kind == TParameterKind::Trigger)
    t.*ActionTriggerName[a] = CutTo(Latin1(ActionTrigger[a]->currentText()), ObjectNameMax);
  else if (kind == TParameterKind::Sound || IsOffsetKind(kind))
    t.Value(TTrigger::ActionValuePos[a]) = ai::ActionValue(ActionCombo[a]->currentIndex(), kind == TParameterKind::Sound);
}

void TEFTrigger::Write(TTrigger& t) const {
  t.Name = CutTo(Latin1(TriggerName->text()), ObjectNameMax);
  t.Value(TTrigger::ExistencePos) = TriggerType->currentIndex();
  t.Value(TTrigger::OwnerPos) = Owner->currentIndex();
  t.Value(TTrigger::EventOpPos) = EventOp->currentIndex();
  // The second action counts only when its type index is not 0.
  t.Value(TTrigger::ActionCountPos) = Action[1]->currentIndex() != 0 ? 1 : 0;
  // Positions Event1TypePos to Event2ValuePos get the matching entries of this table, so a value
  // the current kind does not write keeps nothing left over from an earlier kind. The loop needs
  // these six positions to be consecutive.
  const int32_t eventReset[6] = {0, -1, 0, 0, -1, 0};
  for (int p = TTrigger::Event1TypePos; p <= TTrigger::Event2ValuePos; ++p) t.Value(p) = eventReset[p - TTrigger::Event1TypePos];
  t.Event1Team.clear();
  t.Event2Team.clear();
  WriteEvent(0, t);
  // With operator index 0, the second event stays at the reset values even if its controls still
  // hold entries.
  if (t.Value(TTrigger::EventOpPos) > 0) WriteEvent(1, t);
  const int32_t actionReset[8] = {0, -1, -1, -1, 0, -1, -1, -1};
  // The same reset covers the eight positions from Action1TypePos to Action2ValuePos, and the four
  // action names are cleared next.
  for (int p = TTrigger::Action1TypePos; p <= TTrigger::Action2ValuePos; ++p) t.Value(p) = actionReset[p - TTrigger::Action1TypePos];
  t.Action1Team.clear();
  t.Action1Trigger.clear();
  t.Action2Team.clear();
  t.Action2Trigger.clear();
  WriteAction(0, t);
  // The second action is written even when ActionCountPos is 0; then its type index 0 is stored,
  // together with whatever that kind's value uses.
  WriteAction(1, t);
}
