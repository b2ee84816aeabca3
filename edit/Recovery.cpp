/*
 * Turns a recovery record into the file's bytes and back, and writes or reads such a file.
 * RecoveryFileText writes the first line, the escaped header lines and an empty line, then the raw
 * scenario text; ParseRecoveryFile walks the same lines in that order and accepts the text only
 * when its byte count matches Length.
 */
#include "edit/Recovery.h"

#include <charconv>
#include <cstring>

#include "core/ReadWholeFile.h"
#include "core/ReplaceFile.h"

const char* const RecoveryExtension = ".velkor-recovery";

namespace {

const char* const Magic = "VELKOR RECOVERY 1";
// A scenario is at most a document's size; the header adds a few lines.
constexpr uint64_t MaxRecoveryFileSize = MaxDocumentFileSize + 4096;

// Only %, CR and LF are escaped, so each header value stays on one line; for example "a%b"
// followed by LF becomes "a%25b%0A".
std::string Escape(const std::string& value) {
  std::string out;
  for (char c : value) {
    if (c == '%') out += "%25";
    else if (c == '\r') out += "%0D";
    else if (c == '\n') out += "%0A";
    else out += c;
  }
  return out;
}

// Any other percent sequence is copied as it stands, so "%41" stays "%41".
std::string Unescape(const std::string& value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value.compare(i, 3, "%25") == 0) {
      out += '%';
      i += 2;
    } else if (value.compare(i, 3, "%0D") == 0) {
      out += '\r';
      i += 2;
    } else if (value.compare(i, 3, "%0A") == 0) {
      out += '\n';
      i += 2;
    } else {
      out += value[i];
    }
  }
  return out;
}

// from_chars must consume every character, so empty text, "12x" or " 12" fail.
bool ParseNumber(const std::string& text, int64_t& value) {
  if (text.empty()) return false;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

}  // namespace

std::string RecoveryFileText(const TRecoveryRecord& record) {
  std::string out = std::string(Magic) + "\n";
  out += "FileName=" + Escape(record.FileName) + "\n";
  out += "Title=" + Escape(record.Title) + "\n";
  out += "Written=" + std::to_string(record.Written) + "\n";
  out += "Length=" + std::to_string(record.Text.size()) + "\n\n";
  out += record.Text;
  return out;
}

bool ParseRecoveryFile(const std::string& bytes, TRecoveryRecord& record) {
  TRecoveryRecord r;
  size_t pos = 0;
  // Lines end at LF only, so a CR before it stays in the line, and a file with CRLF line ends
  // fails the first-line check.
  const auto nextLine = [&bytes, &pos](std::string& line) {
    const size_t end = bytes.find('\n', pos);
    if (end == std::string::npos) return false;
    line = bytes.substr(pos, end - pos);
    pos = end + 1;
    return true;
  };
  std::string line;
  if (!nextLine(line) || line != Magic) return false;
  int64_t length = -1;
  // Unknown keys are skipped, a repeated key keeps its last value and a missing Written stays 0; a
  // missing Length stays -1 and fails below.
  for (;;) {
    if (!nextLine(line)) return false;
    if (line.empty()) break;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    if (key == "FileName") r.FileName = Unescape(value);
    else if (key == "Title") r.Title = Unescape(value);
    else if (key == "Written" && !ParseNumber(value, r.Written)) return false;
    else if (key == "Length" && !ParseNumber(value, length)) return false;
  }
  // Example: Length=5 needs exactly 5 bytes after the empty line, so a file cut short or with
  // bytes added fails; the caller's record is filled only after this check, so a failed parse
  // leaves it untouched.
  if (length < 0 || static_cast<uint64_t>(length) != bytes.size() - pos) return false;
  r.Text = bytes.substr(pos);
  record = std::move(r);
  return true;
}

bool WriteRecoveryFile(const std::string& path, const TRecoveryRecord& record, std::string* error) {
  return ReplaceFile(path, RecoveryFileText(record), error);
}

bool ReadRecoveryFile(const std::string& path, TRecoveryRecord& record, std::string* error) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes, error, MaxRecoveryFileSize)) return false;
  if (!ParseRecoveryFile(bytes, record)) {
    if (error) *error = "not a recovery file";
    return false;
  }
  return true;
}
