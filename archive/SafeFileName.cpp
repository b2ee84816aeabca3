/*
 * Decides whether an archive entry name may become an output file name, and makes names printable
 * for messages.
 */
#include "archive/SafeFileName.h"

bool IsSafeFileName(const std::string& name) {
  // Any "..", even inside a name such as "a..b", is refused.
  if (name.empty() || name == "." || name.find("..") != std::string::npos) return false;
  for (char c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

std::string PrintableName(const std::string& name) {
  std::string shown = name;
  for (char& c : shown) {
    const unsigned char u = static_cast<unsigned char>(c);
    // C0, DEL and C1 (0x80..0x9F): terminals act on all of them.
    if (u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F)) c = '?';
  }
  return shown;
}

std::string UnsafeFileNameMessage(const std::string& name) {
  return "Refused to write " + PrintableName(name) + ": not a plain file name.";
}
