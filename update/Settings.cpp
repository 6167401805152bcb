/*
 * Reads the update program's addresses from the Settings section of settings.cfg in the program
 * folder, puts a built-in host and home page where the file gives none, and builds the update
 * list's address from the host.
 */
#include "update/Settings.h"

#include "platform/ProgramFolder.h"
#include "update/modINI.h"

namespace updater {
namespace {
constexpr char kDefaultUpdateServer[] = "www.sarvinel.com";
constexpr char kDefaultHomePageUrl[] = "http://www.sarvinel.com/";
constexpr char kSection[] = "Settings";
}  // namespace

std::string SettingsFile() { return platform::ProgramFolder() + "\\settings.cfg"; }

Settings LoadSettings() {
  const std::string file = SettingsFile();
  Settings settings{ReadINI(kSection, "UpdateServer", file), ReadINI(kSection, "HomePageUrl", file),
                    ReadINI(kSection, "UpdatePublicKey", file)};
  // An empty reading falls back to the default, but UpdatePublicKey keeps whatever was read, even
  // when it is empty.
  if (settings.UpdateServer.empty()) settings.UpdateServer = kDefaultUpdateServer;
  if (settings.HomePageUrl.empty()) settings.HomePageUrl = kDefaultHomePageUrl;
  return settings;
}

std::string UpdateListUrl(const Settings& settings) {
  return "http://" + settings.UpdateServer + "/Updates/updatesarvinel.txt";
}

}  // namespace updater
