#pragma once
// The maker's side of the update signatures: a key pair, and the signature of a file for the
// Location it is to replace, as the update list carries it. Used by tools/sign_update and by
// the tests, which make a key pair of their own.
#include <optional>
#include <string>

namespace signing {

struct NewKey {
  std::string privateKeyText;  // what the private key file holds; it never leaves the maker
  std::string publicKeyHex;    // the setting UpdatePublicKey of the update program
};

std::optional<NewKey> MakeKey();

// The signature of the file at `filePath` for `location`, in hex as the list's section
// UpdateSIGNATURE holds it; nothing when the key text is no key or the file cannot be read.
std::optional<std::string> SignFile(const std::string& privateKeyText, const std::string& filePath,
                                    const std::string& location);

}  // namespace signing
