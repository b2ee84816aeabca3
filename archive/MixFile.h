#pragma once
// TMixFile: an open archive in the encrypted layout, either a file, an entry of another archive
// (nested to any depth) or a block of memory.
//
// Every read goes through Seek and Read, which refuse to go outside this archive's own bytes (the
// file, or the entry's region in its parent), so a damaged archive ends in a message and a Status,
// never in a read outside the file. Failures show a message through ShowMessage and never throw.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct TMixFileEntry {
  uint32_t Id = 0;
  uint64_t Position = 0;  // of the data, from this archive's first byte: stored offset + 84 + S
  uint32_t Size = 0;
  uint32_t Offset = 0;    // as stored: from the start of the body
};

class TMixFile {
public:
  // Status values.
  static constexpr int32_t StatusOk = 0;
  static constexpr int32_t StatusCantOpen = 1;
  static constexpr int32_t StatusInvalidHeader = 2;
  static constexpr int32_t StatusNotFound = 3;
  static constexpr int32_t StatusWriteFailed = 4;

  // Create: opens the file for reading and reads its header. Cannot open: "Can't open file <name>.",
  // Status 1. Bad header: Status 2 (ReadHeader shows why).
  explicit TMixFile(const std::string& fileName);
  // CreateEntry: the archive stored as the entry entryName of parent, which must outlive this
  // object (its ChildCount counts the archives opened inside it). A parent whose Status is not 0:
  // "Can't open file <name>.", Status 1, the parent is not searched. Missing entry: "Can't find file
  // <name>.", Status 3. An entry whose data lies outside the parent, or a bad header: Status 2.
  TMixFile(TMixFile& parent, const std::string& entryName);
  // An archive held in memory (for tools and tests); name is used in messages.
  TMixFile(std::vector<uint8_t> bytes, const std::string& name);
  ~TMixFile();
  TMixFile(const TMixFile&) = delete;
  TMixFile& operator=(const TMixFile&) = delete;

  int32_t Status = StatusOk;
  std::FILE* File = nullptr;   // only for an archive opened as a file
  TMixFile* Parent = nullptr;  // the archive this one is an entry of
  int32_t ChildCount = 0;
  uint64_t BaseOffset = 0;     // first byte within the parent (0 for a file)
  int32_t EntryCount = 0;
  std::vector<TMixFileEntry> Entries;

  // Reads the flags word, the key block and the encrypted index. A flags word without bit 17:
  // "Invalid mix format."; an index that does not fit in the archive: "Invalid mix format: the index
  // of <name> runs past the end of the file." Returns false on either.
  bool ReadHeader();

  // Position relative to this archive's first byte; false (position unchanged) beyond its end.
  bool Seek(uint64_t position);
  // Reads count bytes at the current position; false, reading nothing, when they are not all
  // inside this archive or the file system fails.
  bool Read(void* buffer, size_t count);

  // Index of the first entry whose id is MixId(name) (letter case does not matter), or -1.
  int32_t Find(const std::string& name) const;
  int32_t FindId(uint32_t id) const;
  // The entry's size; 0 when it is missing or its data does not lie inside the archive.
  uint32_t Size(const std::string& name) const;
  // Reads the entry into buffer, which holds at least Size(name) bytes. False when the entry is
  // missing; false with a message when its data lies outside the archive or cannot be read.
  bool Get(const std::string& name, void* buffer);
  // The same into a vector sized to the entry.
  bool Get(const std::string& name, std::vector<uint8_t>& out);
  // The data of the entry at index (0 <= index < EntryCount), as Get.
  bool GetEntry(int32_t index, std::vector<uint8_t>& out);
  // Writes the entry to directory + name (directory ends in a path separator; the file is created
  // or replaced atomically, see core/ReplaceFile.h: a symbolic link under the name is replaced, not
  // written through). False when the entry is missing or unreadable; a name that is not a plain file
  // name is refused with a message; a failed write: Status 4, "There was an error writing the file
  // <name>.", any old file left as it was.
  bool Extract(const std::string& name, const std::string& directory);

  // Number of bytes of this archive: the file's size, the entry's size or the memory block's.
  uint64_t Length() const { return length_; }
  // The file or entry name given on opening.
  const std::string& Name() const { return name_; }
  // Where the body starts (84 + S), valid after a successful ReadHeader.
  uint64_t BodyStart() const { return bodyStart_; }
  // Whether the entry's data lies inside this archive.
  bool EntryInside(const TMixFileEntry& entry) const;

private:
  bool Fail(const std::string& message);
  bool ReadEntry(const TMixFileEntry& entry, const std::string& label, void* buffer, std::vector<uint8_t>* out);

  std::string name_;
  uint64_t length_ = 0;
  uint64_t position_ = 0;
  uint64_t bodyStart_ = 0;
  bool inMemory_ = false;
  std::vector<uint8_t> memory_;
};
