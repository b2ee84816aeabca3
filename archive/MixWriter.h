#pragma once
// TMixWriter: builds archives in memory, in the plain layout (as the archive builder writes them)
// or in the encrypted layout the game reads.
//
// Entries are written in ascending order of their ids compared as signed 32-bit numbers, index and
// body alike. With the names entry switched on, a list of the entry names (upper-cased, each
// followed by a carriage return and a line feed, in written order) is appended last under the id
// 0x7FFFFFFF, exactly as the archive builder does. Output is deterministic: the encrypted layout
// depends only on the entries and the Blowfish key given.
//
// An archive can be an entry of another: build the inner archive's bytes, then Add them.

#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "archive/KeyBlock.h"

using TBlowfishKey = std::array<uint8_t, BlowfishKeySize>;

// The key the command-line tool uses for encrypted archives: the bytes 1, 2, ... 56.
TBlowfishKey DefaultBlowfishKey();

// The key block for a Blowfish key: the 78 bytes "key, then 22 zero bytes" cut into two 39-byte
// pieces m (little-endian), each written as m^d mod n in 40 bytes little-endian, d being the
// private exponent matching the game's public key (a published constant of the format).
std::array<uint8_t, KeyBlockSize> EncodeKeyBlock(const TBlowfishKey& key);

// The offset of each entry in the body for entries of these sizes, in order. False when the body
// would not fit the format's 32-bit offsets and sizes (4 GiB or more).
bool MixBodyOffsets(const std::vector<uint64_t>& sizes, std::vector<uint32_t>& offsets);

class TMixWriter {
public:
  // Adds an entry named name (its id is MixId(name)). False, with a message "<name> - duplicated.",
  // when an entry with the same id is there already.
  bool Add(const std::string& name, std::vector<uint8_t> data);
  // Adds an entry known only by its id (it has no line in the names entry). False when the id is
  // there already.
  bool AddId(uint32_t id, std::vector<uint8_t> data);
  // Whether to append the names entry (off at first).
  void SetNamesEntry(bool on) { namesEntry_ = on; }
  size_t EntryCount() const { return entries_.size(); }

  // The archive's bytes. False, with a message, when it does not fit the format: more than 65535
  // index entries or a body of 4 GiB or more.
  bool Plain(std::vector<uint8_t>& out) const;
  bool Encrypted(const TBlowfishKey& key, std::vector<uint8_t>& out) const;

  // Plain or Encrypted, written to a file (created or replaced atomically: see core/ReplaceFile.h).
  // False with a message on failure; any old file at path stays as it was.
  bool WriteFile(const std::string& path, bool encrypted, const TBlowfishKey& key = DefaultBlowfishKey()) const;

private:
  struct TEntry {
    uint32_t Id = 0;
    std::string Name;  // upper-cased; empty for an entry added by id
    std::vector<uint8_t> Data;
  };
  // The entries in written order (the names entry included) and the plain index for them.
  bool Layout(std::vector<const TEntry*>& order, TEntry& names, std::vector<uint8_t>& index) const;

  std::vector<TEntry> entries_;
  std::unordered_set<uint32_t> ids_;  // of entries_
  bool namesEntry_ = false;
};
