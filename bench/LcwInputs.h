#pragma once
// Inputs for the LCW encoder's tests and benchmarks, made from a seed: the packed terrain grid of a
// densely painted map and the kinds of data the codec meets besides (random bytes, long runs, short
// repeating patterns, a sprite frame).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace lcwinputs {

constexpr int MapCells = 128;
constexpr size_t TerrainImageSize = MapCells * MapCells * 3;  // 16-bit template per cell, then icons
constexpr size_t ChunkSize = 8192;

// The terrain image of a map painted all over: clear ground (template 65535) under thousands of
// stamped templates of 1x1 to 5x4 cells, each cell keeping its template type and its icon number
// within the template. Templates first (16-bit little-endian, cell 0 first), then the icons.
inline std::vector<uint8_t> BusyTerrainGrid(uint32_t seed = 1) {
  std::mt19937 rng(seed);
  std::vector<uint16_t> templ(MapCells * MapCells, 0xFFFF);
  std::vector<uint8_t> icon(MapCells * MapCells, 0);
  for (int c = 0; c < MapCells * MapCells; ++c) icon[c] = static_cast<uint8_t>((c % MapCells) % 4 + 4 * ((c / MapCells) % 4));
  // A template type always has the same size, so its stamps repeat exactly.
  struct Kind { int w, h; };
  std::vector<Kind> kinds(200);
  for (auto& k : kinds) k = {1 + static_cast<int>(rng() % 5), 1 + static_cast<int>(rng() % 4)};
  for (int stamp = 0; stamp < 2600; ++stamp) {
    const int t = static_cast<int>(rng() % kinds.size());
    const int x0 = static_cast<int>(rng() % MapCells), y0 = static_cast<int>(rng() % MapCells);
    for (int y = 0; y < kinds[t].h && y0 + y < MapCells; ++y)
      for (int x = 0; x < kinds[t].w && x0 + x < MapCells; ++x) {
        const int cell = (y0 + y) * MapCells + x0 + x;
        templ[cell] = static_cast<uint16_t>(t + 1);
        icon[cell] = static_cast<uint8_t>(y * kinds[t].w + x);
      }
  }
  std::vector<uint8_t> out;
  out.reserve(TerrainImageSize);
  for (uint16_t v : templ) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
  }
  out.insert(out.end(), icon.begin(), icon.end());
  return out;
}

inline std::vector<uint8_t> RandomBytes(size_t n, uint32_t seed = 2, unsigned alphabet = 256) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> out(n);
  for (auto& b : out) b = static_cast<uint8_t>(rng() % alphabet);
  return out;
}

// Runs of one byte, 1 to 300 long.
inline std::vector<uint8_t> LongRuns(size_t n, uint32_t seed = 3) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> out;
  while (out.size() < n) {
    const size_t len = std::min<size_t>(1 + rng() % 300, n - out.size());
    out.insert(out.end(), len, static_cast<uint8_t>(rng() % 8));
  }
  return out;
}

// Patterns of 2 to 9 bytes repeated for a while, then another pattern.
inline std::vector<uint8_t> ShortPatterns(size_t n, uint32_t seed = 4) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> out;
  while (out.size() < n) {
    std::vector<uint8_t> pattern(2 + rng() % 8);
    for (auto& b : pattern) b = static_cast<uint8_t>(rng() % 16);
    const size_t len = std::min<size_t>(20 + rng() % 500, n - out.size());
    for (size_t k = 0; k < len; ++k) out.push_back(pattern[k % pattern.size()]);
  }
  return out;
}

// A sprite frame: a shaded body on transparent ground (colour 0), with a little texture.
inline std::vector<uint8_t> SpriteFrame(int w = 64, int h = 64, uint32_t seed = 5) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> out(static_cast<size_t>(w) * h, 0);
  const double cx = w / 2.0, cy = h / 2.0, rx = w * 0.4, ry = h * 0.3;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double dx = (x - cx) / rx, dy = (y - cy) / ry;
      const double d = dx * dx + dy * dy;
      if (d > 1.0) continue;
      const int shade = static_cast<int>((1.0 - d) * 6) + ((x + y) % 7 == 0 ? 1 : 0) + (rng() % 9 == 0 ? 2 : 0);
      out[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(0x50 + std::min(shade, 15));
    }
  return out;
}

// The piece [at, at + ChunkSize) of an image, as the chunk stream cuts it.
inline std::vector<uint8_t> Chunk(const std::vector<uint8_t>& image, size_t index) {
  const size_t at = index * ChunkSize;
  const size_t end = std::min(image.size(), at + ChunkSize);
  return {image.begin() + static_cast<std::ptrdiff_t>(at), image.begin() + static_cast<std::ptrdiff_t>(end)};
}

}  // namespace lcwinputs
