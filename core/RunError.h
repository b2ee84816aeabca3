#pragma once
// Fatal run-time errors: a programming fault the program cannot go on from (an index outside a
// collection, a comparison that was never defined). The program stops with a message naming the
// error number and what went wrong; it never continues into undefined behaviour.

[[noreturn]] void RunError(int code, const char* what);
