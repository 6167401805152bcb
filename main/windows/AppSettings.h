#pragma once
// The main program's per-user settings: text values under the program's executable name and the
// section "Tesvora"; a truth value is stored as "Da" or "Ne".
#include <string>

namespace sarvinel {

inline constexpr char kSettingsSection[] = "Tesvora";
inline constexpr char kRulesSetting[] = "Pravila";
inline constexpr char kBalloonsSetting[] = "Popup Baloni";
inline constexpr char kYes[] = "Da";
inline constexpr char kNo[] = "Ne";

// The stored text of `key`, or `defaultValue` when none is stored.
std::string ReadAppSetting(const std::string& key, const std::string& defaultValue);

// A setting reads true only as exactly "Da"; any other text, "da" included, is false.
bool ReadAppFlag(const std::string& key, bool defaultValue);

}  // namespace sarvinel
