#pragma once
// LCW, the game's byte-oriented dictionary codec, its chunk stream framing, and the XOR delta that
// turns one sprite frame into the next.
//
// The decoders take the length of their input as well as the room of their output: whatever the
// data says, they never read or write outside either buffer. A command that would leave the output
// is cut short at its end; a command that would read outside the input or copy from bytes not yet
// written stops decoding there.

#include <cstddef>
#include <cstdint>
#include <vector>

// Worst-case size of LCWCompress's output for an input of `length` bytes.
//
// Every copy or fill command costs at most as many bytes as it consumes (3 bytes for at least 3),
// but closes the open literal command, so the next literal byte needs a new command byte: at most
// one command byte per 3 input bytes on top of the input, plus the first command byte and the end
// marker. (One command byte per 63 bytes covers only inputs made of literals; inputs that alternate
// single literal bytes with 3-byte copies from more than 4095 bytes back exceed that.)
constexpr size_t LCWMaxCompressedLength(size_t length) { return length + length / 3 + 2; }

// The largest input LCWCompress accepts: its absolute offsets and counts are 16 bits wide.
constexpr size_t LCWMaxInputLength = 65535;

// The largest chunk LCWPackChunks makes: both sizes in a chunk header are 16 bits wide, so even the
// worst-case compressed size of a chunk must fit.
constexpr size_t LCWMaxChunkSize = 49150;
static_assert(LCWMaxCompressedLength(LCWMaxChunkSize) <= 0xFFFF);
static_assert(LCWMaxCompressedLength(LCWMaxChunkSize + 1) > 0xFFFF);

// REQUIRES: dest holds LCWMaxCompressedLength(length) bytes.
// Returns the number of bytes written, the end marker included. The output is exactly the bytes of
// the game's encoder for every input of 1..65535 bytes; an empty input gives the end marker alone.
// A longer input cannot be coded (its offsets would not fit 16 bits): nothing is written and the
// result is 0.
size_t LCWCompress(const uint8_t* source, size_t length, uint8_t* dest);
// The same into a vector; empty for an input longer than 65535 bytes.
std::vector<uint8_t> LCWCompress(const std::vector<uint8_t>& source);

// Decodes until the end marker, until `capacity` bytes were written, or until the data is invalid.
// Returns the number of bytes written.
size_t LCWUncompress(const uint8_t* source, size_t sourceLength, uint8_t* dest, size_t capacity);

// Cuts the source into pieces of chunkSize bytes and compresses each behind its 4-byte header
// (compressed size, uncompressed size, both 16-bit little-endian). An empty source gives nothing.
// A chunkSize of 0 or above LCWMaxChunkSize is taken as LCWMaxChunkSize.
std::vector<uint8_t> LCWPackChunks(const uint8_t* source, size_t length, size_t chunkSize);

// Decodes a chunk stream into dest; returns the number of bytes produced (at most capacity).
// A chunk whose data runs past the end of the stream is decoded from the bytes that are there.
size_t LCWUnpackChunks(const uint8_t* stream, size_t streamLength, uint8_t* dest, size_t capacity);

// Applies XOR delta data to the buffer in place until the end command, the end of the data, or a
// command that would run past the buffer (that command is not applied).
void XorDeltaApply(uint8_t* buffer, size_t bufferLength, const uint8_t* delta, size_t deltaLength);

// Builds XOR delta data, end command included, that turns `from` into `to` (both `length` bytes)
// when applied with XorDeltaApply. Unchanged stretches become skips, runs of one XOR value fills.
std::vector<uint8_t> XorDeltaEncode(const uint8_t* from, const uint8_t* to, size_t length);
