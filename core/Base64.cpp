/*
 * Encodes bytes three at a time into four alphabet characters, padding a final one or two bytes
 * with "==" or "=". Decodes by gathering up to four sextets per group, skipping characters outside
 * the alphabet and stopping at the first "=".
 */
#include "core/Base64.h"

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Sextet value of an alphabet character, or -1, which the decoder skips.
int DecodeChar(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string Base64Encode(const uint8_t* data, size_t length) {
  std::string out;
  // Exact output size: 4 bytes give (6 / 3) * 4 = 8 characters.
  out.reserve((length + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= length; i += 3) {
    uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8) | data[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  if (length - i == 1) {
    // One leftover byte: byte 0xFF gives indices 63 and 48, so "/w==".
    uint32_t v = uint32_t(data[i]) << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (length - i == 2) {
    uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

std::string Base64Encode(const std::vector<uint8_t>& data) { return Base64Encode(data.data(), data.size()); }

std::vector<uint8_t> Base64Decode(const std::string& text) {
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3 + 3);
  size_t pos = 0;
  const size_t n = text.size();
  // One group per pass: begun only while text remains, as the game's reader does.
  while (pos < n) {
    int sextet[4] = {0, 0, 0, 0};
    int got = 0;
    bool ended = false;
    while (got < 4 && pos < n) {
      unsigned char c = static_cast<unsigned char>(text[pos++]);
      if (c == '=') {
        ended = true;
        break;
      }
      int v = DecodeChar(c);
      if (v >= 0) sextet[got++] = v;
    }
    // A group yields its first byte always (0 when it got no character).
    out.push_back(static_cast<uint8_t>((sextet[0] << 2) | (sextet[1] >> 4)));
    // Two sextets hold 12 bits, enough for one byte; three hold 18 bits (two bytes); four hold 24
    // bits (three bytes).
    if (got >= 3) out.push_back(static_cast<uint8_t>(((sextet[1] & 15) << 4) | (sextet[2] >> 2)));
    if (got >= 4) out.push_back(static_cast<uint8_t>(((sextet[2] & 3) << 6) | sextet[3]));
    // "=" ends decoding even when more text follows.
    if (ended) break;
  }
  return out;
}
