/*
 * Reads archives in the encrypted layout from a file, from an entry of an enclosing archive, or
 * from a memory block. Each constructor fixes the length and then calls ReadHeader, which decodes
 * the key block, deciphers the index and fills Entries with ids, sizes and absolute positions.
 * Every later access is a Seek followed by Read. A nested archive adds its BaseOffset and forwards
 * to its parent, so reads chain down to the object holding the FILE, and each level checks the
 * range against its own length.
 */
#include "archive/MixFile.h"

#include <climits>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "archive/Blowfish.h"
#include "archive/KeyBlock.h"
#include "archive/MixId.h"
#include "archive/MixLayout.h"
#include "archive/SafeFileName.h"
#include "core/Messages.h"
#include "core/ReadWholeFile.h"
#include "core/ReplaceFile.h"

TMixFile::TMixFile(const std::string& fileName) : name_(fileName) {
  // Only a regular file: a directory, a device or a pipe is no archive (and a pipe would block).
  File = OpenRegularFile(fileName);
  if (!File) {
    ShowMessage("Can't open file " + fileName + ".");
    Status = StatusCantOpen;
    return;
  }
  // The length is measured by seeking to the end; if that fails, length_ stays 0 and ReadHeader
  // fails on its first read. ReadHeader's Seek moves the file back to the start.
  if (std::fseek(File, 0, SEEK_END) == 0) {
    const long end = std::ftell(File);
    length_ = end > 0 ? static_cast<uint64_t>(end) : 0;
  }
  if (!ReadHeader()) Status = StatusInvalidHeader;
}

TMixFile::TMixFile(TMixFile& parent, const std::string& entryName) : Parent(&parent), name_(entryName) {
  // Counted before any check, so the destructor's decrement balances it even when opening fails.
  ++parent.ChildCount;
  if (parent.Status != StatusOk) {
    ShowMessage("Can't open file " + entryName + ".");
    Status = StatusCantOpen;
    return;
  }
  const int32_t index = parent.Find(entryName);
  if (index < 0) {
    ShowMessage("Can't find file " + entryName + ".");
    Status = StatusNotFound;
    return;
  }
  const TMixFileEntry& entry = parent.Entries[static_cast<size_t>(index)];
  // Checked here so a child's length never exceeds its parent's bytes; the child's own range
  // checks rest on this.
  if (!parent.EntryInside(entry)) {
    ShowMessage("Invalid mix format: the entry " + entryName + " lies outside " + parent.Name() + ".");
    Status = StatusInvalidHeader;
    return;
  }
  BaseOffset = entry.Position;
  length_ = entry.Size;
  if (!ReadHeader()) Status = StatusInvalidHeader;
}

TMixFile::TMixFile(std::vector<uint8_t> bytes, const std::string& name)
    : name_(name), length_(bytes.size()), inMemory_(true), memory_(std::move(bytes)) {
  if (!ReadHeader()) Status = StatusInvalidHeader;
}

TMixFile::~TMixFile() {
  // Only the root closes the FILE; a nested archive uses its parent's and just drops the count.
  if (Parent) --Parent->ChildCount;
  else if (File) std::fclose(File);
}

bool TMixFile::Fail(const std::string& message) {
  ShowMessage(message);
  Entries.clear();
  EntryCount = 0;
  return false;
}

bool TMixFile::ReadHeader() {
  using namespace MixLayout;
  const std::string truncated = "Invalid mix format: the index of " + name_ + " runs past the end of the file.";
  uint8_t flags[FlagsSize];
  if (!Seek(FlagsOffset) || !Read(flags, sizeof flags)) return Fail(truncated);
  if (!(MixGet32(flags) & EncryptedFlag)) return Fail("Invalid mix format.");

  uint8_t keyBlock[KeyBlockSize];
  if (!Read(keyBlock, sizeof keyBlock)) return Fail(truncated);
  const std::array<uint8_t, KeyBlockSize> key = DecodeKeyBlock(keyBlock);
  // Each reader keys a cipher of its own.
  TBlowfish cipher;
  cipher.SetKey(key.data(), BlowfishKeySize);

  uint8_t first[CipherBlockSize];
  if (!Read(first, sizeof first)) return Fail(truncated);
  cipher.Decrypt(first, sizeof first, first);
  // Only the first cipher block is deciphered here, to learn the entry count that sizes the whole
  // block.
  const uint32_t count = MixGet16(first + CountOffset);

  // E.g. count 3: the plain index is 6 + 36 = 42 bytes, padded to 48, so the body starts at 84 +
  // 48 = 132.
  const uint64_t blockSize = EncryptedIndexSize(count);
  // Checked before the vector is sized, so a damaged count cannot allocate more than the archive
  // holds.
  if (IndexBlockOffset + blockSize > length_) return Fail(truncated);
  std::vector<uint8_t> block(static_cast<size_t>(blockSize));
  // Seeks back to 84 and reads the whole block, the first cipher block again included, so the
  // entries decode from one contiguous buffer.
  if (!Seek(IndexBlockOffset) || !Read(block.data(), block.size())) return Fail(truncated);
  cipher.Decrypt(block.data(), block.size(), block.data());

  bodyStart_ = IndexBlockOffset + blockSize;
  Entries.assign(count, TMixFileEntry());
  for (uint32_t k = 0; k < count; ++k) {
    const uint8_t* e = block.data() + HeaderSize + EntrySize * k;
    TMixFileEntry& entry = Entries[k];
    entry.Id = MixGet32(e + EntryIdOffset);
    entry.Offset = MixGet32(e + EntryOffsetOffset);
    entry.Size = MixGet32(e + EntrySizeOffset);
    // Stored offsets count from the body; in the example above, an entry at offset 10 sits at 142.
    entry.Position = entry.Offset + bodyStart_;
  }
  EntryCount = static_cast<int32_t>(count);
  return true;
}

