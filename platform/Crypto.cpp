/*
 * Wraps the system's BCrypt calls for SHA-256 hashing and for generating P-256 key pairs, signing
 * with them and checking signatures. Each ECDSA function opens its own algorithm provider and
 * imports or generates a key, and both are released through owned handles when it returns. Keys
 * move in and out as bare byte arrays, which are packed into or unpacked from the system's ECC key
 * blob: its header, then X, Y and, for a private key, d. Sha256 keeps its provider and hash handle
 * in State. One failure marks that State failed, and from then on Add and Finish refuse.
 */
#include "platform/Crypto.h"

#include <windows.h>
// After windows.h, which it needs.
#include <bcrypt.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/Handles.h"

namespace platform {
namespace {

// Bytes in one P-256 coordinate and in the private scalar; the blob header's cbKey holds this
// per-coordinate length, not the blob's total.
constexpr size_t kCoordinateBytes = 32;

// BCryptCloseAlgorithmProvider takes a second flags argument, so it is wrapped into the
// one-argument form that BCryptDestroyKey and BCryptDestroyHash already have.
void CloseAlgorithm(BCRYPT_ALG_HANDLE algorithm) { BCryptCloseAlgorithmProvider(algorithm, 0); }
using OwnedAlgorithm = UniqueHandle<ClosedBy<BCRYPT_ALG_HANDLE, &CloseAlgorithm>>;
using OwnedKey = UniqueHandle<ClosedBy<BCRYPT_KEY_HANDLE, &BCryptDestroyKey>>;
using OwnedHash = UniqueHandle<ClosedBy<BCRYPT_HASH_HANDLE, &BCryptDestroyHash>>;

// Success and informational NTSTATUS codes are non-negative; warnings and errors have the top bit
// set.
bool Succeeded(NTSTATUS status) { return status >= 0; }

OwnedAlgorithm OpenAlgorithm(const wchar_t* name) {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  // An empty handle signals failure, and callers test it with !.
  if (!Succeeded(BCryptOpenAlgorithmProvider(&algorithm, name, nullptr, 0))) return {};
  return OwnedAlgorithm(algorithm);
}

// The key blob of the system's ECC format: its header, X, Y and, for a private key, d.
std::vector<UCHAR> KeyBlob(ULONG magic, const P256PublicKey& point, const P256PrivateKey* secret) {
  // The header is two ULONGs (8 bytes), so a public blob is 8 + 64 = 72 bytes and a private one 8
  // + 64 + 32 = 104.
  BCRYPT_ECCKEY_BLOB header{magic, kCoordinateBytes};
  std::vector<UCHAR> blob(sizeof header + point.size() + (secret ? secret->size() : 0));
  std::memcpy(blob.data(), &header, sizeof header);
  std::memcpy(blob.data() + sizeof header, point.data(), point.size());
  if (secret)
    std::memcpy(blob.data() + sizeof header + point.size(), secret->data(), secret->size());
  return blob;
}

// The key handle is empty when the import fails, for example for a point that is not on the curve.
OwnedKey ImportKey(BCRYPT_ALG_HANDLE algorithm, const wchar_t* type, std::vector<UCHAR> blob) {
  BCRYPT_KEY_HANDLE key = nullptr;
  if (!Succeeded(BCryptImportKeyPair(algorithm, nullptr, type, &key, blob.data(),
                                     static_cast<ULONG>(blob.size()), 0)))
    return {};
  return OwnedKey(key);
}

}  // namespace

struct Sha256::State {
  OwnedAlgorithm algorithm;
  OwnedHash hash;
  bool failed = false;
};

Sha256::Sha256() : state_(std::make_unique<State>()) {
  state_->algorithm = OpenAlgorithm(BCRYPT_SHA256_ALGORITHM);
  BCRYPT_HASH_HANDLE hash = nullptr;
  // Either failure marks the state failed. The hash handle is stored even when it is null, and the
  // failed flag keeps it from ever being used.
  state_->failed = !state_->algorithm || !Succeeded(BCryptCreateHash(state_->algorithm.get(), &hash,
                                                                     nullptr, 0, nullptr, 0, 0));
  state_->hash = OwnedHash(hash);
}

Sha256::~Sha256() = default;

bool Sha256::Add(const void* bytes, size_t size) {
  // BCryptHashData takes a non-const pointer, but it only reads through it.
  auto* at = static_cast<UCHAR*>(const_cast<void*>(bytes));
  while (!state_->failed && size > 0) {
    // Each call takes at most 2^30 bytes so the length fits a ULONG; 3 GiB goes in as three 1 GiB
    // pieces.
    const ULONG piece = static_cast<ULONG>(std::min<size_t>(size, 1u << 30));
    state_->failed = !Succeeded(BCryptHashData(state_->hash.get(), at, piece, 0));
    at += piece;
    size -= piece;
  }
  return !state_->failed;
}

std::optional<Sha256Digest> Sha256::Finish() {
  Sha256Digest digest{};
  if (state_->failed ||
      !Succeeded(BCryptFinishHash(state_->hash.get(), digest.data(), digest.size(), 0)))
    return std::nullopt;
  // A finished BCrypt hash cannot be fed again, so later Add and Finish calls report failure.
  state_->failed = true;  // a finished hash takes nothing more
  return digest;
}

bool VerifyP256(const P256PublicKey& key, const Sha256Digest& digest,
                const P256Signature& signature) {
  const OwnedAlgorithm algorithm = OpenAlgorithm(BCRYPT_ECDSA_P256_ALGORITHM);
  if (!algorithm) return false;
  const OwnedKey publicKey = ImportKey(algorithm.get(), BCRYPT_ECCPUBLIC_BLOB,
                                       KeyBlob(BCRYPT_ECDSA_PUBLIC_P256_MAGIC, key, nullptr));
  if (!publicKey) return false;
  // BCryptVerifySignature takes non-const pointers, so it gets local copies.
  auto hash = digest;
  auto sig = signature;
  // Only STATUS_SUCCESS counts; a signature that does not match comes back as a negative status.
  return BCryptVerifySignature(publicKey.get(), nullptr, hash.data(), hash.size(), sig.data(),
                               sig.size(), 0) == 0;
}

std::optional<P256KeyPair> GenerateP256KeyPair() {
  const OwnedAlgorithm algorithm = OpenAlgorithm(BCRYPT_ECDSA_P256_ALGORITHM);
  BCRYPT_KEY_HANDLE made = nullptr;
  if (!algorithm || !Succeeded(BCryptGenerateKeyPair(algorithm.get(), &made, 256, 0)))
    return std::nullopt;
  const OwnedKey key(made);
  // Room for the header and X, Y and d: 8 + 3 × 32 = 104 bytes.
  std::vector<UCHAR> blob(sizeof(BCRYPT_ECCKEY_BLOB) + 3 * kCoordinateBytes);
  ULONG size = 0;
  // The key must be finalized before it can be exported. An export of any other length than the
  // full private blob is refused.
  if (!Succeeded(BCryptFinalizeKeyPair(key.get(), 0)) ||
      !Succeeded(BCryptExportKey(key.get(), nullptr, BCRYPT_ECCPRIVATE_BLOB, blob.data(),
                                 static_cast<ULONG>(blob.size()), &size, 0)) ||
      size != blob.size())
    return std::nullopt;
  P256KeyPair pair;
  // X and Y fill the public key in that order, and d follows them.
  const UCHAR* at = blob.data() + sizeof(BCRYPT_ECCKEY_BLOB);
  std::memcpy(pair.publicKey.data(), at, pair.publicKey.size());
  std::memcpy(pair.privateKey.data(), at + pair.publicKey.size(), pair.privateKey.size());
  return pair;
}

std::optional<P256Signature> SignP256(const P256KeyPair& key, const Sha256Digest& digest) {
  const OwnedAlgorithm algorithm = OpenAlgorithm(BCRYPT_ECDSA_P256_ALGORITHM);
  if (!algorithm) return std::nullopt;
  const OwnedKey privateKey =
      ImportKey(algorithm.get(), BCRYPT_ECCPRIVATE_BLOB,
                KeyBlob(BCRYPT_ECDSA_PRIVATE_P256_MAGIC, key.publicKey, &key.privateKey));
  if (!privateKey) return std::nullopt;
  auto hash = digest;
  P256Signature signature{};
  ULONG size = 0;
  // The signature is r then s, 64 bytes in all; a shorter output is refused.
  if (!Succeeded(BCryptSignHash(privateKey.get(), nullptr, hash.data(), hash.size(),
                                signature.data(), signature.size(), &size, 0)) ||
      size != signature.size())
    return std::nullopt;
  return signature;
}

}  // namespace platform
