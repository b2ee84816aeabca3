#pragma once
// Writes an 8-bit picture of the model as a PNG file, in the game's palette. The one place where a
// command of velkor-tool touches the toolkit's image classes; no application object is needed.

#include <string>

#include "graphics/RawImage.h"

// Writes `image` to `path` (created, or replaced atomically: core/ReplaceFile.h) as an indexed PNG whose colour table is the game's
// palette (graphics/Palette.h), each 6-bit component scaled to 0..255. False, with a reason in
// `error` naming the file, when the picture is empty or the file cannot be written.
bool WritePng(const std::string& path, const TRawImage& image, std::string& error);
