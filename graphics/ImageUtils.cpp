/*
 * Every copy goes through ClipCopy, which finds the part of the source that falls inside the
 * destination. CopyWith then walks that part row by row and hands each row to an operation:
 * memmove for opaque copies, skipping colour 0 for keyed copies, and also turning shadow into
 * holes for transparent copies. Lines clip to the picture. The in-place Magnify2x checks capacity
 * before it changes the size. RemapImage rewrites every pixel through a 256-entry table.
 */
#include "graphics/ImageUtils.h"

#include <algorithm>
#include <cstring>

namespace {

// Colour 0 is never drawn by the transparent copies; colour 4 marks shadow pixels that
// CopyTransparent turns into holes.
constexpr uint8_t TransparentColour = 0;
constexpr uint8_t ShadowColour = 4;

// The part of the source that lands inside the destination, in source coordinates.
struct TClip {
  int sx0, sy0, sx1, sy1;  // source rectangle [sx0, sx1) × [sy0, sy1)
  int dx0, dy0;            // where (sx0, sy0) lands
};

// Example: x = −5, source width 20, dest width 10 gives left 0 and right min(15, 10) = 10. So
// source columns 5..14 land at dest column 0.
bool ClipCopy(int x, int y, const TRawImage* source, const TRawImage& dest, TClip& c) {
  if (!source) return false;
  // 64-bit so that positions near the limits of int cannot overflow.
  const int64_t left = std::max<int64_t>(x, 0);
  const int64_t top = std::max<int64_t>(y, 0);
  const int64_t right = std::min<int64_t>(int64_t{x} + source->Width(), dest.Width());
  const int64_t bottom = std::min<int64_t>(int64_t{y} + source->Height(), dest.Height());
  // An empty overlap also covers a source or dest of zero width or height.
  if (left >= right || top >= bottom) return false;
  c.sx0 = static_cast<int>(left - x);
  c.sy0 = static_cast<int>(top - y);
  c.sx1 = static_cast<int>(right - x);
  c.sy1 = static_cast<int>(bottom - y);
  c.dx0 = static_cast<int>(left);
  c.dy0 = static_cast<int>(top);
  return true;
}

template <typename PixelOp>
bool CopyWith(int x, int y, const TRawImage* source, TRawImage& dest, PixelOp op) {
  TClip c;
  if (!ClipCopy(x, y, source, dest, c)) return false;
  const int w = c.sx1 - c.sx0;
  for (int row = c.sy0; row < c.sy1; ++row) {
    const uint8_t* s = source->Pixels() + static_cast<size_t>(row) * source->Width() + c.sx0;
    uint8_t* d = dest.Pixels() + static_cast<size_t>(c.dy0 + row - c.sy0) * dest.Width() + c.dx0;
    op(s, d, w);
  }
  return true;
}

}  // namespace

bool CopyOpaque(int x, int y, const TRawImage* source, TRawImage& dest) {
  return CopyWith(x, y, source, dest, [](const uint8_t* s, uint8_t* d, int w) {
    // memmove keeps each row correct even when source and dest are the same picture and the row
    // ranges overlap.
    std::memmove(d, s, static_cast<size_t>(w));
  });
}

bool CopyTransparent(int x, int y, const TRawImage* source, TRawImage& dest) {
  return CopyWith(x, y, source, dest, [](const uint8_t* s, uint8_t* d, int w) {
    for (int i = 0; i < w; ++i) {
      if (s[i] == TransparentColour) continue;
      // Shadow is written as 0 rather than skipped, so it clears whatever the destination held
      // there.
      d[i] = s[i] == ShadowColour ? TransparentColour : s[i];
    }
  });
}

bool CopyKeyed(int x, int y, const TRawImage* source, TRawImage& dest) {
  return CopyWith(x, y, source, dest, [](const uint8_t* s, uint8_t* d, int w) {
    for (int i = 0; i < w; ++i) {
      if (s[i] != TransparentColour) d[i] = s[i];
    }
  });
}

void DrawVLine(TRawImage& image, int x, int y1, int y2, uint8_t colour) {
  if (x < 0 || x >= image.Width()) return;
  y1 = std::max(y1, 0);
  // After clipping, y1 > y2 means the loop runs zero times, which covers lines wholly above or
  // below the picture.
  y2 = std::min(y2, image.Height() - 1);
  for (int y = y1; y <= y2; ++y) image.At(x, y) = colour;
}

void DrawHLine(TRawImage& image, int y, int x1, int x2, uint8_t colour) {
  if (y < 0 || y >= image.Height()) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, image.Width() - 1);
  for (int x = x1; x <= x2; ++x) image.At(x, y) = colour;
}

void Magnify2x(int width, int height, const uint8_t* source, uint8_t* dest) {
  if (width <= 0 || height <= 0) return;
  const size_t w2 = static_cast<size_t>(width) * 2;
  // Backwards: the destination of pixel p starts at or after p itself, so in a shared block every
  // write lands on pixels already read.
  for (size_t py = static_cast<size_t>(height); py-- > 0;) {
    for (size_t px = static_cast<size_t>(width); px-- > 0;) {
      const uint8_t v = source[py * static_cast<size_t>(width) + px];
      uint8_t* d = dest + (2 * py) * w2 + 2 * px;
      d[w2] = v;
      d[w2 + 1] = v;
      d[0] = v;
      d[1] = v;
    }
  }
}

bool Magnify2x(TRawImage& image) {
  const int64_t w2 = int64_t{image.Width()} * 2;
  const int64_t h2 = int64_t{image.Height()} * 2;
  // The capacity test runs before SetSize, so a failure leaves Width, Height and pixels as they
  // were.
  if (w2 > INT32_MAX || h2 > INT32_MAX || w2 * h2 > image.Capacity()) return false;
  const int w = image.Width();
  const int h = image.Height();
  image.SetSize(static_cast<int32_t>(w2), static_cast<int32_t>(h2));
  Magnify2x(w, h, image.Pixels(), image.Pixels());
  return true;
}

bool RemapImage(const TRawImage* source, TRawImage& dest, const uint8_t* table) {
  if (!source) return false;
  // When dest is the source itself, its size is already right and SetSize is skipped.
  if (source != &dest && !dest.SetSize(source->Width(), source->Height())) return false;
  const size_t n = source->Size();
  const uint8_t* s = source->Pixels();
  uint8_t* d = dest.Pixels();
  // Each pixel is read before it is written, so remapping in place is correct.
  for (size_t i = 0; i < n; ++i) d[i] = table[s[i]];
  return true;
}
