#pragma once
// Texts of the game's 8-bit character set in the window controls: each byte is one character
// (Latin-1), so a text goes into a control and comes back with the same bytes. A character the
// set has no byte for (typed by the user) comes back as '?'.

#include <QString>
#include <string>

inline QString Latin1(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string Latin1(const QString& text) {
  const QByteArray bytes = text.toLatin1();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}
