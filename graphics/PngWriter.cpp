#include "graphics/PngWriter.h"

#include <libdeflate.h>

#include <array>
#include <cstdint>
#include <memory>

#include "core/ReplaceFile.h"
#include "graphics/Palette.h"

namespace {

// libdeflate's fastest level: a whole busy map (3072 x 3072) in about 1 MB, the encoding a few times
// faster than at level 6, whose files are a fifth smaller.
constexpr int CompressionLevel = 1;
// 96 dots per inch.
constexpr uint32_t DotsPerMeter = 3780;
constexpr uint8_t BitDepth = 8, ColourTypePalette = 3, FilterNone = 0;

void Put32(std::string& out, uint32_t v) {
  const char bytes[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                         static_cast<char>(v)};
  out.append(bytes, 4);
}

// Length, type, data, CRC-32 of type and data.
void PutChunk(std::string& out, const char type[5], const void* data, size_t size) {
  Put32(out, static_cast<uint32_t>(size));
  const size_t start = out.size();
  out.append(type, 4);
  if (size > 0) out.append(static_cast<const char*>(data), size);
  Put32(out, libdeflate_crc32(0, out.data() + start, size + 4));
}

struct TCompressorDeleter {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

}  // namespace

std::string EncodePng(const TRawImage& image) {
  if (image.Width() <= 0 || image.Height() <= 0) return std::string();
  const size_t width = static_cast<size_t>(image.Width()), height = static_cast<size_t>(image.Height());

  std::string out("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  Put32(header, static_cast<uint32_t>(width));
  Put32(header, static_cast<uint32_t>(height));
  header += static_cast<char>(BitDepth);
  header += static_cast<char>(ColourTypePalette);
  header.append(3, '\0');  // deflate, adaptive filtering, no interlace
  PutChunk(out, "IHDR", header.data(), header.size());

  const TRgbPalette rgb = RgbPalette(GamePalette);
  std::array<uint8_t, PaletteColours * 3> palette{};
  for (size_t i = 0; i < rgb.size(); ++i) {
    palette[3 * i] = static_cast<uint8_t>(rgb[i] >> 16);
    palette[3 * i + 1] = static_cast<uint8_t>(rgb[i] >> 8);
    palette[3 * i + 2] = static_cast<uint8_t>(rgb[i]);
  }
  PutChunk(out, "PLTE", palette.data(), palette.size());

  std::string physical;
  Put32(physical, DotsPerMeter);
  Put32(physical, DotsPerMeter);
  physical += '\1';  // per metre
  PutChunk(out, "pHYs", physical.data(), physical.size());

  // Each row: its filter byte, then the palette indices.
  std::string rows(height * (width + 1), '\0');
  for (size_t y = 0; y < height; ++y) {
    rows[y * (width + 1)] = static_cast<char>(FilterNone);
    rows.replace(y * (width + 1) + 1, width, reinterpret_cast<const char*>(image.Pixels()) + y * width, width);
  }
  const std::unique_ptr<libdeflate_compressor, TCompressorDeleter> compressor(
      libdeflate_alloc_compressor(CompressionLevel));
  if (!compressor) return std::string();
  std::string compressed(libdeflate_zlib_compress_bound(compressor.get(), rows.size()), '\0');
  const size_t size = libdeflate_zlib_compress(compressor.get(), rows.data(), rows.size(), compressed.data(),
                                               compressed.size());
  if (size == 0) return std::string();
  PutChunk(out, "IDAT", compressed.data(), size);
  PutChunk(out, "IEND", nullptr, 0);
  return out;
}

bool WritePng(const std::string& path, const TRawImage& image, std::string& error) {
  if (image.Width() <= 0 || image.Height() <= 0) {
    error = "Cannot write " + path + ": the picture is empty.";
    return false;
  }
  const std::string encoded = EncodePng(image);
  if (encoded.empty()) {
    error = "Cannot write " + path + ": the picture cannot be encoded.";
    return false;
  }
  // Put in place by the shared atomic writer: a failed write never leaves a truncated picture where
  // an old one was.
  std::string reason;
  if (!ReplaceFile(path, encoded, &reason)) {
    error = "Cannot write " + path + ": " + reason + ".";
    return false;
  }
  return true;
}
