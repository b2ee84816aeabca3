#pragma once
// Reading picture files out of the game's archives.
//
// A sprite file is read whole into memory sized to the entry (the entry's size is bounded by its
// archive's length, so a damaged index cannot make it allocate beyond that), then decoded frame by
// frame. There is no fixed work area that a large file could overflow.

#include <cstdint>
#include <string>
#include <vector>

#include "archive/MixFile.h"
#include "graphics/RawImage.h"

// Whether the archive is there and opened without error.
inline bool UsableArchive(const TMixFile* mix) { return mix && mix->Status == TMixFile::StatusOk; }

// The whole entry `name` of the archive into `out`. False, with `out` empty, when the archive is not
// usable, the entry is missing or empty, or it cannot be read (the archive reports the last).
bool ReadArchiveFile(TMixFile* mix, const std::string& name, std::vector<uint8_t>& out);

// Frame `frame` of the sprite file `name` in the archive, or none when the archive, the file or the
// frame is missing or the frame does not decode.
TRawImagePtr LoadSpriteFrame(TMixFile* mix, const std::string& name, int frame);
