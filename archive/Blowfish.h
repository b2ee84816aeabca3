#pragma once
// Blowfish, the block cipher that hides the index of an encrypted archive.
//
// Standard Blowfish: 16 rounds, the standard initial tables (the hexadecimal digits of pi), blocks of
// 8 bytes whose two 32-bit halves are read big-endian (first byte most significant), ECB mode.

#include <array>
#include <cstddef>
#include <cstdint>

class TBlowfish {
public:
  static constexpr size_t BlockSize = 8;
  static constexpr int Rounds = 16;
  static constexpr int PWords = Rounds + 2;  // 18
  static constexpr int SBoxes = 4;
  static constexpr int SBoxWords = 256;

  // Starts uninitialised: Decrypt and Encrypt copy their input unchanged.
  TBlowfish() = default;

  // Loads the standard tables and runs the key schedule; the key bytes are taken cyclically. A null
  // key or a length of 0 leaves the context uninitialised.
  void SetKey(const uint8_t* key, size_t length);
  bool Initialised() const { return initialised_; }

  // Every whole 8-byte block of source is processed into dest (which may be source itself); the
  // remaining 1..7 bytes are copied unchanged. Returns the number of bytes enciphered or deciphered
  // (0 when the context is uninitialised: everything is copied).
  size_t Decrypt(const uint8_t* source, size_t length, uint8_t* dest) const;
  size_t Encrypt(const uint8_t* source, size_t length, uint8_t* dest) const;

  // One block as two halves.
  void EncryptBlock(uint32_t& left, uint32_t& right) const;
  void DecryptBlock(uint32_t& left, uint32_t& right) const;

private:
  uint32_t F(uint32_t x) const;
  void Cipher(uint32_t& left, uint32_t& right, const uint32_t* p) const;
  size_t Process(const uint8_t* source, size_t length, uint8_t* dest, bool encrypt) const;

  bool initialised_ = false;
  std::array<uint32_t, PWords> p_{};         // encryption P-array
  std::array<uint32_t, PWords> pReverse_{};  // decryption P-array: the same words reversed
  std::array<std::array<uint32_t, SBoxWords>, SBoxes> s_{};
};

// The standard initial tables: the P-array, then the four S-boxes.
extern const uint32_t BlowfishInitialP[TBlowfish::PWords];
extern const uint32_t BlowfishInitialS[TBlowfish::SBoxes][TBlowfish::SBoxWords];

