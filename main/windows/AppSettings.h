#pragma once
// The main program's per-user settings: text values under the program's executable name and the
// section "Tesvora"; a truth value is stored as "Da" or "Ne".
#include <string>

namespace sarvinel {

inline constexpr char kSettingsSection[] = "Tesvora";
// The terms of use were accepted.
inline constexpr char kRulesSetting[] = "Pravila";
// The window was in the notification area when the program ended.
inline constexpr char kInTraySetting[] = "Radi u Tray";
// Tray balloons are on.
inline constexpr char kBalloonsSetting[] = "Popup Baloni";
// The text of the station box when the program ended.
inline constexpr char kLastStationSetting[] = "Zadnja stanica";
inline constexpr char kYes[] = "Da";
inline constexpr char kNo[] = "Ne";

// The stored text of `key`, or `defaultValue` when none is stored or the store cannot be read.
std::string ReadAppSetting(const std::string& key, const std::string& defaultValue);

// A setting reads true only as exactly "Da"; any other text, "da" included, is false.
bool ReadAppFlag(const std::string& key, bool defaultValue);

// Stores the text. A store that refuses it is not told to the user; it is reported as a failure
// (ReportFailure).
void SaveAppSetting(const std::string& key, const std::string& value);
void SaveAppFlag(const std::string& key, bool value);

// Whether an exit at this time of day (seconds since midnight, with their fraction) withdraws
// the acceptance of the terms: the second rounded to a whole number (a half to the even
// neighbour) is a multiple of 32, so about one exit in 32.
bool ExitWithdrawsTerms(double secondsSinceMidnight);

}  // namespace sarvinel
