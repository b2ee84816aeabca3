#include "archive/SafeFileName.h"

bool IsSafeFileName(const std::string& name) {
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
    if (u < 0x20 || u == 0x7F) c = '?';
  }
  return shown;
}

std::string UnsafeFileNameMessage(const std::string& name) {
  return "Refused to write " + PrintableName(name) + ": not a plain file name.";
}
