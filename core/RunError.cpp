/*
 * Prints the error number and message to stderr, flushes, then aborts.
 */
#include "core/RunError.h"

#include <cstdio>
#include <cstdlib>

void RunError(int code, const char* what) {
  std::fprintf(stderr, "Runtime error %d: %s\n", code, what);
  std::fflush(stderr);
  std::abort();
}
