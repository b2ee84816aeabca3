/*
 * Checks TBigNum's modular arithmetic and conversions against fixed expected values. Hexadecimal
 * operands go in through FromHex and results come back out through ToHex, so each comparison also
 * depends on ToHex writing lower-case digits without leading zeros, and zero as "0". ModExp is
 * checked on ordinary rows and on rows with an operand out of range. MulMod and Mod are checked at
 * the full 2048-bit width. The last test pins byte order, bit length and the limits FromHex
 * accepts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/BigNum.h"

namespace {

// A malformed string records a failure naming it but still returns n, so the calling test goes on
// with whatever n holds.
TBigNum FromHex(const std::string& hex) {
  TBigNum n;
  EXPECT_TRUE(TBigNum::FromHex(hex, n)) << hex;
  return n;
}

// Expected values were computed independently with Python's pow(base, exponent, modulus).
struct TModExpRow {
  const char* what;
  const char* base;
  const char* exponent;
  const char* modulus;
  const char* result;
};

// The rows move from single-word and two-word moduli up to 1024 and 2048 bits. As their labels
// give, they also cover an even modulus and top words of 1 and of all ones.
const std::vector<TModExpRow> ModExpRows = {
    {"small textbook case", "4", "d", "1f1", "1bd"},
    {"two-word modulus", "3", "75bcd15", "1fffffffffffffff", "bd5290c29ed8e18"},
    {"archive modulus, public exponent", "76895e9c7e1c53497a28bc3784fc64fe1c96209866039c9e0e5f6954939c2d25ac3efe348a2bd73", "10001", "51bcda086d39fce4565160d651713fa2e8aa54fa6682b04aabdd0e6af8b0c1e6d1fb4f3daa437f15", "4f1dd376c6c1765ec9bd6f9ba849594d2d1775b2173f8c349984713bc7bcbf35a293a6a4cb92449f"},
    {"archive modulus, private exponent", "51235535999482f36696ae5821655d054635f01ea408b5dbfcf84c97ec3466e1215abadf4d8ce9", "a5637bc99139c47c422c67c54105e5bdbd0aeae4ab4d4334358274e1bdf5706a1fbf4e682893081", "51bcda086d39fce4565160d651713fa2e8aa54fa6682b04aabdd0e6af8b0c1e6d1fb4f3daa437f15", "40fc33e148c2567cc2a156207475a4ba1735d98092e6a2796dd72fc1d5f6935b0459c9cdbff7c9d2"},
    {"1024-bit odd modulus", "218dc7cacedf42128011b15bb287af461979751238efe37fe42576914c39d328bef8359d756f436cac34edf314887fbd7f799947864037a960fe557e2c8f7a7d204a5ce53821fee90f7ccaeeca86ee00e1d66190689b06273358366916b17bc3630ddf942b858e8ee03d7bad41ec91f6b3a8a77ff1cdb9ea0572a623a", "69721823d1e01bf96885cb2d11e7d6fd8e81071ac3319a5691ecfff75dc1a8840521bff0b21a464d156576a6f509353fdd538efcd7015c3e886925589c4d37d22ec335932760c78f1f136ebca124491cdc63bbc6cd6a1b714b3d604e7b1eb14bbc9e601e23c96a8662fa80316180006515539ac10e57fed7e89f13ad7db6825", "920eb98b6a932834b8f17f6fcc645d6a9585abacd2c6cf368da3ee0802e59cbf218de9ad1167682a9e4d9c18c6190bc5459eb5850938f22583fde904e992106459e59aba35c8648ac5dd41ffe0134d56e7a147c8b1c7336fbe90f13f1a499a48e0cf772d0e859d95fefbd1430246326d0cd897d71d68917c97b3a154c85bb097", "23681a0af2cb0622f0a3e9e941fb57d799c27d5e94c128dd17fa9e6f9d2db79d144021392615810250874396b9cf439ce91006a604d4e9c9d9aa0e6899704a8b835ca65170d78ad066a367a8191eb5b28bc0f3d3529e79cdeb70613055a30dc0b0de545fd3e6671751613cdd1c87dae2ef673af026300acd47b885f81401fea6"},
    {"2048-bit even modulus", "9de30a5553ba0e0e6ba8678e23d103aa54cc50e22014de042ba4a2dbd4c033bdbfa7c657524f881ec8408cfc5a44bbba58b0463c31447e6f5d8674bcdad8a5ba91bb3fde37e0b2c8fbcb72af5fe5135d60c908e31efb081806710f6b135a88e6e0767af8ba99b91fc1852bcdf269a7be41716c6dcb772fef74e52cda534ec3e6f1c52b4cd45622bb42c5d7027d1865b1d12c4572aeaaa7bce6961bea7e937e6fb9334199d3352c9a707b11d95aaf60eb10b3cc190ef6caa29dae583a9a043c22631e5db8ce1320b8de019a2da542e4cfcd546416631b5481708e013c2c397c6b7c3a8ead38c4c18c23d0a2c381f38fdf9b891a1fc7a49acf3674dbca5150de", "3602bf67805077d8ea9c0394ede37279eed5e6bea1eaa584cc8cec1828fc6a8318258f9ee9bc225f6f1f156b534f1368162ded8d3b84d05d20269b835556cd68a22959b9ca2e89b18fc11dbdfd6ae5ee437603ae5ecbff612b6f27a91c0eecb11f6e954362505a129a1f02477eff1e6b12fd775cedd8b72915b7bc9233ae521ef1cbbfa3f24c5b46c92aab43ed2724559552cf1741e579aaa9115b4e5d8c0b62b2ee88deb42ff675476f946333ff14d6ba0db10edc8abea2e949c3305f95ec4eeae78f4d1fe71b479e51ac1f6ebe4bee81c6de9580860c1385adbc8a500a7e380b22b08404be792c3437adbe5c430eb57f45aad14a1a1b7b341b7065277e0ad8", "a26e741a6036c695f17a52489d916044b1d327ac008eac08818b5b5c177d3f95d3ceb32be92e78f99493d7cd6e0920e3736e1730b195dedf1ac96e0eb3b0752fa1f5786c1249ad55b35bd727fe1064ba9c7393721998bf1756813c0232228ef92fa429b22575397914160270499ef8d7144cc84917a7c2e7ab449ed73b30a7707602fb19f9228867ba2c01432f6beff1d53a69ed7407d270f7c16f42896466fbf50156a11b5bc54816b6fc59e4420b84132d17e05a8f876cc3b19dae7e94b9775e3a4d42ef6112eabd0235a279ae8d269e82407e43a2b60cc9e194c099a319e65d289578e015d107aa2caf8b9f3063989098917785a343e062d56e2db371ee2e", "5da33dac5a5d2088b02a69114b4de56c1d7d34b8a0d38e0e6eac93b7a77f05165c29fe40cf5e25d2ab22f748db2ffa61e1e50e2cfcb3fc1992cb3a45b8a79f068ae1c30f8eabcbd9d004ac8ec1aef022f0e917366edb66733faee6f960be183c30e54e24777d61fd15e5161ad0d66e7d684b0f03a67b977b9e3bd8a66c1096f5d4a7054a4ed1fb9ab265ff73849dbcefc55c10070a21e915886c4eaa04d1e27bbbd2afb8df3dda83e9c6c76bc6b79cc3b3289197163adae59399e6ca8f409dfd9f390faff5c7d546ede5eeb74e4a4b89ee483ea5838d76c82abee295af437f1aaea1c1ec2a45498f9444f1d6d0950a70ea23b3a4a6b15400dd88fc3461e819d2"},
    {"top word 1 (largest normalisation shift)", "623730a6a3ec3afb1b5f66f23af83cf06f0fa4e6127574427b92480381c704c9995297df8535b4da0e2e2ef626c535c0161e51d8243e460643be825633284ea268f949b1116fa64ece2d10baab818adf8f2eed1efb2088587f5815f497063b552f4ea0f32617334d4d65d88638d1a4e81a8589d71dda7d8de892b05a914c977cdac12747efb580fffc5d783002545ca4ed3f0266820682d5f70fffb2b598eadc5e2286420a53feb4a1f916a4777fd25dfbff754ddf70077b3090c165b34cae11d1b3cb404062e8f3", "cff3d0d8c10df7d26e42722d85bb4a4356fc721bc9cbbe89cf3c1e8b6096016bb295c6342b33f10db547fbbad57aca81e4070e084aaf1e288902becf29e352c9276b9886f86b0d38dbe3e0741d0c9832497ccfa3a21c4e080c60f013eea22b966fc1084557b58022e52b53ae9b9216ae4fca67e72c02f65601cc7f9b9f30626ae003a7b4bf281ae22ba51828e74ed1a8f105ed840a47002753d638892295ee7d94f69f686768ea97250e1f9861bf2618b15f500dc0dc873617aa8d238faece96b073c00e3f2e4492", "10000000000000000000000000ab732bc1af483a02042608b13d1f2f0fbe1f62a17c28732133eda19c556045f83469fae49ab324622522d279a9b6de23e1ff400141cd7e02d3d7a29481e09e3d21ac598a28f00da5902b12ff937790a146189dc713133ed0246a6546575d8d73eb0e5887c8f55e1277d44e00167ce270b39434c80664b91b93e51d97afd03e5372f667b5bae99136836e795cc449dac4651bb7d1774b08876011c2119d7795530af2f7dcc6fa09b8a3fcb547817635ef0eb1068dac61d8502bc150f", "7e6b7542659d9a55c841a94b90b3a5e78fcb05aad835af514b0cea4f81dba46776ffb82b8a467c89433e3b0977d537f9ae4a5e11c061714992bf49596fbfaf83d8b94275bb0ee1322ea91428a82c72c82c72ba364ea809a29708994215794cb5c2a422bd5867bc876ee65ef24c202924736914927076b52a19f111fab4ce474947e9750e043a69de793d0ca75ff108d727865b63356c9df996a5777f4be4115c59cf30e02fa5c32d3857e9d5139095344a6c8e1e541dd2bd131c421bf8c9cf1ee9358b7334aef7d"},
    {"top word all ones, base and exponent just below the modulus", "ffffffffffffffff1b9408eb19df98ea8b77904cab0278a440ef973a2ceac819afaa800b0b236ddcd670d6798530d6cc7ce51eacb97347a3ccc68f1cfa02a821", "ffffffffffffffff1b9408eb19df98ea8b77904cab0278a440ef973a2ceac819afaa800b0b236ddcd670d6798530d6cc7ce51eacb97347a3ccc68f1cfa02a820", "ffffffffffffffff1b9408eb19df98ea8b77904cab0278a440ef973a2ceac819afaa800b0b236ddcd670d6798530d6cc7ce51eacb97347a3ccc68f1cfa02a823", "fb0daa0cab1a21c5db88d063ccae6c47fe35d1906056515cfe549ac77fc1fb2604c3a13818718e97b84da5915142a6e1cd4e8265b6f85bfa553732cc7a82d78e"},
};

TEST(BigNum, ModExpMatchesIndependentResults) {
  for (const TModExpRow& row : ModExpRows) {
    // All rows share one assertion, so the trace names the row that failed.
    SCOPED_TRACE(row.what);
    // Each operand is parsed separately, and a bad string is also reported by the helper.
    const TBigNum result = TBigNum::ModExp(FromHex(row.base), FromHex(row.exponent), FromHex(row.modulus));
    EXPECT_EQ(result.ToHex(), row.result);
  }
}

// The format decodes these cases to 1 on purpose; a "mathematically right" answer would break the
// key block of a damaged archive differently from the game.
TEST(BigNum, ModExpGivesOneForOutOfRangeOperands) {
  // There is no expected-result field: the expectation is derived from the label at the comparison
  // below.
  struct TRow {
    const char* what;
    const char* base;
    const char* exponent;
    const char* modulus;
  };
  // Each row breaks one precondition, mostly with 0x1f1 (497) as the modulus: a zero exponent or
  // modulus, or a base or exponent at or above the modulus. The last row keeps base 0 within
  // range, so its result is a true 0^3.
  const std::vector<TRow> rows = {
      {"exponent 0", "5", "0", "1f1"},
      {"modulus 0", "5", "3", "0"},
      {"base equal to the modulus", "1f1", "3", "1f1"},
      {"base above the modulus", "1f2", "3", "1f1"},
      {"exponent equal to the modulus", "5", "1f1", "1f1"},
      {"exponent above the modulus", "5", "ffff", "1f1"},
      {"base 0 below the modulus is no exception (0^3)", "0", "3", "1f1"},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.what);
    const TBigNum r = TBigNum::ModExp(FromHex(row.base), FromHex(row.exponent), FromHex(row.modulus));
    // rfind at position 0 is a prefix test. Only the label beginning "base 0" expects 0; "base
    // equal" and "base above" do not match. Renaming a row therefore changes what it expects.
    EXPECT_EQ(r.ToHex(), std::string(row.what).rfind("base 0", 0) == 0 ? "0" : "1");
  }
}

// Squaring 2^2048 - 1 gives a product wider than 2048 bits, so the expected 4 depends on MulMod
// reducing the whole product.
TEST(BigNum, MulModAndModAreExactAtFullWidth) {
  // (2^2048 - 1)^2 mod (2^2048 - 3) = 2^2 = 4, since 2^2048 - 1 = 2 (mod 2^2048 - 3).
  TBigNum all;
  // Every word set gives 2^2048 - 1, the largest value FromHex accepts further down.
  all.W.fill(0xFFFFFFFFu);
  TBigNum m = all;
  // Lowering the least word by 2 gives m = 2^2048 - 3, so all exceeds m by exactly 2, and that
  // difference is the remainder.
  m.W[0] = 0xFFFFFFFDu;
  EXPECT_EQ(TBigNum::MulMod(all, all, m).ToHex(), "4");
  EXPECT_EQ(TBigNum::Mod(all, m).ToHex(), "2");
  // Single-word modulus takes the short division path.
  // 2^2048 = 2^(3*682+2) = 4 (mod 7), so 2^2048 - 1 = 3 and its square 9 = 2.
  EXPECT_EQ(TBigNum::MulMod(all, all, TBigNum(7)).ToHex(), "2");
}

TEST(BigNum, BytesAndHexConvertLeastSignificantFirst) {
  const uint8_t bytes[] = {0x15, 0x7f, 0x43, 0xaa, 0x3d};
  // Byte 0 is the least significant: 15 7f 43 aa 3d reads as 0x3daa437f15.
  const TBigNum n = TBigNum::FromBytesLE(bytes, sizeof bytes);
  EXPECT_EQ(n.ToHex(), "3daa437f15");
  // The top byte 0x3d is 111101 in binary, six bits above the lower 32, which makes 38.
  EXPECT_EQ(n.BitLength(), 38);
  // The buffer is filled with 9s so the test sees ToBytesLE overwrite the two bytes past the value
  // with zeros.
  uint8_t back[7] = {9, 9, 9, 9, 9, 9, 9};
  n.ToBytesLE(back, sizeof back);
  EXPECT_EQ(std::vector<uint8_t>(back, back + 7), (std::vector<uint8_t>{0x15, 0x7f, 0x43, 0xaa, 0x3d, 0, 0}));

  TBigNum bad;
  // Rejected: a non-hex digit, an empty string, and 513 digits whose value 2^2048 needs one bit
  // more than the width.
  EXPECT_FALSE(TBigNum::FromHex("12g4", bad));
  EXPECT_FALSE(TBigNum::FromHex("", bad));
  EXPECT_FALSE(TBigNum::FromHex("1" + std::string(512, '0'), bad)) << "2^2048 does not fit";
  // Leading zeros push the digit count past 512 but not the value, which is 2^2048 - 1 with bit
  // length 2048.
  EXPECT_TRUE(TBigNum::FromHex("000" + std::string(512, 'f'), bad)) << "leading zeros beyond the width are fine";
  EXPECT_EQ(bad.BitLength(), 2048);
  // A default TBigNum is zero and prints as the single digit 0.
  EXPECT_EQ(TBigNum().ToHex(), "0");
  EXPECT_TRUE(TBigNum().IsZero());
}

}  // namespace
