#pragma once
// TEFTrigger ("Trigger"): one trigger's name, owner, existence, event operator, two events and two
// actions. Each event and action has a parameter area whose page follows the parameter kind of the
// chosen event or action: nothing, a number, a list (houses, types, movies, sounds, ...), a team type
// box or (actions) a trigger box. Filled from a trigger; Write gives the trigger the dialog's values
// (the editor writes them into a copy and applies that as one edit).

#include <QDialog>
#include <array>
#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class TScenario;
class TTrigger;

class TEFTrigger : public QDialog {
  Q_OBJECT
public:
  // The pages of a parameter area.
  enum TPage { EmptyPage = 0, NumberPage = 1, ComboPage = 2, TeamPage = 3, TriggerPage = 4 };

  explicit TEFTrigger(QWidget* parent = nullptr);

  void Fill(const TTrigger& trigger, const TScenario& scenario);
  void Write(TTrigger& trigger) const;

  // Bring up the team type / trigger list window at a name (the buttons beside the boxes).
  std::function<void(const std::string&)> showTeam;
  std::function<void(const std::string&)> showTrigger;

  // Change handlers.
  void EventOpChange();
  void EventChange(int event);    // 1 or 2
  void ActionChange(int action);  // 1 or 2

  QLineEdit* TriggerName = nullptr;
  QComboBox* Owner = nullptr;
  QComboBox* TriggerType = nullptr;
  QComboBox* EventOp = nullptr;
  // Index 0 for event (action) 1, index 1 for event (action) 2.
  std::array<QComboBox*, 2> Event{}, Action{};
  std::array<QStackedWidget*, 2> EventNotebook{}, ActionNotebook{};
  std::array<QSpinBox*, 2> EventParm{}, ActionParm{};
  std::array<QComboBox*, 2> EventCombo{}, ActionCombo{};
  std::array<QComboBox*, 2> EventTeam{}, ActionTeam{}, ActionTrigger{};
  QLabel* Event2Label = nullptr;

private:
  // The event's or action's value, team and trigger from the trigger into its parameter area, and back.
  void FillEvent(int e, const TTrigger& t);
  void FillAction(int a, const TTrigger& t);
  void WriteEvent(int e, TTrigger& t) const;
  void WriteAction(int a, TTrigger& t) const;
};
