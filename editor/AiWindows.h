#pragma once
// The windows of the editor's AI menu, created once with the editor window and owned by it: the
// modal pickers of the TeamTypes and Triggers loops, the two list windows ("View triggers", "View
// team types") that other dialogs bring up at a named item, and the two editors.

#include <QObject>

class TEFTeam;
class TEFTrigger;
class TFSTeam;
class TFSTrigger;

class TAiWindows : public QObject {
public:
  explicit TAiWindows(QObject* parent) : QObject(parent) {}
  TFSTrigger* TriggerPicker = nullptr;
  TFSTrigger* TriggerList = nullptr;
  TFSTeam* TeamPicker = nullptr;
  TFSTeam* TeamList = nullptr;
  TEFTrigger* TriggerForm = nullptr;
  TEFTeam* TeamForm = nullptr;
};
