#pragma once
// Pictures written as text for the graphics tests: one string per row, one character per pixel,
// the colour as a base-36 digit (0-9, a-z), so small expected pictures read like drawings.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "graphics/RawImage.h"

namespace picturetext {

inline uint8_t ColourOf(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 10);
  throw std::invalid_argument("not a colour digit");
}

inline char DigitOf(uint8_t colour) {
  if (colour < 10) return static_cast<char>('0' + colour);
  if (colour < 36) return static_cast<char>('a' + colour - 10);
  return '?';
}

inline TRawImagePtr Picture(const std::vector<std::string>& rows) {
  const int height = static_cast<int>(rows.size());
  const int width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  TRawImagePtr image = NewRawImage(width, height);
  for (int y = 0; y < height; ++y) {
    if (static_cast<int>(rows[static_cast<size_t>(y)].size()) != width) throw std::invalid_argument("ragged rows");
    for (int x = 0; x < width; ++x) image->At(x, y) = ColourOf(rows[static_cast<size_t>(y)][static_cast<size_t>(x)]);
  }
  return image;
}

inline std::vector<std::string> Rows(const TRawImage& image) {
  std::vector<std::string> rows;
  for (int y = 0; y < image.Height(); ++y) {
    std::string row;
    for (int x = 0; x < image.Width(); ++x) row += DigitOf(image.At(x, y));
    rows.push_back(row);
  }
  return rows;
}

// A width × height picture of one colour.
inline TRawImagePtr Filled(int width, int height, uint8_t colour) {
  TRawImagePtr image = NewRawImage(width, height);
  image->Fill(colour);
  return image;
}

inline std::vector<uint8_t> PixelsOf(const TRawImage& image) {
  return std::vector<uint8_t>(image.Pixels(), image.Pixels() + image.Size());
}

}  // namespace picturetext
