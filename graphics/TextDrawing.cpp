#include "graphics/TextDrawing.h"

#include <cstdint>

#include "graphics/Fonts.h"

namespace {

// Height of the small font above its descender row, the height DrawSmallTextCentred centres.
constexpr int SmallFontBodyRows = 5;

// Draws `rows` glyph row bytes with their top-left corner at (x, y). 64-bit positions: text far
// off the picture must not overflow.
void DrawGlyph(TRawImage& image, int64_t x, int64_t y, const uint8_t* glyph, int rows, uint8_t colour) {
  if (x >= image.Width() || y >= image.Height() || x + 8 <= 0 || y + rows <= 0) return;
  for (int r = 0; r < rows; ++r) {
    const int64_t py = y + r;
    if (py < 0 || py >= image.Height() || glyph[r] == 0) continue;
    for (int c = 0; c < 8; ++c) {
      const int64_t px = x + c;
      if ((glyph[r] & (0x80 >> c)) && px >= 0 && px < image.Width()) {
        image.At(static_cast<int32_t>(px), static_cast<int32_t>(py)) = colour;
      }
    }
  }
}

}  // namespace

void DrawText(TRawImage& image, int x, int y, const std::string& text, uint8_t colour) {
  int64_t cx = x;
  for (char ch : text) {
    if (cx >= image.Width()) break;
    DrawGlyph(image, cx, y, LargeGlyph(static_cast<unsigned char>(ch)), LargeFontRows, colour);
    cx += LargeFontAdvance;
  }
}

void DrawTextCentred(TRawImage& image, const std::string& text, uint8_t colour) {
  const int64_t x = (int64_t{image.Width()} - int64_t{LargeFontAdvance} * static_cast<int64_t>(text.size())) / 2;
  const int y = (image.Height() - LargeFontRows) / 2;
  if (x < INT32_MIN) return;  // the text would start far beyond the picture's left edge anyway
  DrawText(image, static_cast<int>(x), y, text, colour);
}

int SmallTextWidth(const std::string& text) {
  int width = 0;
  for (char ch : text) width += SmallCharWidth(static_cast<unsigned char>(ch));
  return width;
}

void DrawSmallText(TRawImage& image, int x, int y, const std::string& text, uint8_t colour) {
  int64_t cx = x;
  for (char ch : text) {
    if (cx >= image.Width()) break;
    const unsigned char c = static_cast<unsigned char>(ch);
    DrawGlyph(image, cx, y, SmallGlyph(c), SmallFontRows, colour);
    cx += SmallCharWidth(c);
  }
}

void DrawSmallTextCentred(TRawImage& image, const std::string& text, uint8_t colour) {
  const int x = (image.Width() - SmallTextWidth(text)) / 2 + 1;
  const int y = (image.Height() - SmallFontBodyRows) / 2;
  DrawSmallText(image, x, y, text, colour);
}

namespace {

// The outline first, drawn as the text shifted by one pixel each way, then the text over it.
template <typename Draw>
void DrawOutlined(TRawImage& image, int x, int y, uint8_t colour, uint8_t outline, Draw draw) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if ((dx != 0 || dy != 0) && x + int64_t{dx} >= INT32_MIN && x + int64_t{dx} <= INT32_MAX &&
          y + int64_t{dy} >= INT32_MIN && y + int64_t{dy} <= INT32_MAX)
        draw(x + dx, y + dy, outline);
  draw(x, y, colour);
}

}  // namespace

void DrawSmallTextOutlined(TRawImage& image, int x, int y, const std::string& text, uint8_t colour, uint8_t outline) {
  DrawOutlined(image, x, y, colour, outline,
               [&](int px, int py, uint8_t c) { DrawSmallText(image, px, py, text, c); });
}

void DrawTextOutlined(TRawImage& image, int x, int y, const std::string& text, uint8_t colour, uint8_t outline) {
  DrawOutlined(image, x, y, colour, outline, [&](int px, int py, uint8_t c) { DrawText(image, px, py, text, c); });
}
