#pragma once
// TFSTrigger ("Select trigger"): the scenario's triggers, their details, and which team types,
// triggers, cell triggers and map objects use the selected one. See TFSAiPicker.

#include "dialogs/AiPicker.h"

class TFSTrigger : public TFSAiPicker {
public:
  explicit TFSTrigger(QWidget* parent = nullptr) : TFSAiPicker(TKind::Triggers, parent) {}
};
