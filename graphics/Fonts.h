#pragma once
// The two built-in bitmap fonts, 96 glyphs each for the characters 32..127. A glyph is one byte per
// row; bit 7 of a row byte is the leftmost of its 8 columns.
//
// Large font: 14 rows, every character advances 8 pixels.
// Small font: 6 rows (5 above the base line, 1 for descenders), proportional: the space is 3 pixels
// wide, every other character 2 + the column of its rightmost set pixel over all six rows (0 for a
// glyph without pixels). The widths are worked out from the glyphs when the program is built, so
// they are in force from the first call on.
//
// Characters below 32 are drawn as 32 and above 127 as 127, in both fonts.

#include <cstdint>

constexpr int FontFirstChar = 32;
constexpr int FontLastChar = 127;
constexpr int FontGlyphCount = 96;
constexpr int LargeFontRows = 14;
constexpr int LargeFontAdvance = 8;
constexpr int SmallFontRows = 6;
constexpr int SmallFontSpaceWidth = 3;

// The glyph of a character: LargeFontRows or SmallFontRows row bytes.
const uint8_t* LargeGlyph(unsigned char c);
const uint8_t* SmallGlyph(unsigned char c);
// The advance of a character in the small font.
int SmallCharWidth(unsigned char c);
