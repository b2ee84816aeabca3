/*
 * Stateless helpers that read and write text lines, format and parse numbers, split key=value
 * records and look up INI values in raw text. Most text results pass through Short, so they never
 * exceed ShortStringMax bytes. The parsers first set their outputs to zero and fill them only once
 * the whole input has been accepted, so after a failure the outputs still hold zeros. Calls share
 * no state. The one exception is the text given to FindIniValue: it may be upper-cased in place,
 * and later lookups on that same text see the change.
 */
#include "core/TextUtil.h"

#include <cstdio>
#include <vector>

namespace {

// Keeps the first ShortStringMax bytes; shorter text comes back unchanged.
std::string Short(std::string text) {
  if (text.size() > ShortStringMax) text.resize(ShortStringMax);
  return text;
}

// A negative width counts as zero, so the pad helpers give an empty text instead of converting the
// negative value to a huge size_t.
size_t NonNegative(int32_t width) { return width < 0 ? 0 : static_cast<size_t>(width); }

}  // namespace

char UpCaseChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperCase(std::string text) {
  for (char& c : text) c = UpCaseChar(c);
  return text;
}

std::string ReadTextLine(const char* text, size_t length, size_t& position) {
  // A position already past the end is pulled back to length, which gives an empty line and leaves
  // position at length.
  const size_t start = position < length ? position : length;
  size_t end = start;
  while (end < length && text[end] != '\r' && text[end] != '\n') ++end;
  std::string line(text + start, end - start);
  position = end;
  // An LF followed by a CR is not one line end: the LF ends the line and the CR then ends an empty
  // one, so "a\n\rb" reads as "a", "", "b".
  if (position < length && text[position] == '\r') ++position;
  if (position < length && text[position] == '\n') ++position;
  return Short(std::move(line));
}

std::string ReadTextLine(const std::string& text, size_t& position) {
  return ReadTextLine(text.data(), text.size(), position);
}

void AppendTextLine(std::string& buffer, const std::string& line) {
  buffer += line;
  buffer += "\r\n";
}

std::string IntText(int64_t number) { return std::to_string(number); }

std::string ZeroPadded(int64_t number, int32_t width) {
  std::string digits = IntText(number);
  const size_t w = NonNegative(width);
  if (digits.size() < w) digits.insert(0, w - digits.size(), '0');
  return Short(std::move(digits));
}

std::string FloatText(double number) {
  // The first call only measures the length; the buffer then gets one extra byte for the
  // terminating zero, and a formatting error gives an empty text.
  const int needed = std::snprintf(nullptr, 0, "%.10f", number);
  if (needed <= 0) return std::string();
  std::vector<char> buffer(static_cast<size_t>(needed) + 1);
  std::snprintf(buffer.data(), buffer.size(), "%.10f", number);
  std::string text = Trim(std::string(buffer.data(), static_cast<size_t>(needed)));
  // Only a fraction has trailing zeros worth dropping: "100" must stay "100".
  if (text.find('.') != std::string::npos) {
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  return Short(std::move(text));
}

std::string Trim(const std::string& text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && text[first] == ' ') ++first;
  while (last > first && text[last - 1] == ' ') --last;
  return Short(text.substr(first, last - first));
}

std::string PadLeft(const std::string& text, int32_t width) {
  const size_t w = NonNegative(width);
  // Cutting first means w - cut.size() cannot wrap around: "abcde" at width 3 gives "abc", and
  // "ab" at width 4 gives "  ab".
  std::string cut = text.substr(0, w);
  return Short(std::string(w - cut.size(), ' ') + cut);
}

std::string PadRight(const std::string& text, int32_t width) {
  const size_t w = NonNegative(width);
  std::string cut = text.substr(0, w);
  cut.append(w - cut.size(), ' ');
  return Short(std::move(cut));
}

std::string KeyPart(const std::string& record) {
  const size_t eq = record.find('=');
  return Short(eq == std::string::npos ? record : record.substr(0, eq));
}

std::string ValuePart(const std::string& record) {
  const size_t eq = record.find('=');
  return Short(eq == std::string::npos ? std::string() : record.substr(eq + 1));
}

