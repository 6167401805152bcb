/*
 * Reads and stores settings under the program's name and a fixed section. Flags are stored as the
 * yes and no texts, so any other stored text reads as false. A failed store is reported and
 * nothing is raised.
 */
#include "main/windows/AppSettings.h"

#include <cmath>

#include "platform/CaughtExceptions.h"
#include "platform/Numbers.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"

namespace sarvinel {

std::string ReadAppSetting(const std::string& key, const std::string& defaultValue) {
  return platform::GetSetting(platform::ProgramName(), kSettingsSection, key, defaultValue);
}

bool ReadAppFlag(const std::string& key, bool defaultValue) {
  return ReadAppSetting(key, defaultValue ? kYes : kNo) == kYes;
}

void SaveAppSetting(const std::string& key, const std::string& value) {
  if (!platform::SaveSetting(platform::ProgramName(), kSettingsSection, key, value))
    platform::ReportFailure("storing a setting");
}

void SaveAppFlag(const std::string& key, bool value) { SaveAppSetting(key, value ? kYes : kNo); }

bool ExitWithdrawsTerms(double secondsSinceMidnight) {
  constexpr double kEveryNthSecond = 32;
  // The time is rounded half-even first: 64.4 rounds to 64, which is 0 mod 32 and so true; 65 is
  // false; 32.5 rounds to 32, true.
  return std::fmod(platform::RoundHalfEven(secondsSinceMidnight), kEveryNthSecond) == 0;
}

}  // namespace sarvinel
