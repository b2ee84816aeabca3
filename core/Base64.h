#pragma once
// Base64 as the packed scenario sections use it: the standard alphabet with "=" padding, no line
// breaks when encoding, and a lenient decoder.
//
// Decoding skips every character outside the alphabet (blanks, line breaks, anything else) except
// "=", which ends the text. Characters are taken in groups of four: a group gives its first byte
// always, its second when it has at least three characters and its third when it has four. A group
// that was begun while text remained but got no character at all (only skipped characters
// followed, or "=" came right after a complete group) still gives one byte, 0.

#include <cstdint>
#include <string>
#include <vector>

std::string Base64Encode(const uint8_t* data, size_t length);
std::string Base64Encode(const std::vector<uint8_t>& data);

std::vector<uint8_t> Base64Decode(const std::string& text);
