/*
 * Sizes, fills and copies the pixel block of TRawImage. NewRawImage makes the size checks the
 * constructor leaves to its caller. SetSize only reshapes the picture within the block allocated
 * at construction.
 */
#include "graphics/RawImage.h"

#include <algorithm>
#include <cstring>

TRawImage::TRawImage(int32_t width, int32_t height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0) {}

bool TRawImage::SetSize(int32_t width, int32_t height) {
  if (width < 0 || height < 0) return false;
  // The product is taken in 64 bits so that, say, 65536 × 65536 cannot wrap around to a small
  // value that passes.
  if (static_cast<int64_t>(width) * height > static_cast<int64_t>(pixels_.size())) return false;
  width_ = width;
  height_ = height;
  return true;
}

void TRawImage::Fill(uint8_t colour) { std::fill_n(pixels_.begin(), Size(), colour); }

TRawImagePtr NewRawImage(int32_t width, int32_t height) {
  if (width < 0 || height < 0) return nullptr;
  if (static_cast<int64_t>(width) * height > MaxRawImagePixels) return nullptr;
  return std::make_unique<TRawImage>(width, height);
}

TRawImagePtr CloneRawImage(const TRawImage* image) {
  if (!image) return nullptr;
  auto copy = std::make_unique<TRawImage>(image->Width(), image->Height());
  // An empty picture skips the copy, since its Pixels() may be null.
  if (image->Size() > 0) std::memcpy(copy->Pixels(), image->Pixels(), image->Size());
  return copy;
}
