/*
 * Checks that a download is the maker's. The digest covers the item's location, one zero byte and
 * the file's contents. IsAuthentic turns the hex key and signature into fixed-size buffers with
 * ParseHex and only then verifies that digest on P-256.
 */
#include "update/Signature.h"

#include <string>

namespace updater {
namespace {

constexpr DWORD kReadPiece = 64 * 1024;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<platform::Sha256Digest> UpdateDigest(std::string_view location, HANDLE file) {
  platform::Sha256 digest;
  // The zero byte keeps the location and the contents apart: "\a" with contents "bc" and "\ab"
  // with contents "c" hash different byte runs.
  const char separator = '\0';
  if (!digest.Add(location.data(), location.size()) || !digest.Add(&separator, 1))
    return std::nullopt;
  LARGE_INTEGER start{};
  // The file is rewound first, so a handle that was already read or written still hashes from its
  // first byte.
  if (!SetFilePointerEx(file, start, nullptr, FILE_BEGIN)) return std::nullopt;
  std::string piece(kReadPiece, '\0');
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, piece.data(), kReadPiece, &got, nullptr)) return std::nullopt;
    // ReadFile reports zero bytes at the end of the file; only `got` bytes are hashed, so a short
    // last piece adds no stale bytes.
    if (got == 0) break;
    if (!digest.Add(piece.data(), got)) return std::nullopt;
  }
  return digest.Finish();
}

bool IsAuthentic(HANDLE file, std::string_view location, std::string_view signatureHex,
                 std::string_view publicKeyHex) {
  platform::P256PublicKey key{};
  platform::P256Signature signature{};
  if (!ParseHex(publicKeyHex, key) || !ParseHex(signatureHex, signature)) return false;
  const auto digest = UpdateDigest(location, file);
  return digest && platform::VerifyP256(key, *digest, signature);
}

std::string HexText(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const uint8_t b : bytes) {
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
  }
  return text;
}

bool ParseHex(std::string_view text, std::span<uint8_t> bytes) {
  // The length is checked first: a 2-byte span needs exactly 4 digits, and any other text, empty
  // included, fails.
  if (text.size() != bytes.size() * 2) return false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const int high = HexDigit(text[2 * i]);
    const int low = HexDigit(text[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    // For example, "aF" gives high 10 and low 15, which makes the byte 0xAF.
    bytes[i] = static_cast<uint8_t>(high << 4 | low);
  }
  return true;
}

}  // namespace updater
