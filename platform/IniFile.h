#pragma once
// Values of INI files (sections of "key=value" lines), read with the platform's private-profile
// routine. Pass full paths: the platform looks for a bare name in the system's folder.
#include <string>

namespace platform {

// The value of `key` in `section` of the file, whole however long it is; empty when the file,
// the section or the key is missing.
std::string ReadIniValue(const std::string& file, const std::string& section,
                         const std::string& key);

}  // namespace platform
