#include "core/Lcw.h"

#include <algorithm>
#include <cstring>

namespace {

// LCW command bytes.
namespace LcwCode {
constexpr uint8_t End = 0x80;           // end marker
constexpr uint8_t LiteralBase = 0x80;   // 0x81..0xBF: that many literal bytes minus 0x80
constexpr uint8_t LiteralMax = 0xBF;    // a literal command holding 63 bytes
constexpr uint8_t MediumBase = 0xC0;    // 0xC0..0xFD: absolute copy of (byte - 0xC0) + 3 bytes
constexpr uint8_t Fill = 0xFE;          // count (2), value (1)
constexpr uint8_t LongCopy = 0xFF;      // count (2), offset (2)
constexpr uint8_t ShortCopyLimit = 0x80;  // below: relative copy, 0ccc dddd + 1 byte
}  // namespace LcwCode

// Lengths and distances of the LCW commands.
namespace LcwLimit {
constexpr size_t MinCopy = 3;            // shorter repeats are coded as literals
constexpr size_t ShortCopyMaxLength = 10;
constexpr size_t ShortCopyMaxDistance = 4095;
constexpr size_t MediumCopyMaxLength = 64;
constexpr size_t MinFill = 65;
constexpr size_t FillProbe = 64;         // a fill needs the byte 64 ahead to equal the current one
constexpr size_t ShortCopyLengthShift = 4;
constexpr size_t ChunkHeaderSize = 4;    // compressed size (2), uncompressed size (2)
}  // namespace LcwLimit

// XOR delta command bytes.
namespace XorCode {
constexpr uint8_t Fill = 0x00;           // count (1), value (1)
constexpr uint8_t Extended = 0x80;       // word (2) follows
constexpr size_t MaxShortXor = 0x7F;     // 0x01..0x7F: that many XOR bytes follow
constexpr size_t MaxShortSkip = 0x7F;    // 0x81..0xFF: skip byte - 0x80
constexpr size_t MaxShortFill = 0xFF;
constexpr uint16_t WordEnd = 0x0000;
constexpr uint16_t WordMaxSkip = 0x7FFF;
constexpr uint16_t WordXorBase = 0x8000;  // 0x8000..0xBFFF: XOR bytes follow
constexpr uint16_t WordFillBase = 0xC000; // 0xC000..0xFFFF: one value follows
constexpr size_t WordMaxCount = 0x3FFF;
}  // namespace XorCode

inline uint16_t ReadLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

inline void WriteLe16(uint8_t* p, size_t value) {
  p[0] = static_cast<uint8_t>(value & 0xFF);
  p[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// Finds, for a position of the input, the longest earlier match and among equally long ones the
// nearest. Only matches of at least 3 bytes matter to the encoder (shorter ones are literals), so
// every earlier position is kept in a chain of positions whose first three bytes hash alike,
// newest first. Walking a chain from the nearest position and taking a candidate only when it is
// strictly longer gives the same result as trying every earlier position from the first on and
// taking it when it is at least as long.
class TMatchFinder {
public:
  TMatchFinder(const uint8_t* s, size_t n) : s_(s), n_(n), prev_(n) {
    unsigned bits = 10;
    while (bits < 16 && (size_t{1} << bits) < n) ++bits;
    shift_ = 32 - bits;
    head_.assign(size_t{1} << bits, kNone);
  }

  // Longest match for position i (all earlier positions are candidates). Returns its length, or a
  // value below 3 when there is none of 3 bytes or more; *pos receives its start.
  size_t Find(size_t i, size_t* pos) {
    if (i + LcwLimit::MinCopy > n_) return 0;
    InsertUpTo(i);
    const size_t maxLen = n_ - i;
    size_t best = LcwLimit::MinCopy - 1;
    const uint8_t* const cur = s_ + i;
    for (int32_t c = head_[Hash(i)]; c != kNone; c = prev_[static_cast<size_t>(c)]) {
      const uint8_t* const cand = s_ + c;
      // A candidate that differs at offset `best` cannot be longer than the best so far.
      if (cand[best] != cur[best]) continue;
      size_t m = 0;
      while (m < maxLen && cand[m] == cur[m]) ++m;
      if (m > best) {
        best = m;
        *pos = static_cast<size_t>(c);
        if (best == maxLen) break;  // nothing can be longer
      }
    }
    return best;
  }

private:
  static constexpr int32_t kNone = -1;

  uint32_t Hash(size_t p) const {
    const uint32_t key = (uint32_t{s_[p]} << 16) | (uint32_t{s_[p + 1]} << 8) | s_[p + 2];
    return (key * 2654435761u) >> shift_;
  }

  // Enters every position below `limit` that has three bytes into its chain.
  void InsertUpTo(size_t limit) {
    for (; inserted_ < limit && inserted_ + LcwLimit::MinCopy <= n_; ++inserted_) {
      const uint32_t h = Hash(inserted_);
      prev_[inserted_] = head_[h];
      head_[h] = static_cast<int32_t>(inserted_);
    }
  }

  const uint8_t* s_;
  size_t n_;
  unsigned shift_ = 22;
  size_t inserted_ = 0;
  std::vector<int32_t> head_;
  std::vector<int32_t> prev_;
};

// Length of the fill at position i, or 0 when there is none: the run of bytes equal to s[i],
// counted one short when it reaches the last byte of the input, if it is at least 65 long.
size_t FillLength(const uint8_t* s, size_t n, size_t i) {
  if (i + LcwLimit::FillProbe >= n || s[i + LcwLimit::FillProbe] != s[i]) return 0;
  size_t r = 1;
  while (i + r < n && s[i + r] == s[i]) ++r;
  if (i + r == n) --r;  // the last byte is left for the following commands
  return r >= LcwLimit::MinFill ? r : 0;
}

}  // namespace

size_t LCWCompress(const uint8_t* source, size_t length, uint8_t* dest) {
  using namespace LcwLimit;
  if (length == 0) {
    dest[0] = LcwCode::End;
    return 1;
  }
  const uint8_t* const s = source;
  const size_t n = length;
  size_t out = 0;
  dest[out++] = LcwCode::LiteralBase + 1;
  dest[out++] = s[0];
  size_t literalAt = 0;  // the command byte of the open literal command
  bool literalOpen = true;
  size_t i = 1;
  TMatchFinder finder(s, n);

  while (i < n) {
    if (const size_t r = FillLength(s, n, i)) {
      dest[out++] = LcwCode::Fill;
      WriteLe16(dest + out, r);
      out += 2;
      dest[out++] = s[i];
      i += r;
      literalOpen = false;
      continue;  // the fill test comes first again at the new position, which is below n
    }

    size_t bestPos = 0;
    const size_t best = finder.Find(i, &bestPos);
    if (best < MinCopy) {
      if (!literalOpen || dest[literalAt] == LcwCode::LiteralMax) {
        literalAt = out;
        dest[out++] = LcwCode::LiteralBase;
      }
      ++dest[literalAt];
      dest[out++] = s[i];
      ++i;
      literalOpen = true;
      continue;
    }

    const size_t distance = i - bestPos;
    if (best <= ShortCopyMaxLength && distance <= ShortCopyMaxDistance) {
      dest[out++] = static_cast<uint8_t>(((best - MinCopy) << ShortCopyLengthShift) | (distance >> 8));
      dest[out++] = static_cast<uint8_t>(distance & 0xFF);
    } else if (best <= MediumCopyMaxLength) {
      dest[out++] = static_cast<uint8_t>(LcwCode::MediumBase + (best - MinCopy));
      WriteLe16(dest + out, bestPos);
      out += 2;
    } else {
      dest[out++] = LcwCode::LongCopy;
      WriteLe16(dest + out, best);
      WriteLe16(dest + out + 2, bestPos);
      out += 4;
    }
    i += best;
    literalOpen = false;
  }

  dest[out++] = LcwCode::End;
  return out;
}

std::vector<uint8_t> LCWCompress(const std::vector<uint8_t>& source) {
  std::vector<uint8_t> out(LCWMaxCompressedLength(source.size()));
  out.resize(LCWCompress(source.data(), source.size(), out.data()));
  return out;
}

size_t LCWUncompress(const uint8_t* source, size_t sourceLength, uint8_t* dest, size_t capacity) {
  using namespace LcwLimit;
  size_t in = 0;
  size_t out = 0;
  // Copies from earlier output byte by byte, so that an overlapping source repeats its pattern.
  auto copyFrom = [&](size_t from, size_t count) {
    count = std::min(count, capacity - out);
    for (size_t k = 0; k < count; ++k) dest[out + k] = dest[from + k];
    out += count;
  };

  while (out < capacity && in < sourceLength) {
    const uint8_t cmd = source[in++];
    const size_t left = sourceLength - in;
    if (cmd < LcwCode::ShortCopyLimit) {
      if (left < 1) break;
      const size_t count = (cmd >> ShortCopyLengthShift) + MinCopy;
      const size_t distance = (size_t{cmd & 0x0Fu} << 8) | source[in++];
      if (distance == 0 || distance > out) break;  // before the start, or bytes not yet written
      copyFrom(out - distance, count);
    } else if (cmd == LcwCode::End) {
      break;
    } else if (cmd <= LcwCode::LiteralMax) {
      const size_t count = std::min<size_t>(cmd - LcwCode::LiteralBase, capacity - out);
      if (left < count) break;
      std::memcpy(dest + out, source + in, count);
      in += count;
      out += count;
    } else if (cmd < LcwCode::Fill) {
      if (left < 2) break;
      const size_t count = size_t{cmd} - LcwCode::MediumBase + MinCopy;
      const size_t offset = ReadLe16(source + in);
      in += 2;
      if (offset >= out) break;
      copyFrom(offset, count);
    } else if (cmd == LcwCode::Fill) {
      if (left < 3) break;
      const size_t count = std::min<size_t>(ReadLe16(source + in), capacity - out);
      std::memset(dest + out, source[in + 2], count);
      in += 3;
      out += count;
    } else {
      if (left < 4) break;
      const size_t count = ReadLe16(source + in);
      const size_t offset = ReadLe16(source + in + 2);
      in += 4;
      if (offset >= out && count > 0) break;
      copyFrom(offset, count);
    }
  }
  return out;
}

std::vector<uint8_t> LCWPackChunks(const uint8_t* source, size_t length, size_t chunkSize) {
  using namespace LcwLimit;
  if (chunkSize == 0 || chunkSize > LCWMaxChunkSize) chunkSize = LCWMaxChunkSize;
  std::vector<uint8_t> stream;
  std::vector<uint8_t> packed(ChunkHeaderSize + LCWMaxCompressedLength(chunkSize));
  for (size_t at = 0; at < length; at += chunkSize) {
    const size_t piece = std::min(chunkSize, length - at);
    const size_t packedSize = LCWCompress(source + at, piece, packed.data() + ChunkHeaderSize);
    WriteLe16(packed.data(), packedSize);
    WriteLe16(packed.data() + 2, piece);
    stream.insert(stream.end(), packed.begin(), packed.begin() + static_cast<ptrdiff_t>(ChunkHeaderSize + packedSize));
  }
  return stream;
}

size_t LCWUnpackChunks(const uint8_t* stream, size_t streamLength, uint8_t* dest, size_t capacity) {
  using namespace LcwLimit;
  size_t at = 0;
  size_t out = 0;
  while (at < streamLength) {
    if (streamLength - at < ChunkHeaderSize) break;  // a header cut off by the end of the stream
    const size_t packedSize = ReadLe16(stream + at);
    const size_t available = std::min(packedSize, streamLength - at - ChunkHeaderSize);
    out += LCWUncompress(stream + at + ChunkHeaderSize, available, dest + out, capacity - out);
    at += ChunkHeaderSize + packedSize;
  }
  return out;
}

void XorDeltaApply(uint8_t* buffer, size_t bufferLength, const uint8_t* delta, size_t deltaLength) {
  size_t in = 0;
  size_t pos = 0;
  auto fits = [&](size_t count) { return count <= bufferLength - pos; };
  auto xorBytes = [&](size_t count) {  // XOR with the next `count` bytes of the data
    if (deltaLength - in < count || !fits(count)) return false;
    for (size_t k = 0; k < count; ++k) buffer[pos + k] ^= delta[in + k];
    in += count;
    pos += count;
    return true;
  };
  auto xorFill = [&](size_t count, uint8_t value) {
    if (!fits(count)) return false;
    for (size_t k = 0; k < count; ++k) buffer[pos + k] ^= value;
    pos += count;
    return true;
  };
  auto skip = [&](size_t count) {
    if (!fits(count)) return false;
    pos += count;
    return true;
  };

  while (in < deltaLength) {
    const uint8_t cmd = delta[in++];
    const size_t left = deltaLength - in;
    bool ok = true;
    if (cmd == XorCode::Fill) {
      if (left < 2) break;
      const size_t count = delta[in];
      const uint8_t value = delta[in + 1];
      in += 2;
      ok = xorFill(count, value);
    } else if (cmd < XorCode::Extended) {
      ok = xorBytes(cmd);
    } else if (cmd > XorCode::Extended) {
      ok = skip(cmd - XorCode::Extended);
    } else {
      if (left < 2) break;
      const uint16_t word = ReadLe16(delta + in);
      in += 2;
      if (word == XorCode::WordEnd) break;
      if (word <= XorCode::WordMaxSkip) {
        ok = skip(word);
      } else if (word < XorCode::WordFillBase) {
        ok = xorBytes(word - XorCode::WordXorBase);
      } else {
        if (in >= deltaLength) break;
        const uint8_t value = delta[in++];
        ok = xorFill(word - XorCode::WordFillBase, value);
      }
    }
    if (!ok) break;
  }
}

std::vector<uint8_t> XorDeltaEncode(const uint8_t* from, const uint8_t* to, size_t length) {
  // A run of one XOR value at least this long is coded as a fill, not as XOR bytes.
  constexpr size_t MinFillRun = 4;
  std::vector<uint8_t> out;
  auto x = [&](size_t k) { return static_cast<uint8_t>(from[k] ^ to[k]); };
  auto runAt = [&](size_t k) {  // length of the run of equal XOR values at k
    size_t r = 1;
    while (k + r < length && x(k + r) == x(k)) ++r;
    return r;
  };
  auto putWord = [&](size_t word) {
    out.push_back(XorCode::Extended);
    out.push_back(static_cast<uint8_t>(word & 0xFF));
    out.push_back(static_cast<uint8_t>(word >> 8));
  };

  size_t pos = 0;
  while (pos < length) {
    if (x(pos) == 0) {
      size_t zeros = runAt(pos);
      if (pos + zeros == length) break;  // nothing changes after this
      pos += zeros;
      while (zeros > 0) {
        const size_t step = std::min<size_t>(zeros, XorCode::WordMaxSkip);
        if (step <= XorCode::MaxShortSkip)
          out.push_back(static_cast<uint8_t>(XorCode::Extended + step));
        else
          putWord(step);
        zeros -= step;
      }
      continue;
    }
    const size_t run = runAt(pos);
    if (run >= MinFillRun) {
      const size_t count = std::min(run, XorCode::WordMaxCount);
      if (count <= XorCode::MaxShortFill) {
        out.push_back(XorCode::Fill);
        out.push_back(static_cast<uint8_t>(count));
      } else {
        putWord(XorCode::WordFillBase + count);
      }
      out.push_back(x(pos));
      pos += count;
      continue;
    }
    // XOR bytes up to the next fill run or the next stretch of two or more unchanged bytes; a single
    // unchanged byte is cheaper inside the XOR bytes than as a skip between two commands.
    size_t end = pos;
    while (end < length && end - pos < XorCode::WordMaxCount) {
      if (x(end) == 0 && (end + 1 == length || x(end + 1) == 0)) break;
      if (x(end) != 0 && runAt(end) >= MinFillRun) break;
      ++end;
    }
    const size_t count = end - pos;
    if (count <= XorCode::MaxShortXor)
      out.push_back(static_cast<uint8_t>(count));
    else
      putWord(XorCode::WordXorBase + count);
    for (size_t k = pos; k < end; ++k) out.push_back(x(k));
    pos = end;
  }
  putWord(XorCode::WordEnd);
  return out;
}
