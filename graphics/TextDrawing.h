#pragma once
// Text on pictures with the built-in fonts (graphics/Fonts.h). Only the set pixels of a glyph are
// written, in one colour, clipped to the picture; the background shows through.

#include <cstdint>
#include <string>

#include "graphics/RawImage.h"

// Large font: character k of the text at (x + 8k, y).
void DrawText(TRawImage& image, int x, int y, const std::string& text, uint8_t colour);
// DrawText at x = (Width − 8 × length) / 2, y = (Height − 14) / 2, both rounding towards zero.
void DrawTextCentred(TRawImage& image, const std::string& text, uint8_t colour);

// The sum of the small font's widths of the text's characters.
int SmallTextWidth(const std::string& text);
// Small font: each character at the current x, which then advances by the character's width.
void DrawSmallText(TRawImage& image, int x, int y, const std::string& text, uint8_t colour);
// DrawSmallText at x = (Width − SmallTextWidth(text)) / 2 + 1, y = (Height − 5) / 2, rounding
// towards zero.
void DrawSmallTextCentred(TRawImage& image, const std::string& text, uint8_t colour);

// Outlined text, readable on any background: the text's pixels in `colour`, and every pixel next to
// one of them (the eight neighbours) that is not itself part of the text in `outline`. Clipped like
// the plain text.
void DrawSmallTextOutlined(TRawImage& image, int x, int y, const std::string& text, uint8_t colour, uint8_t outline);
void DrawTextOutlined(TRawImage& image, int x, int y, const std::string& text, uint8_t colour, uint8_t outline);
