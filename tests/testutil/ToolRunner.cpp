/*
 * Runs a tool command inside this process, with string streams taking the place of standard output
 * and error, and counts a text's lines by its line feeds.
 */
#include "testutil/ToolRunner.h"

#include <algorithm>
#include <sstream>

namespace testutil {

TToolRun RunToolHere(const TToolArgs& args) {
  std::ostringstream out, err;
  TToolRun r;
  r.code = RunTool(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

int LineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace testutil
