/*
 * Reads a named archive entry whole into memory and decodes one sprite frame from it; a missing
 * archive, entry or frame gives false or no image.
 */
#include "graphics/ArchiveSprite.h"

#include "graphics/SpriteFile.h"

bool ReadArchiveFile(TMixFile* mix, const std::string& name, std::vector<uint8_t>& out) {
  out.clear();
  if (!UsableArchive(mix) || mix->Size(name) == 0) return false;
  if (!mix->Get(name, out)) {
    out.clear();
    return false;
  }
  return !out.empty();
}

TRawImagePtr LoadSpriteFrame(TMixFile* mix, const std::string& name, int frame) {
  std::vector<uint8_t> file;
  if (!ReadArchiveFile(mix, name, file)) return nullptr;
  return DecodeFrame(file, frame);
}
