#include "main/windows/AppSettings.h"

#include "platform/ProgramFolder.h"
#include "platform/Settings.h"

namespace sarvinel {

std::string ReadAppSetting(const std::string& key, const std::string& defaultValue) {
  return platform::GetSetting(platform::ProgramName(), kSettingsSection, key, defaultValue);
}

bool ReadAppFlag(const std::string& key, bool defaultValue) {
  return ReadAppSetting(key, defaultValue ? kYes : kNo) == kYes;
}

}  // namespace sarvinel
