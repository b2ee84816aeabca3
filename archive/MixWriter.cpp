/*
 * Builds archive bytes in memory from entries collected by Add and AddId, whose ids are kept
 * unique in ids_. Plain and Encrypted both call Layout, which orders the entries, appends the
 * optional names entry, computes body offsets with MixBodyOffsets and writes the plain index.
 * Plain then appends the entry data. Encrypted pads and enciphers the index and puts the flags
 * word and the key block from EncodeKeyBlock before it. WriteFile hands the finished bytes to
 * ReplaceFile.
 */
#include "archive/MixWriter.h"

#include <algorithm>
#include <cstdio>

#include "archive/BigNum.h"
#include "archive/Blowfish.h"
#include "archive/MixId.h"
#include "archive/MixLayout.h"
#include "core/Messages.h"
#include "core/ReplaceFile.h"

namespace {

// The private exponent that matches the game's public key, big-endian hexadecimal. It is a
// published constant of the archive format, needed to produce archives the game accepts; it is kept
// here, in the writer, because reading never needs it.
constexpr const char* PrivateExponentHex = "0a5637bc99139c47c422c67c54105e5bdbd0aeae4ab4d4334358274e1bdf5706a1fbf4e682893081";

// What follows the 56 key bytes in the 78 bytes the key block carries.
constexpr size_t KeyPaddingSize = 22;

// Parsed once, on first use, and shared by every later EncodeKeyBlock call.
const TBigNum& PrivateExponent() {
  static const TBigNum d = [] {
    TBigNum n;
    TBigNum::FromHex(PrivateExponentHex, n);
    return n;
  }();
  return d;
}

}  // namespace

TBlowfishKey DefaultBlowfishKey() {
  TBlowfishKey key{};
  for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(i + 1);
  return key;
}

std::array<uint8_t, KeyBlockSize> EncodeKeyBlock(const TBlowfishKey& key) {
  constexpr size_t inBytes = KeyBlockInBytes(PublicKeyBits);    // 40: one piece of the block
  constexpr size_t outBytes = KeyBlockOutBytes(PublicKeyBits);  // 39: one piece of the key
  std::array<uint8_t, BlowfishKeySize + KeyPaddingSize> plain{};
  std::copy(key.begin(), key.end(), plain.begin());
  std::array<uint8_t, KeyBlockSize> block{};
  // Runs while a whole 39-byte piece remains: pieces start at 0 and 39 of the 78 bytes, so exactly
  // two run, each written as 40 bytes at 0 and 40, filling the 80-byte block.
  for (size_t piece = 0; piece * outBytes + outBytes <= plain.size(); ++piece) {
    const TBigNum m = TBigNum::FromBytesLE(plain.data() + piece * outBytes, outBytes);
    const TBigNum c = TBigNum::ModExp(m, PrivateExponent(), PublicModulus());
    c.ToBytesLE(block.data() + piece * inBytes, inBytes);
  }
  return block;
}

bool TMixWriter::Add(const std::string& name, std::vector<uint8_t> data) {
  const uint32_t id = MixId(name);
  // The set rejects a second name with the same id, so names differing only in letter case count
  // as duplicates.
  if (!ids_.insert(id).second) {
    ShowMessage(name + " - duplicated.");
    return false;
  }
  entries_.push_back({id, MixUpperCase(name), std::move(data)});
  return true;
}

bool TMixWriter::AddId(uint32_t id, std::vector<uint8_t> data) {
  if (!ids_.insert(id).second) {
    ShowMessage("An entry with the id " + std::to_string(id) + " is there already.");
    return false;
  }
  // The empty name keeps this entry out of the names list.
  entries_.push_back({id, std::string(), std::move(data)});
  return true;
}

