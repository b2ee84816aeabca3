/*
 * Checks the Blowfish context against fixed key, plaintext and ciphertext triples: each must
 * encrypt to the given block and decrypt back. Encrypt and Decrypt return the count of bytes
 * handled in whole 8-byte blocks and copy any shorter tail unchanged, also when input and output
 * are the same buffer. A context that was never keyed, or was rekeyed with a null pointer or a
 * zero length, reports not initialised, copies every byte and returns 0. The first and last words
 * of the initial P-array and S-boxes are pinned too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MixTestUtil.h"
#include "archive/Blowfish.h"

using mixtest::Hex;

namespace {

// Published Blowfish test vectors (key, plaintext, ciphertext), the block halves big-endian.
struct TVector {
  const char* key;
  const char* plain;
  const char* cipher;
};

// Every plaintext and ciphertext is one 8-byte block; the last row's key is 24 bytes long, so keys
// longer than one block are covered as well.
const std::vector<TVector> Vectors = {
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    {"1111111111111111", "0123456789ABCDEF", "7D0CC630AFDA1EC7"},
    {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
    {"F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677", "FEDCBA9876543210", "05044B62FA52D080"},
};

TEST(Blowfish, PublishedVectorsEncryptAndDecrypt) {
  for (const TVector& v : Vectors) {
    SCOPED_TRACE(std::string("key ") + v.key + " plain " + v.plain);
    // Hex turns the text into bytes, ignoring spaces, as the 13-byte buffer below relies on.
    const std::vector<uint8_t> key = Hex(v.key), plain = Hex(v.plain), cipher = Hex(v.cipher);
    TBlowfish bf;
    bf.SetKey(key.data(), key.size());
    // The same 8-byte buffer serves both directions; Decrypt overwrites all of it, so the second
    // comparison does not depend on the first.
    std::vector<uint8_t> out(8);
    // One block in gives 8 bytes handled.
    EXPECT_EQ(bf.Encrypt(plain.data(), plain.size(), out.data()), 8u);
    EXPECT_EQ(out, cipher);
    EXPECT_EQ(bf.Decrypt(cipher.data(), cipher.size(), out.data()), 8u);
    EXPECT_EQ(out, plain);
  }
}

TEST(Blowfish, TailBytesAreCopiedAndInPlaceWorks) {
  const std::vector<uint8_t> key = Hex("0000000000000000");
  TBlowfish bf;
  bf.SetKey(key.data(), key.size());
  // 13 bytes: one block deciphered, five copied.
  std::vector<uint8_t> data = Hex("4EF997456198DD78 0102030405");
  // Input and output are one buffer: 13 = 8 + 5, so one block is deciphered in place and the 5
  // tail bytes stay as they were.
  EXPECT_EQ(bf.Decrypt(data.data(), data.size(), data.data()), 8u);
  EXPECT_EQ(data, Hex("0000000000000000 0102030405"));
  // Into a separate buffer the tail is copied too.
  std::vector<uint8_t> out(13, 0xEE);
  EXPECT_EQ(bf.Encrypt(data.data(), data.size(), out.data()), 8u);
  EXPECT_EQ(out, Hex("4EF997456198DD78 0102030405"));
  // Fewer than 8 bytes: nothing to decipher.
  std::vector<uint8_t> shortData = Hex("AABBCC"), shortOut(3);
  // 3 bytes hold no whole block, so the return is 0 and the output still equals the input.
  EXPECT_EQ(bf.Decrypt(shortData.data(), 3, shortOut.data()), 0u);
  EXPECT_EQ(shortOut, shortData);
}

TEST(Blowfish, WithoutAKeyEverythingIsCopied) {
  const std::vector<uint8_t> data = Hex("4EF997456198DD78AA");
  const uint8_t key[] = {1, 2, 3};
  struct TRow {
    const char* what;
    const uint8_t* key;
    size_t length;
  };
  // Length 99 marks the row where SetKey is never called; in the other rows a working key is set
  // first and then replaced by a null pointer or a zero length.
  for (const TRow& row : {TRow{"never keyed", nullptr, 99}, TRow{"null key", nullptr, 3}, TRow{"length 0", key, 0}}) {
    SCOPED_TRACE(row.what);
    TBlowfish bf;
    if (row.length != 99) {
      bf.SetKey(key, 3);  // a keyed context loses its key
      bf.SetKey(row.key, row.length);
    }
    EXPECT_FALSE(bf.Initialised());
    std::vector<uint8_t> out(data.size());
    // 9 bytes hold a full block, yet without a key the return is 0 and all 9 bytes are copied.
    EXPECT_EQ(bf.Decrypt(data.data(), data.size(), out.data()), 0u);
    EXPECT_EQ(out, data);
  }
}

TEST(Blowfish, InitialTablesAreTheDigitsOfPi) {
  // First and last words of the P-array and of each S-box.
  EXPECT_EQ(BlowfishInitialP[0], 0x243F6A88u);
  // Index 17 is the last P-array word and [3][255] the last word of the fourth S-box.
  EXPECT_EQ(BlowfishInitialP[17], 0x8979FB1Bu);
  EXPECT_EQ(BlowfishInitialS[0][0], 0xD1310BA6u);
  EXPECT_EQ(BlowfishInitialS[3][255], 0x3AC372E6u);
}

}  // namespace
