#pragma once
// The update program's INI files: "settings.cfg", read and written with the platform's
// private-profile routines, and the update list, read once into memory by the same rules.
#include <cstddef>
#include <string>

#include "platform/PrivateProfile.h"

namespace updater {

// Values are read through a buffer of 255 characters, its last kept for the end of the text: a
// value is cut to 254.
constexpr size_t kLongestValue = 254;

// The value of `key` in `section` of `fileName`, cut to 254 characters; empty when the file,
// the section or the key is missing or anything fails.
std::string ReadINI(const std::string& section, const std::string& key,
                    const std::string& fileName);

// The same from a file already read into memory (modINIMemory.cpp: it needs no Windows header).
std::string ReadINI(const platform::PrivateProfile& file, const std::string& section,
                    const std::string& key);

// Writes the value, creating the file, section and key as needed; failures are ignored.
void WriteINI(const std::string& section, const std::string& key, const std::string& value,
              const std::string& fileName);

// Removes the key, so that it reads as empty again; failures are ignored.
void RemoveINI(const std::string& section, const std::string& key, const std::string& fileName);

}  // namespace updater
