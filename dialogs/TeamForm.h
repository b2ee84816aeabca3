#pragma once
// TEFTeam ("Team type"): a team type's name, owner, priority, max, num, waypoint, trigger, options,
// members and orders. Members and orders are edited on a working copy (ai::TTeamWork) that Write
// copies out; Cancel discards it. The order controls keep their state between uses.

#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "edit/AiTexts.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class TScenario;
class TTeamType;
class TTypedLimit;

class TEFTeam : public QDialog {
  Q_OBJECT
public:
  explicit TEFTeam(QWidget* parent = nullptr);

  void Fill(const TTeamType& team, const TScenario& scenario);
  void Write(TTeamType& team) const;

  // Brings up the trigger list window at a name (the button beside Trigger).
  std::function<void(const std::string&)> showTrigger;

  // Handlers.
  void OrderChange();
  void MemberSelection();  // TeamListKeyUp, TeamListMouseUp
  void Button1Click();     // Inc
  void Button2Click();     // Dec
  void Button3Click();     // Before
  void Button4Click();     // After
  void Button5Click();     // Remove
  void Button6Click();     // Replace

  const ai::TTeamWork& Work() const { return work_; }

  QLineEdit* TeamName = nullptr;
  QComboBox* Owner = nullptr;
  QSpinBox* Priority = nullptr;
  QSpinBox* Max = nullptr;
  QSpinBox* Num = nullptr;
  QSpinBox* Waypoint = nullptr;
  QComboBox* Trigger = nullptr;
  std::array<QCheckBox*, 5> Options{};
  QComboBox* TeamMember = nullptr;
  QListWidget* TeamList = nullptr;
  QListWidget* Orders = nullptr;
  QComboBox* Order = nullptr;
  QComboBox* ComboParm = nullptr;
  QSpinBox* NumParm = nullptr;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void FillTeamList();
  void FillOrders();
  TTeamOrder FromControls() const;

  ai::TTeamWork work_;
  TTypedLimit* triggerLimit_ = nullptr;
};
