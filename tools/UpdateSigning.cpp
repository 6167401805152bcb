/*
 * Makes P-256 key pairs and signs update files with them. MakeKey writes the public then secret
 * key as one hex line and also returns the public hex alone; SignFile reads that line back through
 * KeyOfText, digests the file with its location and returns the signature in hex, or nothing on
 * any failure.
 */
#include "tools/UpdateSigning.h"

#include <span>

#include "platform/Crypto.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "update/Signature.h"

namespace signing {
namespace {

// The key file holds X, Y and the secret, in hex, on one line.
std::optional<platform::P256KeyPair> KeyOfText(const std::string& text) {
  // Only the first line counts: anything after the first CR or LF is dropped, then surrounding
  // spaces.
  const std::string line = platform::TrimSpaces(text.substr(0, text.find_first_of("\r\n")));
  platform::P256KeyPair key;
  const size_t publicDigits = key.publicKey.size() * 2;
  // The line must be exactly both keys' digits long, public first, or the key is refused.
  if (line.size() != publicDigits + key.privateKey.size() * 2 ||
      !updater::ParseHex(std::string_view(line).substr(0, publicDigits), key.publicKey) ||
      !updater::ParseHex(std::string_view(line).substr(publicDigits), key.privateKey))
    return std::nullopt;
  return key;
}

}  // namespace

std::optional<NewKey> MakeKey() {
  const auto key = platform::GenerateP256KeyPair();
  if (!key) return std::nullopt;
  const std::string publicHex = updater::HexText(key->publicKey);
  return NewKey{publicHex + updater::HexText(key->privateKey) + "\r\n", publicHex};
}

std::optional<std::string> SignFile(const std::string& privateKeyText, const std::string& filePath,
                                    const std::string& location) {
  const auto key = KeyOfText(privateKeyText);
  const platform::OwnedHandle file = platform::OpenFileHeldForReading(filePath);
  if (!key || !file) return std::nullopt;
  // The location enters the digest, so a signature holds only for that file at that location.
  const auto digest = updater::UpdateDigest(location, file.get());
  if (!digest) return std::nullopt;
  const auto signature = platform::SignP256(*key, *digest);
  if (!signature) return std::nullopt;
  return updater::HexText(*signature);
}

}  // namespace signing
