#pragma once
// TRawImage: the 8-bit palette-indexed picture every drawing of the system goes into.
//
// One block of Capacity pixel bytes, row by row from the top, Width bytes per row, no padding.
// Width and Height may later be set to other values whose product fits the block, so a picture can
// serve as a work area for smaller pictures; Width × Height never exceeds Capacity. Colour 0 is the
// transparent colour of the copy operations (graphics/ImageUtils.h).
//
// "None" is a null pointer: functions that may have no picture to give return an empty unique_ptr.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class TRawImage {
public:
  // REQUIRES: width, height >= 0 and width × height fits a 32-bit integer (NewRawImage checks).
  // The pixels start as colour 0.
  TRawImage(int32_t width, int32_t height);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  int32_t Capacity() const { return static_cast<int32_t>(pixels_.size()); }
  // Width × Height, the number of pixel bytes in use.
  size_t Size() const { return static_cast<size_t>(width_) * static_cast<size_t>(height_); }

  uint8_t* Pixels() { return pixels_.data(); }
  const uint8_t* Pixels() const { return pixels_.data(); }

  // Gives the picture a new size within the same block. Returns false, and changes nothing, when a
  // dimension is negative or width × height exceeds Capacity.
  bool SetSize(int32_t width, int32_t height);

  // The pixel at (x, y); REQUIRES 0 <= x < Width, 0 <= y < Height.
  uint8_t& At(int32_t x, int32_t y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  uint8_t At(int32_t x, int32_t y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

  // Sets the Width × Height pixels in use to one colour.
  void Fill(uint8_t colour);

private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<uint8_t> pixels_;
};

using TRawImagePtr = std::unique_ptr<TRawImage>;

// The largest picture NewRawImage makes: far beyond anything the game holds (its biggest pictures are
// a few hundred pixels square), small enough that a hostile size field cannot exhaust memory.
constexpr int64_t MaxRawImagePixels = int64_t{1} << 24;

// A new picture of width × height pixels of colour 0, Capacity width × height. None when a dimension
// is negative or the picture would exceed MaxRawImagePixels.
TRawImagePtr NewRawImage(int32_t width, int32_t height);

// An independent copy of the picture: same Width, Height and pixels in use, Capacity Width × Height.
// None for none.
TRawImagePtr CloneRawImage(const TRawImage* image);
