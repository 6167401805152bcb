// The system's SHA-256 and ECDSA P-256, as the update program's signatures use them.
#include <gtest/gtest.h>

#include <string>

#include "platform/Crypto.h"

namespace {

// Adding "abc" in one piece must give the standard's digest, and adding it in pieces, an empty one
// among them, must give the same digest.
TEST(Sha256, DigestOfPiecesIsTheDigestOfTheWhole) {
  platform::Sha256 whole;
  ASSERT_TRUE(whole.Add("abc", 3));
  const auto digest = whole.Finish();
  ASSERT_TRUE(digest);
  // The standard's own example.
  const platform::Sha256Digest abc = {0xba, 0x78, 0x16, 0xbf, 0x8f, 0x01, 0xcf, 0xea,
                                      0x41, 0x41, 0x40, 0xde, 0x5d, 0xae, 0x22, 0x23,
                                      0xb0, 0x03, 0x61, 0xa3, 0x96, 0x17, 0x7a, 0x9c,
                                      0xb4, 0x10, 0xff, 0x61, 0xf2, 0x00, 0x15, 0xad};
  EXPECT_EQ(*digest, abc);

  platform::Sha256 pieces;
  ASSERT_TRUE(pieces.Add("a", 1));
  ASSERT_TRUE(pieces.Add("", 0));
  ASSERT_TRUE(pieces.Add("bc", 2));
  EXPECT_EQ(pieces.Finish(), digest);
  // Finish works once, and a second call returns an empty result.
  EXPECT_FALSE(pieces.Finish());  // a finished digest gives nothing more
}

TEST(P256, ASignatureVerifiesOnlyForItsKeyAndDigest) {
  const auto key = platform::GenerateP256KeyPair();
  const auto other = platform::GenerateP256KeyPair();
  ASSERT_TRUE(key && other);
  EXPECT_NE(key->publicKey, other->publicKey);
  platform::Sha256Digest digest{};
  // Any fixed digest serves; only its single set byte matters, so that changing the last byte
  // below gives a different digest.
  digest[0] = 1;
  const auto signature = platform::SignP256(*key, digest);
  ASSERT_TRUE(signature);

  EXPECT_TRUE(platform::VerifyP256(key->publicKey, digest, *signature));
  // Each of these checks changes exactly one input: the key, one bit of the digest, one bit of the
  // signature, or a key made of repeated bytes. Each must fail to verify.
  EXPECT_FALSE(platform::VerifyP256(other->publicKey, digest, *signature));
  platform::Sha256Digest changed = digest;
  changed[31] ^= 1;
  EXPECT_FALSE(platform::VerifyP256(key->publicKey, changed, *signature));
  platform::P256Signature flipped = *signature;
  flipped[40] ^= 0x80;
  EXPECT_FALSE(platform::VerifyP256(key->publicKey, digest, flipped));
  platform::P256PublicKey offTheCurve{};
  offTheCurve.fill(0x11);
  EXPECT_FALSE(platform::VerifyP256(offTheCurve, digest, *signature));
}

}  // namespace
