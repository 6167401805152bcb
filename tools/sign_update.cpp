// Signs the files of an update list for the update program, which installs a file only when
// its signature for the item's Location verifies with the public key in its settings.
//
//   sign_update keygen <private key file>
//       makes a key pair, writes the private key to the file (which must not exist yet) and
//       prints the line for the [Settings] section of the program's "settings.cfg".
//   sign_update sign <private key file> <item number> <Location> <file>
//       prints the item's line for the [UpdateSIGNATURE] section of the update list; Location
//       exactly as the list writes it (for example \Sarvinel.exe). A Location that the update
//       program would not offer (one that leaves the program folder, say) is refused.
//
// Keep the private key file away from the web server and out of any repository.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/Files.h"
#include "tools/UpdateSigning.h"
#include "update/UpdateList.h"
#include "update/UpdateLocation.h"

namespace {

int Usage() {
  std::fputs(
      "usage: sign_update keygen <private key file>\n"
      "       sign_update sign <private key file> <item number> <Location> <file>\n",
      stderr);
  return 2;
}

int Keygen(const std::string& keyFile) {
  if (platform::PathExists(keyFile)) {
    std::fprintf(stderr, "%s exists already; no key is ever written over\n", keyFile.c_str());
    return 1;
  }
  const auto key = signing::MakeKey();
  if (!key) {
    std::fputs("the system made no key\n", stderr);
    return 1;
  }
  const platform::OwnedHandle file = platform::OpenFileForWriting(keyFile);
  DWORD written = 0;
  if (!file ||
      !WriteFile(file.get(), key->privateKeyText.data(),
                 static_cast<DWORD>(key->privateKeyText.size()), &written, nullptr) ||
      written != key->privateKeyText.size()) {
    std::fprintf(stderr, "cannot write %s\n", keyFile.c_str());
    return 1;
  }
  std::printf("UpdatePublicKey=%s\n", key->publicKeyHex.c_str());
  return 0;
}

int Sign(const std::string& keyFile, const std::string& item, const std::string& location,
         const std::string& path) {
  const int number = std::atoi(item.c_str());
  if (number < 1 || number > updater::kMostItems || std::to_string(number) != item) return Usage();
  // Signed, such an item would still never be offered.
  if (!updater::LocationStaysInside(location)) {
    std::fprintf(stderr,
                 "the update program never offers an item at %s: a Location begins with \\ and "
                 "names a file inside the program folder\n",
                 location.c_str());
    return 1;
  }
  const auto keyText = platform::ReadWholeFile(keyFile, 4096);
  if (!keyText) {
    std::fprintf(stderr, "cannot read %s\n", keyFile.c_str());
    return 1;
  }
  const auto signature = signing::SignFile(*keyText, path, location);
  if (!signature) {
    std::fprintf(stderr, "cannot sign %s with the key of %s\n", path.c_str(), keyFile.c_str());
    return 1;
  }
  std::printf("%s=%s\n", updater::ItemKey(number).c_str(), signature->c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "keygen" && argc == 3) return Keygen(argv[2]);
  if (command == "sign" && argc == 6) return Sign(argv[2], argv[3], argv[4], argv[5]);
  return Usage();
}
