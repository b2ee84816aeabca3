#pragma once
// Small stateless helpers on short strings, numbers and points.
//
// Strings are bytes of the game's 8-bit character set; letter case is folded for a-z/A-Z only.
// Every text a helper gives back is cut to ShortStringMax bytes.

#include <cstddef>
#include <cstdint>
#include <string>

// Longest text a short string holds.
constexpr size_t ShortStringMax = 255;

// The separator that ends a directory in the paths the program builds.
constexpr char PathSeparator = '/';

// ASCII-only case folding.
char UpCaseChar(char c);
std::string UpperCase(std::string text);

// The characters of text[position .. length) up to a carriage return, a line feed or the end (the
// line is cut to ShortStringMax); position moves past the line and its end: a carriage return, a
// line feed, or a carriage return and the line feed after it.
std::string ReadTextLine(const char* text, size_t length, size_t& position);
std::string ReadTextLine(const std::string& text, size_t& position);
// Appends the line and a carriage return and line feed.
void AppendTextLine(std::string& buffer, const std::string& line);

// Decimal, no padding.
std::string IntText(int64_t number);
// Right-aligned in at least `width` characters, every blank of the field replaced by 0
// (5, 4 gives "0005"; -5, 4 gives "00-5").
std::string ZeroPadded(int64_t number, int32_t width);
// Ten decimals, then trailing zeros and a trailing full stop removed (2.5 gives "2.5", 3.0 gives "3").
std::string FloatText(double number);

// Blanks (space characters) removed from both ends.
std::string Trim(const std::string& text);
// Cut to its first `width` characters, then blanks added in front (PadLeft) or behind (PadRight)
// up to `width`.
std::string PadLeft(const std::string& text, int32_t width);
std::string PadRight(const std::string& text, int32_t width);

// The part of a record text before its first "=" (the whole text when there is none) and the part
// after it (empty when there is none).
std::string KeyPart(const std::string& record);
std::string ValuePart(const std::string& record);
// The n-th (from 1) comma-separated field of ValuePart(record); empty when there are fewer fields;
// n <= 1 gives the first.
std::string ValueField(const std::string& record, int32_t n);

// A decimal integer: an optional sign and digits that fit 32 bits, nothing else. On failure the
// number is 0 and the result false.
bool ParseInt(const std::string& text, int32_t& number);
// "a:b", both decimal integers. On failure both numbers are 0.
bool ParsePair(const std::string& text, int32_t& first, int32_t& second);
// "name:number": the name before the first colon, cut to `capacity`, must not be empty and the rest
// must be a decimal integer. On failure the name is empty and the number 0.
bool ParseNameNumber(const std::string& text, size_t capacity, std::string& name, int32_t& number);

bool InRange(int64_t v, int64_t lo, int64_t hi);
int32_t Max(int32_t a, int32_t b);
int32_t Min(int32_t a, int32_t b);
// Min(Max(v, lo), hi): when lo > hi, hi wins.
int32_t Clamp(int32_t v, int32_t lo, int32_t hi);

// A non-empty path that does not end in PathSeparator gets one.
std::string AddBackslash(const std::string& path);
// Equal after upper-casing a-z.
bool SameText(const std::string& a, const std::string& b);
std::string YesNo(bool flag);
bool IsYes(const std::string& text);

// The raw value lookup on a scenario's text, without an INI document. Finds "[" + section + "]"
// (exact case) and then key + "=" anywhere after it; when the key is not there, the text from the
// section header on is upper-cased IN PLACE and the upper-cased key is searched once more. The value
// runs from after "=" to the next carriage return, line feed or the end of the text (cut to ShortStringMax).
// The default when the section or the key is missing.
std::string FindIniValue(std::string& text, const std::string& section, const std::string& key,
                         const std::string& defaultValue);

struct TPoint {
  int32_t x = 0;
  int32_t y = 0;
};
void SetPoint(TPoint& point, int32_t x, int32_t y);
bool SamePoint(const TPoint& p, const TPoint& q);