bool TMixWriter::Layout(std::vector<const TEntry*>& order, TEntry& names, std::vector<uint8_t>& index) const {
  using namespace MixLayout;
  order.clear();
  for (const TEntry& e : entries_) order.push_back(&e);
  // Ids compare as signed numbers, so 0x80000000 sorts before 1.
  std::stable_sort(order.begin(), order.end(), [](const TEntry* a, const TEntry* b) {
    return static_cast<int32_t>(a->Id) < static_cast<int32_t>(b->Id);
  });
  if (namesEntry_) {
    // names belongs to the caller because order keeps a pointer to it; it must live as long as
    // order.
    names = TEntry{NamesEntryId, std::string(), {}};
    for (const TEntry* e : order)
      if (!e->Name.empty()) {
        names.Data.insert(names.Data.end(), e->Name.begin(), e->Name.end());
        names.Data.push_back('\r');
        names.Data.push_back('\n');
      }
    // Pushed after sorting, so it is always last.
    order.push_back(&names);
  }
  // Checked after the names entry is added, since that entry also takes an index slot.
  if (order.size() > MaxCount) {
    ShowMessage("Too many entries for one mix file: " + std::to_string(order.size()) + " (at most " +
                std::to_string(MaxCount) + ").");
    return false;
  }
  std::vector<uint64_t> sizes;
  for (const TEntry* e : order) sizes.push_back(e->Data.size());
  std::vector<uint32_t> offsets;
  if (!MixBodyOffsets(sizes, offsets)) {
    ShowMessage("The entries are too large for one mix file (4 GiB at most).");
    return false;
  }
  index.assign(static_cast<size_t>(PlainIndexSize(order.size())), 0);
  for (size_t k = 0; k < order.size(); ++k) {
    uint8_t* e = index.data() + HeaderSize + EntrySize * k;
    MixPut32(e + EntryIdOffset, order[k]->Id);
    MixPut32(e + EntryOffsetOffset, offsets[k]);
    MixPut32(e + EntrySizeOffset, static_cast<uint32_t>(sizes[k]));
  }
  // E.g. sizes 10 and 20 give offsets 0 and 10 and a body of 30; no entries give 0.
  const uint64_t body = sizes.empty() ? 0 : offsets.back() + sizes.back();
  MixPut16(index.data() + CountOffset, static_cast<uint16_t>(order.size()));
  MixPut32(index.data() + BodySizeOffset, static_cast<uint32_t>(body));
  return true;
}

bool MixBodyOffsets(const std::vector<uint64_t>& sizes, std::vector<uint32_t>& offsets) {
  constexpr uint64_t Limit = 0xFFFFFFFFull;
  offsets.clear();
  uint64_t offset = 0;
  for (const uint64_t size : sizes) {
    // A body may end exactly at 0xFFFFFFFF; sizes 0xFFFFFFF0 then 0x10 fail on the second, leaving
    // only the first offset in offsets.
    if (size > Limit || offset + size > Limit) return false;
    offsets.push_back(static_cast<uint32_t>(offset));
    offset += size;
  }
  return true;
}

bool TMixWriter::Plain(std::vector<uint8_t>& out) const {
  out.clear();
  std::vector<const TEntry*> order;
  TEntry names;
  std::vector<uint8_t> index;
  if (!Layout(order, names, index)) return false;
  // The index, then each entry's data in the same order, so the stored offsets match.
  out = std::move(index);
  for (const TEntry* e : order) out.insert(out.end(), e->Data.begin(), e->Data.end());
  return true;
}

bool TMixWriter::Encrypted(const TBlowfishKey& key, std::vector<uint8_t>& out) const {
  using namespace MixLayout;
  out.clear();
  std::vector<const TEntry*> order;
  TEntry names;
  std::vector<uint8_t> index;
  if (!Layout(order, names, index)) return false;
  // Zero padding to a multiple of 8; e.g. 3 entries turn 42 bytes into 48, the size ReadHeader
  // expects.
  index.resize(static_cast<size_t>(EncryptedIndexSize(order.size())), 0);
  TBlowfish cipher;
  cipher.SetKey(key.data(), key.size());
  cipher.Encrypt(index.data(), index.size(), index.data());

  // The flags word is bit 17 alone, the bit ReadHeader requires.
  out.assign(FlagsSize, 0);
  MixPut32(out.data() + FlagsOffset, EncryptedFlag);
  const std::array<uint8_t, KeyBlockSize> keyBlock = EncodeKeyBlock(key);
  out.insert(out.end(), keyBlock.begin(), keyBlock.end());
  out.insert(out.end(), index.begin(), index.end());
  for (const TEntry* e : order) out.insert(out.end(), e->Data.begin(), e->Data.end());
  return true;
}

bool TMixWriter::WriteFile(const std::string& path, bool encrypted, const TBlowfishKey& key) const {
  std::vector<uint8_t> bytes;
  // The whole archive is built before the file is touched, so a layout failure writes nothing.
  if (!(encrypted ? Encrypted(key, bytes) : Plain(bytes))) return false;
  if (ReplaceFile(path, bytes)) return true;
  ShowMessage("There was an error writing the file " + path + ".");
  return false;
}