std::string ValueField(const std::string& record, int32_t n) {
  const std::string value = ValuePart(record);
  if (n < 1) n = 1;
  size_t start = 0;
  // Skips n-1 commas. For "K=a,b,c" and n = 2, start moves past the first comma and the field is
  // "b". For n = 4 no third comma is found, so the result is empty.
  for (int32_t field = 1; field < n; ++field) {
    const size_t comma = value.find(',', start);
    if (comma == std::string::npos) return std::string();
    start = comma + 1;
  }
  const size_t comma = value.find(',', start);
  return value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
}

bool ParseInt(const std::string& text, int32_t& number) {
  number = 0;
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // An empty text or a lone sign is not a number.
  if (i == text.size()) return false;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
    // Checked after every digit, so the int64 never overflows. 2147483648 is allowed through only
    // so that "-2147483648" parses; the positive form is rejected once the sign has been applied.
    if (value > 2147483648LL) return false;
  }
  if (negative) value = -value;
  if (value > 2147483647LL) return false;
  number = static_cast<int32_t>(value);
  return true;
}

bool ParsePair(const std::string& text, int32_t& first, int32_t& second) {
  first = 0;
  second = 0;
  const size_t colon = text.find(':');
  int32_t a = 0;
  int32_t b = 0;
  // Parsing into locals leaves both outputs at zero on failure. The split is at the first colon,
  // so "1:2:3" fails on "2:3".
  if (colon == std::string::npos || !ParseInt(text.substr(0, colon), a) || !ParseInt(text.substr(colon + 1), b))
    return false;
  first = a;
  second = b;
  return true;
}

bool ParseNameNumber(const std::string& text, size_t capacity, std::string& name, int32_t& number) {
  name.clear();
  number = 0;
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  // The name is cut to capacity before it is tested for emptiness, so capacity 0 always fails.
  std::string n = text.substr(0, colon).substr(0, capacity);
  int32_t v = 0;
  if (n.empty() || !ParseInt(text.substr(colon + 1), v)) return false;
  name = std::move(n);
  number = v;
  return true;
}

bool InRange(int64_t v, int64_t lo, int64_t hi) { return lo <= v && v <= hi; }
int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return Min(Max(v, lo), hi); }

std::string AddBackslash(const std::string& path) {
  // An empty path is returned as it is, without a separator.
  if (path.empty() || path.back() == PathSeparator) return Short(path);
  return Short(path + PathSeparator);
}

bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpCaseChar(a[i]) != UpCaseChar(b[i])) return false;
  return true;
}

std::string YesNo(bool flag) { return flag ? "yes" : "no"; }

// Any letter case of "yes" counts, but surrounding blanks do not: " yes" gives false.
bool IsYes(const std::string& text) { return UpperCase(text) == "YES"; }

std::string FindIniValue(std::string& text, const std::string& section, const std::string& key,
                         const std::string& defaultValue) {
  const size_t header = text.find("[" + section + "]");
  if (header == std::string::npos) return defaultValue;
  size_t at = text.find(key + "=", header);
  size_t keyLength = key.size();
  if (at == std::string::npos) {
    // The upper-casing also covers the section header and stays in the text, so a later lookup
    // that uses the same mixed-case section name no longer finds its header and returns the
    // default.
    for (size_t i = header; i < text.size(); ++i) text[i] = UpCaseChar(text[i]);
    const std::string upperKey = UpperCase(key) + "=";
    at = text.find(upperKey, header);
    keyLength = upperKey.size() - 1;
  }
  if (at == std::string::npos) return defaultValue;
  // The value starts just past the "="; when no line end follows, it runs to the end of the text.
  const size_t start = at + keyLength + 1;
  const size_t end = text.find_first_of("\r\n", start);
  return Short(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

void SetPoint(TPoint& point, int32_t x, int32_t y) {
  point.x = x;
  point.y = y;
}

bool SamePoint(const TPoint& p, const TPoint& q) { return p.x == q.x && p.y == q.y; }
