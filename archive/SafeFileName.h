#pragma once
// Names read from an archive or a names file are data, not paths: before such a name becomes the
// name of a file the program writes, it must be a plain file name.

#include <string>

// True for a name that stays inside the directory it is written to: not empty, not "." , no "..",
// no path separator ('/' or '\\'), no drive or stream colon, no control character.
bool IsSafeFileName(const std::string& name);

// The name with control characters (0x00..0x1F, 0x7F and the C1 range 0x80..0x9F) shown as '?', for
// messages and listings.
std::string PrintableName(const std::string& name);

// The message for a refused name: "Refused to write <name>: not a plain file name."
std::string UnsafeFileNameMessage(const std::string& name);
