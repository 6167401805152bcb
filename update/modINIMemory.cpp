/*
 * Reads a value from an INI file held in memory, cut like a read from disk.
 */
#include "update/modINI.h"

namespace updater {

std::string ReadINI(const platform::PrivateProfile& file, const std::string& section,
                    const std::string& key) {
  std::string value = file.Value(section, key);
  if (value.size() > kLongestValue) value.resize(kLongestValue);
  return value;
}

}  // namespace updater
