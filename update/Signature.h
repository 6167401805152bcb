#pragma once
// The authenticity of a downloaded update file. The maker signs, with ECDSA on the curve P-256,
// the SHA-256 of the item's Location as the list writes it, one zero byte, then the file's
// bytes: a signed file therefore installs only at the place it was signed for. The list carries
// the signature (r then s) in hex under the item's key in its section UpdateSIGNATURE
// (kSignatureSection); the program knows the maker's public key (X then Y) in hex from its
// settings.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/Crypto.h"

namespace updater {

// The digest that an item's signature signs; `file` is read from its start to its end.
std::optional<platform::Sha256Digest> UpdateDigest(std::string_view location, HANDLE file);

// Whether the file is the one the maker signed for `location`. False for a signature or key
// that is missing, not hex or of the wrong length.
bool IsAuthentic(HANDLE file, std::string_view location, std::string_view signatureHex,
                 std::string_view publicKeyHex);

// Hex text of bytes, two digits each, upper case.
std::string HexText(std::span<const uint8_t> bytes);
// Fills `bytes` from hex text of exactly twice their number of digits (either case); false
// for any other text.
bool ParseHex(std::string_view text, std::span<uint8_t> bytes);

}  // namespace updater
