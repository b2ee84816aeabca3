#pragma once
// velkor-tool run in this process, as the tool tests call it: the command's exit status and what it
// printed on standard output and standard error.

#include <string>

#include "tools/ToolCommand.h"

namespace testutil {

struct TToolRun {
  int code = -1;
  std::string out, err;
};

TToolRun RunToolHere(const TToolArgs& args);

// The number of lines of a text (its line feeds).
int LineCount(const std::string& text);

}  // namespace testutil
