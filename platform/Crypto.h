#pragma once
// SHA-256 and ECDSA on the curve P-256, from the system's cryptography (BCrypt).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

using Sha256Digest = std::array<uint8_t, 32>;
// A public key: the point's X then Y, 32 bytes each, big-endian.
using P256PublicKey = std::array<uint8_t, 64>;
// The secret scalar, 32 bytes big-endian.
using P256PrivateKey = std::array<uint8_t, 32>;
// A signature: r then s, 32 bytes each, big-endian.
using P256Signature = std::array<uint8_t, 64>;

// A SHA-256 digest fed in pieces.
class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  // False once anything failed; the digest is then nothing.
  bool Add(const void* bytes, size_t size);
  std::optional<Sha256Digest> Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Whether `signature` is the key's signature of `digest`. False also for a key that is no
// point of the curve.
bool VerifyP256(const P256PublicKey& key, const Sha256Digest& digest,
                const P256Signature& signature);

struct P256KeyPair {
  P256PublicKey publicKey{};
  P256PrivateKey privateKey{};
};

// A new key pair from the system's random source.
std::optional<P256KeyPair> GenerateP256KeyPair();
std::optional<P256Signature> SignP256(const P256KeyPair& key, const Sha256Digest& digest);

}  // namespace platform
