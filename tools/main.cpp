/*
 * Hands every argument after the program name to RunTool, with the standard output and error
 * streams.
 */
#include <iostream>

#include "tools/ToolCommand.h"

int main(int argc, char** argv) {
  TToolArgs args(argv + 1, argv + argc);
  return RunTool(args, std::cout, std::cerr);
}
