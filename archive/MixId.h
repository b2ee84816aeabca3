#pragma once
// The 32-bit id under which an archive stores an entry in place of its name.

#include <cstdint>
#include <string>

// The name is upper-cased (ASCII a-z only; every other byte, zero bytes too, counts as it is) and
// taken as little-endian 32-bit words, the last one completed with zero bytes; starting from 0, each
// word is added to the id rotated left by one bit. An empty name has the id 0.
uint32_t MixId(const std::string& name);

// The ASCII upper-case form used for entry names (a-z only).
std::string MixUpperCase(const std::string& name);
