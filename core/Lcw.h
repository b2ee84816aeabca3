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
constexpr size_t LCWMaxCompressedLength(size_t length) { return length + length / 63 + 2; }

// REQUIRES: 1 <= length <= 65535; dest holds LCWMaxCompressedLength(length) bytes.
// Returns the number of bytes written, the end marker included. The output is exactly the bytes of
// the game's encoder for every input.
size_t LCWCompress(const uint8_t* source, size_t length, uint8_t* dest);
std::vector<uint8_t> LCWCompress(const std::vector<uint8_t>& source);

// Decodes until the end marker, until `capacity` bytes were written, or until the data is invalid.
// Returns the number of bytes written.
size_t LCWUncompress(const uint8_t* source, size_t sourceLength, uint8_t* dest, size_t capacity);

// Cuts the source into pieces of chunkSize bytes and compresses each behind its 4-byte header
// (compressed size, uncompressed size, both 16-bit little-endian). An empty source gives nothing.
std::vector<uint8_t> LCWPackChunks(const uint8_t* source, size_t length, size_t chunkSize);

// Decodes a chunk stream into dest; returns the number of bytes produced (at most capacity).
size_t LCWUnpackChunks(const uint8_t* stream, size_t streamLength, uint8_t* dest, size_t capacity);

// Applies XOR delta data to the buffer in place until the end command, the end of the data, or a
// command that would run past the buffer.
void XorDeltaApply(uint8_t* buffer, size_t bufferLength, const uint8_t* delta, size_t deltaLength);
