#include "core/Lcw.h"

#include <algorithm>
#include <bit>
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
// nearest, over the whole input before it.
//
// Only matches of at least 3 bytes matter to the encoder (shorter ones are literals), and once a
// match of `best` bytes is known only candidates sharing best + 1 bytes with the position can
// replace it. So every earlier position is kept in chains of positions whose first `len` bytes hash
// alike, newest first, for a few prefix lengths. The search walks the chain of 3-byte prefixes from
// the nearest position on and, whenever `best` grows, goes on in the chain of the longest prefix
// not above best + 1 from the first position below the current one. Every candidate that could be
// strictly longer is still visited, nearest first, and a candidate is taken only when strictly
// longer: the same choice as trying every earlier position from the first on and taking it when it
// is at least as long.
class TMatchFinder {
public:
  TMatchFinder(const uint8_t* s, size_t n) : s_(s), n_(n), padded_(n + kPad, 0) {
    unsigned bits = 10;
    while (bits < 16 && (size_t{1} << bits) < n) ++bits;
    shift_ = 64 - bits;
    buckets_ = size_t{1} << bits;
    head_[0].assign(buckets_, static_cast<TPos>(kNone));
    prev_[0].resize(n);
    for (size_t level = 0; level < kLevelCount; ++level) {
      const size_t len = kPrefixLengths[level];
      static_assert(kPrefixLengths[kLevelCount - 1] < sizeof(uint64_t));
      if constexpr (std::endian::native == std::endian::little)
        mask_[level] = (uint64_t{1} << (8 * len)) - 1;
      else
        mask_[level] = ~((uint64_t{1} << (8 * (sizeof(uint64_t) - len))) - 1);
    }
    // A copy with zero bytes after the end, so that a whole word can be read at every position.
    std::memcpy(padded_.data(), s, n);
  }

  // Longest match for position i (all earlier positions are candidates). Returns its length, or a
  // value below 3 when there is none of 3 bytes or more; *pos receives its start.
  size_t Find(size_t i, size_t* pos) {
    if (i + LcwLimit::MinCopy > n_) return 0;
    InsertUpTo(i);
    const size_t maxLen = n_ - i;
    const uint64_t word = Word(i);
    size_t best = LcwLimit::MinCopy - 1;
    size_t level = 0;
    const uint8_t* const cur = s_ + i;
    size_t c = ChainStart(level, word, i);
    size_t hops = 0;
    while (c != kNone) {
      ++hops;
      const uint8_t* const cand = s_ + c;
      // A candidate that differs at offset `best` cannot be longer than the best so far.
      if (cand[best] == cur[best]) {
        const size_t m = MatchLength(cand, cur, maxLen);
        if (m > best) {
          best = m;
          *pos = c;
          if (best == maxLen) break;  // nothing can be longer
          size_t next = level;
          while (next + 1 < activeLevels_ && kPrefixLengths[next + 1] <= best + 1) ++next;
          if (next != level) {
            level = next;
            c = ChainStart(level, word, c);
            continue;
          }
        }
      }
      c = prev_[level][c];
    }
    // Chains of longer prefixes cost an insertion per position each; they are taken into use one
    // by one, each once the walks have followed as many links as the input has bytes per chain in
    // use, so inputs that need few links (random bytes, long runs) do not pay for them.
    hops_ += hops;
    if (activeLevels_ < kLevelCount && hops_ > activeLevels_ * kHopsPerLevel * n_) {
      head_[activeLevels_].assign(buckets_, static_cast<TPos>(kNone));
      prev_[activeLevels_].resize(n_);
      ++activeLevels_;
    }
    return best;
  }

private:
  // Positions fit 16 bits (inputs are at most 65535 bytes); the one value no position takes ends a chain.
  using TPos = uint16_t;
  static constexpr size_t kNone = 0xFFFF;
  static constexpr size_t kPad = sizeof(uint64_t);
  // The prefix lengths of the chains; each is shorter than a word.
  static constexpr size_t kLevelCount = 4;
  static constexpr size_t kPrefixLengths[kLevelCount] = {3, 4, 5, 7};
  static constexpr size_t kHopsPerLevel = 1;

  uint64_t Word(size_t p) const {
    uint64_t w;
    std::memcpy(&w, padded_.data() + p, sizeof w);
    return w;
  }

  // Bucket of the first kPrefixLengths[level] bytes of the word read at a position.
  size_t Bucket(size_t level, uint64_t word) const {
    return static_cast<size_t>(((word & mask_[level]) * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  // Enters every position below `limit` that has the prefix into the chains of each level in use.
  void InsertUpTo(size_t limit) {
    for (size_t level = 0; level < activeLevels_; ++level) {
      const size_t len = kPrefixLengths[level];
      const size_t end = n_ >= len ? std::min(limit, n_ + 1 - len) : 0;
      TPos* const prev = prev_[level].data();
      TPos* const head = head_[level].data();
      for (size_t p = inserted_[level]; p < end; ++p) {
        const size_t b = Bucket(level, Word(p));
        prev[p] = head[b];
        head[b] = static_cast<TPos>(p);
      }
      inserted_[level] = std::max(inserted_[level], end);
    }
  }

  // The first position below `limit` in the chain of the given level for the word at a position.
  size_t ChainStart(size_t level, uint64_t word, size_t limit) const {
    size_t c = head_[level][Bucket(level, word)];
    while (c != kNone && c >= limit) c = prev_[level][c];
    return c;
  }

  // Number of equal bytes at a and b, at most maxLen; b - a > 0, and b + maxLen is the input's end.
  static size_t MatchLength(const uint8_t* a, const uint8_t* b, size_t maxLen) {
    size_t m = 0;
    if constexpr (std::endian::native == std::endian::little) {
      // Eight bytes at a time: the lowest differing bit lies in the first differing byte.
      while (m + sizeof(uint64_t) <= maxLen) {
        uint64_t x, y;
        std::memcpy(&x, a + m, sizeof x);
        std::memcpy(&y, b + m, sizeof y);
        if (x != y) return m + static_cast<size_t>(std::countr_zero(x ^ y)) / 8;
        m += sizeof(uint64_t);
      }
    }
    while (m < maxLen && a[m] == b[m]) ++m;
    return m;
  }

  const uint8_t* s_;
  size_t n_;
  unsigned shift_ = 54;
  size_t buckets_ = 1024;
  size_t activeLevels_ = 1;
  size_t hops_ = 0;                          // chain links followed so far
  size_t inserted_[kLevelCount] = {};        // per level: positions below this are in the chains
  uint64_t mask_[kLevelCount] = {};          // per level: the bytes of a word that form the prefix
  std::vector<uint8_t> padded_;
  std::vector<TPos> head_[kLevelCount];  // per level: the newest position of each bucket
  std::vector<TPos> prev_[kLevelCount];  // per level: the next older position of the same bucket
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
  if (length > LCWMaxInputLength) return 0;  // offsets and counts would not fit their 16 bits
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
