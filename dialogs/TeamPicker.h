#pragma once
// TFSTeam ("Select team type"): the scenario's team types, their details, and which triggers use the
// selected one. See TFSAiPicker.

#include "dialogs/AiPicker.h"

class TFSTeam : public TFSAiPicker {
public:
  explicit TFSTeam(QWidget* parent = nullptr) : TFSAiPicker(TKind::TeamTypes, parent) {}
};
