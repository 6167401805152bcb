#pragma once
// The update program's INI files, read and written with the platform's private-profile routines.
#include <string>

namespace updater {

// The value of `key` in `section` of `fileName`, cut to 254 characters; empty when the file,
// the section or the key is missing or anything fails.
std::string ReadINI(const std::string& section, const std::string& key,
                    const std::string& fileName);

// Writes the value, creating the file, section and key as needed; failures are ignored.
void WriteINI(const std::string& section, const std::string& key, const std::string& value,
              const std::string& fileName);

}  // namespace updater
