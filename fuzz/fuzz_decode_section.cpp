// Packed sections from arbitrary text: the lenient Base64 decoder, then the chunk stream.
//
// The input is split into records "1", "2", ... of at most 70 characters (a zero byte ends the
// records early, as a missing number would), stored in a section and decoded. Nothing may be read
// or written outside a buffer, the result is bounded, and decoding never changes the section.
// Then the result is encoded again and must decode to itself.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Base64.h"
#include "ini/Ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  // The decoder alone on the whole text: at most three bytes per four characters, plus one.
  if (Base64Decode(text).size() > text.size() / 4 * 3 + 3) std::abort();

  TIni ini;
  ini.SetIniVariable("MapPack", "x", "kept");
  int k = 1;
  for (size_t at = 0; at < text.size(); at += 70, ++k) {
    std::string piece = text.substr(at, 70);
    const size_t zero = piece.find('\0');
    if (zero != std::string::npos) piece.resize(zero);
    if (piece.empty()) break;
    ini.SetIniVariable("MapPack", std::to_string(k), piece);
  }
  const std::string before = ini.Put();
  const std::vector<uint8_t> decoded = ini.DecodeSection("MapPack");
  if (decoded.size() > TIni::PackedSectionMax) std::abort();
  if (ini.Put() != before) std::abort();

  if (!decoded.empty()) {
    TIni again;
    again.EncodeSection("MapPack", decoded.data(), decoded.size());
    if (again.DecodeSection("MapPack") != decoded) std::abort();
  }
  return 0;
}
