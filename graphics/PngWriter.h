#pragma once
// Writes an 8-bit picture of the model as a PNG file in the game's palette: a palette PNG (colour
// type 3, bit depth 8, the 256 colours of graphics/Palette.h's RgbPalette) compressed with
// libdeflate. velkor-tool render and the editor's image export both write through it, so the same
// picture gives the same file.

#include <string>

#include "graphics/RawImage.h"

// The whole PNG file of `image`: signature, IHDR, PLTE, pHYs (96 dpi, so that files do not depend on
// a screen), one IDAT with every row unfiltered, IEND. Empty for an empty picture.
std::string EncodePng(const TRawImage& image);

// Writes EncodePng(image) to `path` (created, or replaced atomically: core/ReplaceFile.h). False,
// with a reason in `error` naming the file, when the picture is empty or the file cannot be written.
bool WritePng(const std::string& path, const TRawImage& image, std::string& error);
