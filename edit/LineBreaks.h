#pragma once
// A text file shown in a plain-text control and written back.
//
// The control knows one kind of line break; files have CR LF (the game's own), LF or a lone CR. The
// text shown has every line break as LF; the text written back is the file's own bytes when nothing
// was changed (byte for byte, whatever mix of line breaks it had), and otherwise the edited text
// with every LF turned into the line break the file used most (CR LF for a file without one, and on
// a tie).

#include <string>

class TLineBreaks {
public:
  explicit TLineBreaks(std::string original);

  // The text for the control: every CR LF, LF and lone CR as one LF.
  const std::string& Shown() const { return shown_; }
  // The line break used for edited text: "\r\n", "\n" or "\r".
  const std::string& Break() const { return break_; }
  // The bytes for the text the control holds (LF line breaks).
  std::string Bytes(const std::string& edited) const;

  // The text with every line break as LF.
  static std::string ToLf(const std::string& text);

private:
  std::string original_;
  std::string shown_;
  std::string break_;
};

// The text without one final line break (CR LF, LF or CR), if it ends in one.
std::string WithoutFinalLineBreak(const std::string& text);