bool TMixFile::Seek(uint64_t position) {
  if (position > length_) return false;
  // A nested archive only moves its parent, which checks the shifted position against its own
  // length in turn; a memory archive just records position_.
  if (Parent) {
    if (!Parent->Seek(position + BaseOffset)) return false;
  } else if (File) {
    if (position > static_cast<uint64_t>(LONG_MAX) || std::fseek(File, static_cast<long>(position), SEEK_SET) != 0)
      return false;
  } else if (!inMemory_) {
    return false;
  }
  position_ = position;
  return true;
}

bool TMixFile::Read(void* buffer, size_t count) {
  // Written as a subtraction so position_ + count cannot overflow; e.g. length 100, position 96,
  // count 8 fails because 8 > 4.
  if (position_ > length_ || count > length_ - position_) return false;
  if (Parent) {
    // The parent reads from its own current position, which this object's Seek set, so every read
    // sequence must start with a Seek on this object.
    if (!Parent->Read(buffer, count)) return false;
  } else if (File) {
    if (std::fread(buffer, 1, count, File) != count) return false;
  } else if (inMemory_) {
    if (count > 0) std::memcpy(buffer, memory_.data() + position_, count);
  } else {
    return false;
  }
  position_ += count;
  return true;
}

int32_t TMixFile::FindId(uint32_t id) const {
  // Returns the first match, so among entries with the same id only the earliest is ever found.
  for (size_t i = 0; i < Entries.size(); ++i)
    if (Entries[i].Id == id) return static_cast<int32_t>(i);
  return -1;
}

int32_t TMixFile::Find(const std::string& name) const { return FindId(MixId(name)); }

bool TMixFile::EntryInside(const TMixFileEntry& entry) const {
  return entry.Position <= length_ && entry.Size <= length_ - entry.Position;
}

uint32_t TMixFile::Size(const std::string& name) const {
  const int32_t index = Find(name);
  if (index < 0) return 0;
  const TMixFileEntry& entry = Entries[static_cast<size_t>(index)];
  return EntryInside(entry) ? entry.Size : 0;
}

bool TMixFile::ReadEntry(const TMixFileEntry& entry, const std::string& label, void* buffer,
                         std::vector<uint8_t>* out) {
  // Checked before any vector is sized, so that a damaged size never allocates.
  if (!EntryInside(entry)) {
    ShowMessage("The entry " + label + " lies outside the archive " + name_ + ".");
    return false;
  }
  // With a vector, the buffer argument is ignored and the data lands in out, resized to the
  // entry's size.
  if (out) {
    out->resize(entry.Size);
    buffer = out->data();
  }
  if (!Seek(entry.Position) || !Read(buffer, entry.Size)) {
    ShowMessage("Can't read the entry " + label + " of " + name_ + ".");
    if (out) out->clear();
    return false;
  }
  return true;
}

bool TMixFile::Get(const std::string& name, void* buffer) {
  const int32_t index = Find(name);
  if (index < 0) return false;
  return ReadEntry(Entries[static_cast<size_t>(index)], PrintableName(name), buffer, nullptr);
}

bool TMixFile::Get(const std::string& name, std::vector<uint8_t>& out) {
  out.clear();
  const int32_t index = Find(name);
  if (index < 0) return false;
  return ReadEntry(Entries[static_cast<size_t>(index)], PrintableName(name), nullptr, &out);
}

bool TMixFile::GetEntry(int32_t index, std::vector<uint8_t>& out) {
  out.clear();
  if (index < 0 || index >= EntryCount) return false;
  return ReadEntry(Entries[static_cast<size_t>(index)], "at position " + std::to_string(index), nullptr, &out);
}

bool TMixFile::Extract(const std::string& name, const std::string& directory) {
  // A missing entry returns false without a message, before the name is checked.
  if (Find(name) < 0) return false;
  if (!IsSafeFileName(name)) {
    ShowMessage(UnsafeFileNameMessage(name));
    return false;
  }
  std::vector<uint8_t> data;
  if (!Get(name, data)) return false;
  // Never through a symbolic link standing under the name: the link itself is replaced.
  if (!ReplaceFile(directory + name, data)) {
    // Afterwards, the second constructor refuses to open entries of this archive, since it
    // requires the parent's Status to be 0.
    Status = StatusWriteFailed;
    ShowMessage("There was an error writing the file " + name + ".");
    return false;
  }
  return true;
}
