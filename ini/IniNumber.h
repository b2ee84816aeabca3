#pragma once
// The number rule of scenario text.
//
// Valid: any leading space characters, then either an optional '+' or '-' and one or more decimal
// digits whose value fits a signed 32-bit integer, or '$' and one to eight hexadecimal digits of
// either case (the 32 bits taken as signed, so "$FFFFFFFF" is -1). Nothing may follow, not even a
// space; the empty text is not valid; no sign before '$'.

#include <cstdint>
#include <string>

// True and the value when the text is a valid number; otherwise false and `value` is left alone.
bool ParseIniNumber(const std::string& text, int32_t& value);
