// Archive reading on arbitrary bytes, in both layouts. The first byte picks the way in:
//   0: the bytes are an encrypted-layout archive as they stand;
//   1: the bytes are a plain index and body, enciphered here into the encrypted layout, so that the
//      fuzzer reaches the index and entry checks behind the cipher;
//   2: the bytes are a plain-layout archive, opened by the explorer from a file.
// Every entry is read; an archive stored as INNER.MIX is opened inside it and read as well. The
// sanitizers catch any read outside the data; a read that succeeds must return exactly the entry.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "archive/Blowfish.h"
#include "archive/MixExplorer.h"
#include "archive/MixFile.h"
#include "archive/MixLayout.h"
#include "archive/MixWriter.h"
#include "core/Messages.h"

namespace {

class TSilentSink : public TMessageSink {
public:
  void Show(const std::string&, const std::string&) override {}
  TModalResult Ask(const std::string&, const std::string&, TMsgButtons) override { return TModalResult::Cancel; }
};

void ReadAll(TMixFile& mix, int depth) {
  if (mix.Status != TMixFile::StatusOk) {
    if (mix.EntryCount != 0 || !mix.Entries.empty()) std::abort();
    return;
  }
  if (mix.EntryCount != static_cast<int32_t>(mix.Entries.size())) std::abort();
  std::vector<uint8_t> data;
  for (int32_t i = 0; i < mix.EntryCount; ++i) {
    const bool ok = mix.GetEntry(i, data);
    const TMixFileEntry& e = mix.Entries[static_cast<size_t>(i)];
    if (ok != mix.EntryInside(e)) std::abort();
    if (ok && data.size() != e.Size) std::abort();
  }
  if (depth < 2) {
    TMixFile child(mix, "INNER.MIX");
    ReadAll(child, depth + 1);
  }
}

std::vector<uint8_t> Encipher(const uint8_t* data, size_t size) {
  using namespace MixLayout;
  static const TBlowfishKey key = DefaultBlowfishKey();
  static const auto keyBlock = EncodeKeyBlock(key);
  static TBlowfish cipher = [] {
    TBlowfish c;
    c.SetKey(key.data(), key.size());
    return c;
  }();
  const uint64_t count = size >= 2 ? MixGet16(data) : 0;
  const size_t indexSize = static_cast<size_t>(std::min<uint64_t>(EncryptedIndexSize(count), size));
  std::vector<uint8_t> index(data, data + indexSize);
  index.resize((index.size() + 7) / 8 * 8, 0);
  cipher.Encrypt(index.data(), index.size(), index.data());
  std::vector<uint8_t> out(FlagsSize, 0);
  MixPut32(out.data(), EncryptedFlag);
  out.insert(out.end(), keyBlock.begin(), keyBlock.end());
  out.insert(out.end(), index.begin(), index.end());
  out.insert(out.end(), data + indexSize, data + size);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TSilentSink sink;
  SetMessageSink(&sink);
  if (size == 0) return 0;
  const int mode = data[0] % 3;
  ++data;
  --size;
  if (mode == 0) {
    TMixFile mix(std::vector<uint8_t>(data, data + size), "fuzz.mix");
    ReadAll(mix, 0);
  } else if (mode == 1) {
    TMixFile mix(Encipher(data, size), "fuzz.mix");
    ReadAll(mix, 0);
  } else {
    static const std::string path = "/tmp/fuzz_mix_" + std::to_string(getpid()) + ".mix";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
    TMixExplorer explorer;
    if (explorer.Explore(path)) {
      std::vector<uint8_t> entry;
      for (int32_t row = 0; row < explorer.Entries().Count(); ++row) {
        if (explorer.ReadEntry(row, entry) && entry.size() != explorer.Entries().File(row)->Size) std::abort();
        explorer.ExpandFileName(row);
      }
      explorer.RowTexts();
      explorer.Find("SCG01EA.INI");
    }
    explorer.Close();
  }
  return 0;
}
