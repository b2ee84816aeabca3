/*
 * Implements Blowfish's key schedule and its block operations, and applies them to byte buffers
 * block by block. SetKey fills p_ and the S-boxes from the standard tables and the key, then
 * builds pReverse_ from p_. After that, Cipher serves both directions: encryption uses p_ and
 * decryption uses pReverse_. Process converts each 8-byte block to two big-endian halves and back.
 * Until SetKey succeeds, Process copies its input unchanged.
 */
#include "archive/Blowfish.h"

#include <cstring>
#include <utility>

namespace {

uint32_t GetBig32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

void PutBig32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v >> 24);
  p[1] = static_cast<uint8_t>(v >> 16);
  p[2] = static_cast<uint8_t>(v >> 8);
  p[3] = static_cast<uint8_t>(v);
}

}  // namespace

uint32_t TBlowfish::F(uint32_t x) const {
  // Each byte of x selects one word from one S-box; the words are added, XORed and added again,
  // with addition modulo 2^32.
  return ((s_[0][x >> 24] + s_[1][(x >> 16) & 0xFF]) ^ s_[2][(x >> 8) & 0xFF]) + s_[3][x & 0xFF];
}

// Decryption is the same Feistel network run with the P-array reversed.
void TBlowfish::Cipher(uint32_t& left, uint32_t& right, const uint32_t* p) const {
  uint32_t l = left, r = right;
  for (int i = 0; i < Rounds; ++i) {
    l ^= p[i];
    r ^= F(l);
    // Swapping after every round means the halves alternate roles; the swap after the loop undoes
    // the last one.
    std::swap(l, r);
  }
  std::swap(l, r);
  // P[16] and P[17] whiten the output after the 16 rounds.
  r ^= p[Rounds];
  l ^= p[Rounds + 1];
  left = l;
  right = r;
}

void TBlowfish::EncryptBlock(uint32_t& left, uint32_t& right) const { Cipher(left, right, p_.data()); }

void TBlowfish::DecryptBlock(uint32_t& left, uint32_t& right) const { Cipher(left, right, pReverse_.data()); }

void TBlowfish::SetKey(const uint8_t* key, size_t length) {
  // Cleared first, so a failed rekey also disables a context that had a key before.
  initialised_ = false;
  if (key == nullptr || length == 0) return;
  // The tables are reloaded on each call, so rekeying never builds on an earlier key.
  std::memcpy(p_.data(), BlowfishInitialP, sizeof BlowfishInitialP);
  for (int b = 0; b < SBoxes; ++b) std::memcpy(s_[b].data(), BlowfishInitialS[b], sizeof BlowfishInitialS[b]);

  size_t k = 0;
  for (int i = 0; i < PWords; ++i) {
    uint32_t word = 0;
    for (int j = 0; j < 4; ++j) {
      word = (word << 8) | key[k];
      // Key bytes wrap around: the 18 words need 72 bytes, so a 56-byte key supplies bytes 0 to 15
      // a second time.
      k = (k + 1) % length;
    }
    p_[i] ^= word;
  }

  uint32_t l = 0, r = 0;
  // One zero block is encrypted repeatedly, each result replacing the next two table words: 9
  // encryptions for the P-array and 4 * 128 for the S-boxes.
  for (int i = 0; i < PWords; i += 2) {
    EncryptBlock(l, r);
    p_[i] = l;
    p_[i + 1] = r;
  }
  for (int b = 0; b < SBoxes; ++b)
    for (int i = 0; i < SBoxWords; i += 2) {
      EncryptBlock(l, r);
      s_[b][i] = l;
      s_[b][i + 1] = r;
    }
  // Built only after the schedule, because the schedule has rewritten p_.
  for (int i = 0; i < PWords; ++i) pReverse_[i] = p_[PWords - 1 - i];
  initialised_ = true;
}

size_t TBlowfish::Process(const uint8_t* source, size_t length, uint8_t* dest, bool encrypt) const {
  if (!initialised_) {
    // memmove allows source and dest to overlap.
    if (length > 0 && dest != source) std::memmove(dest, source, length);
    return 0;
  }
  // For example, a length of 20 gives 16 bytes in two blocks; the last 4 bytes are copied
  // unchanged.
  const size_t whole = length / BlockSize * BlockSize;
  for (size_t at = 0; at < whole; at += BlockSize) {
    uint32_t l = GetBig32(source + at), r = GetBig32(source + at + 4);
    if (encrypt) EncryptBlock(l, r);
    else DecryptBlock(l, r);
    PutBig32(dest + at, l);
    PutBig32(dest + at + 4, r);
  }
  // When working in place, the tail is already where it belongs.
  if (length > whole && dest != source) std::memmove(dest + whole, source + whole, length - whole);
  return whole;
}

size_t TBlowfish::Decrypt(const uint8_t* source, size_t length, uint8_t* dest) const {
  return Process(source, length, dest, false);
}

size_t TBlowfish::Encrypt(const uint8_t* source, size_t length, uint8_t* dest) const {
  return Process(source, length, dest, true);
}
