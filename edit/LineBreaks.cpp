/*
 * Turns a file's text into LF-only text for a plain-text control, counting each kind of line break
 * on the way. It writes edited text back either as the untouched original bytes or with every LF
 * replaced by the most used break.
 */
#include "edit/LineBreaks.h"

#include <cstddef>

TLineBreaks::TLineBreaks(std::string original) : original_(std::move(original)) {
  size_t crlf = 0, lf = 0, cr = 0;
  shown_.reserve(original_.size());
  for (size_t i = 0; i < original_.size(); ++i) {
    const char c = original_[i];
    if (c == '\r') {
      if (i + 1 < original_.size() && original_[i + 1] == '\n') {
        ++crlf;
        ++i;
      } else {
        ++cr;
      }
      shown_ += '\n';
    } else {
      if (c == '\n') ++lf;
      shown_ += c;
    }
  }
  // Two CR LF and five LF choose "\n". Two CR LF and two LF are a tie and keep "\r\n". A text with
  // no line break also keeps "\r\n".
  if (lf > crlf && lf >= cr) break_ = "\n";
  else if (cr > crlf && cr > lf) break_ = "\r";
  else break_ = "\r\n";
}

std::string TLineBreaks::Bytes(const std::string& edited) const {
  // If the text was not edited, the original comes back byte for byte, with any mix of breaks it
  // had.
  if (edited == shown_) return original_;
  std::string out;
  out.reserve(edited.size() + edited.size() / 16);
  for (char c : edited) {
    if (c == '\n') out += break_;
    else out += c;
  }
  return out;
}

std::string TLineBreaks::ToLf(const std::string& text) { return TLineBreaks(text).Shown(); }

std::string WithoutFinalLineBreak(const std::string& text) {
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) return text.substr(0, text.size() - 2);
  if (!text.empty() && (text.back() == '\n' || text.back() == '\r')) return text.substr(0, text.size() - 1);
  return text;
}
