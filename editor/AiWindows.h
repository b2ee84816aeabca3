#pragma once
// The windows of the editor's AI menu, created once with the editor window: the modal pickers of the
// TeamTypes and Triggers loops, the two list windows ("View triggers", "View team types") that other
// dialogs bring up at a named item, and the two editors. The list windows follow the current
// scenario's triggers and team types.

#include <QObject>
#include <string>

class QWidget;
class TEFTeam;
class TEFTrigger;
class TFSTeam;
class TFSTrigger;
class TOpenScenarios;

class TAiWindows : public QObject {
  Q_OBJECT
public:
  TAiWindows(TOpenScenarios& scenarios, QWidget* window);

  // The list windows at a named trigger / team type (brought up, selection unchanged for no name).
  void ShowTriggerByName(const std::string& name);
  void ShowTeamByName(const std::string& name);

  TFSTrigger* const TriggerPicker;
  TFSTrigger* const TriggerList;
  TFSTeam* const TeamPicker;
  TFSTeam* const TeamList;
  TEFTrigger* const TriggerForm;
  TEFTeam* const TeamForm;

private:
  void RefillLists();

  TOpenScenarios& scenarios_;
};
