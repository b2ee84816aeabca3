#pragma once
// The LCW encoder written the plain way, exactly as its algorithm reads: for every position, try
// every earlier position in increasing order. Kept out of the library; the tests compare the
// library's encoder with it byte for byte and the benchmark measures both.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lcwref {

inline void PutLe16(std::vector<uint8_t>& d, size_t v) {
  d.push_back(static_cast<uint8_t>(v & 0xFF));
  d.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// REQUIRES: 1 <= n <= 65535.
inline std::vector<uint8_t> Compress(const uint8_t* s, size_t n) {
  std::vector<uint8_t> d;
  d.push_back(0x81);
  d.push_back(s[0]);
  size_t literal = 0;
  bool open = true;
  size_t i = 1;
  while (i < n) {
    if (i + 64 < n && s[i + 64] == s[i]) {
      size_t r = 0;
      while (i + r < n && s[i + r] == s[i]) ++r;
      if (i + r == n) --r;
      if (r >= 65) {
        d.push_back(0xFE);
        PutLe16(d, r);
        d.push_back(s[i]);
        i += r;
        open = false;
        continue;
      }
    }
    size_t best = 1;
    size_t bestPos = 0;
    for (size_t c = 0; c < i; ++c) {
      if (s[c] != s[i]) continue;
      if (s[c + best - 1] != s[i + best - 1]) continue;  // cannot reach best
      size_t m = 0;
      while (i + m < n && s[c + m] == s[i + m]) ++m;
      if (m >= best) {
        best = m;
        bestPos = c;
      }
    }
    if (best <= 2) {
      if (!open || d[literal] == 0xBF) {
        literal = d.size();
        d.push_back(0x80);
      }
      ++d[literal];
      d.push_back(s[i]);
      ++i;
      open = true;
      continue;
    }
    const size_t distance = i - bestPos;
    if (best <= 10 && distance <= 4095) {
      d.push_back(static_cast<uint8_t>(((best - 3) << 4) | (distance >> 8)));
      d.push_back(static_cast<uint8_t>(distance & 0xFF));
    } else if (best <= 64) {
      d.push_back(static_cast<uint8_t>(0xC0 + best - 3));
      PutLe16(d, bestPos);
    } else {
      d.push_back(0xFF);
      PutLe16(d, best);
      PutLe16(d, bestPos);
    }
    i += best;
    open = false;
  }
  d.push_back(0x80);
  return d;
}

inline std::vector<uint8_t> Compress(const std::vector<uint8_t>& s) { return Compress(s.data(), s.size()); }

}  // namespace lcwref
