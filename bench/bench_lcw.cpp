// LCW encoder and decoder speed, and the encoder against the plain reference that tries every
// earlier position. Every input is compressed in pieces of 8192 bytes, the way the packed map
// sections cut their data.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/LcwInputs.h"
#include "bench/LcwReference.h"
#include "core/Lcw.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Each input's name becomes the suffix of its three benchmark names; the registration keeps the
// address of `data`, so entries must stay where they are.
struct NamedInput {
  const char* name;
  Bytes data;
};

// Built once, on the first call, as a function-local static that is never changed afterwards, so
// the pointers handed to the registered benchmarks stay valid for the whole run.
const std::vector<NamedInput>& Inputs() {
  static const std::vector<NamedInput> inputs = {
      {"terrain", lcwinputs::BusyTerrainGrid()},       // 49152 bytes, 6 chunks
      {"random", lcwinputs::RandomBytes(16384)},
      {"runs", lcwinputs::LongRuns(16384)},
      {"patterns", lcwinputs::ShortPatterns(16384)},
      {"sprite", lcwinputs::SpriteFrame(64, 64)},      // one 4096-byte frame
  };
  return inputs;
}

// Ceiling division, so a shorter last piece still counts: with 8192-byte chunks, 49152 bytes give
// 6, 16384 give 2, 4096 give 1, and an empty input gives 0.
size_t ChunkCount(const Bytes& data) { return (data.size() + lcwinputs::ChunkSize - 1) / lcwinputs::ChunkSize; }

void CompressOurs(benchmark::State& state, const Bytes* data) {
  // Sized for the worst case of one full chunk and reused for every chunk, since each call writes
  // from the start of the buffer.
  Bytes out(LCWMaxCompressedLength(lcwinputs::ChunkSize));
  size_t packed = 0;
  for (auto _ : state) {
    // Reset on each pass, so the counter reports the packed size of one pass over the input rather
    // than a sum over all iterations.
    packed = 0;
    for (size_t c = 0; c < ChunkCount(*data); ++c) {
      const size_t at = c * lcwinputs::ChunkSize;
      // The last piece may be short: a 10000-byte input would be cut into 8192 and 1808 bytes.
      const size_t n = std::min(lcwinputs::ChunkSize, data->size() - at);
      packed += LCWCompress(data->data() + at, n, out.data());
      benchmark::DoNotOptimize(out.data());
    }
  }
  // Throughput is counted in uncompressed input bytes, the same for all three benchmarks of an
  // input.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data->size()));
  state.counters["packed"] = static_cast<double>(packed);
}

void CompressReference(benchmark::State& state, const Bytes* data) {
  size_t packed = 0;
  for (auto _ : state) {
    packed = 0;
    for (size_t c = 0; c < ChunkCount(*data); ++c) {
      const size_t at = c * lcwinputs::ChunkSize;
      const size_t n = std::min(lcwinputs::ChunkSize, data->size() - at);
      const Bytes out = lcwref::Compress(data->data() + at, n);
      packed += out.size();
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data->size()));
  state.counters["packed"] = static_cast<double>(packed);
}

void Uncompress(benchmark::State& state, const Bytes* data) {
  // The chunked stream is packed once, before timing, so only the decoding is measured; `out`
  // holds exactly the original length.
  const Bytes stream = LCWPackChunks(data->data(), data->size(), lcwinputs::ChunkSize);
  Bytes out(data->size());
  for (auto _ : state) {
    const size_t n = LCWUnpackChunks(stream.data(), stream.size(), out.data(), out.size());
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data->size()));
}

void XorDelta(benchmark::State& state) {
  const Bytes from = lcwinputs::SpriteFrame(64, 64, 1);
  const Bytes to = lcwinputs::SpriteFrame(64, 64, 2);
  const Bytes delta = XorDeltaEncode(from.data(), to.data(), from.size());
  // Never reset between iterations, so each pass applies the delta to the result of the pass
  // before.
  Bytes buffer = from;
  for (auto _ : state) {
    XorDeltaApply(buffer.data(), buffer.size(), delta.data(), delta.size());
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * from.size()));
}

// Runs during static initialization, before the `main` from BENCHMARK_MAIN parses its arguments,
// so every input's benchmarks already exist when filters are applied.
const bool registered = [] {
  for (const auto& in : Inputs()) {
    const std::string name = in.name;
    benchmark::RegisterBenchmark(("lcw_compress/" + name).c_str(), CompressOurs, &in.data)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("lcw_reference/" + name).c_str(), CompressReference, &in.data)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("lcw_uncompress/" + name).c_str(), Uncompress, &in.data)->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("xor_delta_apply/sprite", XorDelta)->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
