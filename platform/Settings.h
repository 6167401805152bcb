#pragma once
// The per-user settings store: text values under HKEY_CURRENT_USER\Software\<program>\<section>,
// one value per key.
#include <string>

namespace platform {

// The stored text, or `defaultValue` when the program, section or key is missing.
std::string GetSetting(const std::string& program, const std::string& section,
                       const std::string& key, const std::string& defaultValue = "");
// Stores the text; returns false when the store refused it.
[[nodiscard]] bool SaveSetting(const std::string& program, const std::string& section,
                               const std::string& key, const std::string& value);

// Tests keep their settings under another key of HKEY_CURRENT_USER (for example
// "Software\\SarvinelTests\\1234"); an empty text restores "Software".
void SetSettingsRootForTesting(const std::string& root);
// The key under HKEY_CURRENT_USER that holds the programs' keys now.
std::string SettingsRoot();

}  // namespace platform
