#pragma once
// The editor's answer to the model's messages: Qt message boxes with the exact text and caption.

#include "core/Messages.h"

class TQtMessageSink : public TMessageSink {
public:
  void Show(const std::string& text, const std::string& caption) override;
  TModalResult Ask(const std::string& text, const std::string& caption, TMsgButtons buttons) override;
};
