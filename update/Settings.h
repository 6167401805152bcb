#pragma once
// The update program's addresses: built-in defaults that the section [Settings] of
// "settings.cfg" in the program folder can override.
#include <string>

namespace updater {

struct Settings {
  std::string UpdateServer;  // host, optionally with ":port"
  std::string HomePageUrl;
  // The maker's public key that every installed file must be signed with (hex); no file is
  // installed without it, and there is no built-in one.
  std::string UpdatePublicKey;
};

Settings LoadSettings();

// Where the update list is fetched from.
std::string UpdateListUrl(const Settings& settings);

// "settings.cfg" in the program folder.
std::string SettingsFile();

}  // namespace updater
