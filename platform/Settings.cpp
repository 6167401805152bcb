/*
 * Reads and writes text values under the current user's registry key, at root\program\section.
 * Each call opens or creates its key and closes it again through OwnedRegistryKey. The root is
 * "Software" unless a test redirects it.
 */
#include "platform/Settings.h"

#include <windows.h>

#include <vector>

#include "platform/Handles.h"

namespace platform {

namespace {

constexpr char kDefaultRoot[] = "Software";

std::string& Root() {
  static std::string root = kDefaultRoot;
  return root;
}

std::string SectionKey(const std::string& program, const std::string& section) {
  return Root() + "\\" + program + "\\" + section;
}

}  // namespace

std::string GetSetting(const std::string& program, const std::string& section,
                       const std::string& key, const std::string& defaultValue) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, SectionKey(program, section).c_str(), 0, KEY_QUERY_VALUE,
                    &opened) != ERROR_SUCCESS) {
    return defaultValue;
  }
  const OwnedRegistryKey open(opened);
  DWORD type = 0;
  DWORD size = 0;
  // The first query asks only for the type and byte count. Values of types other than plain or
  // expandable text read as the default.
  if (RegQueryValueExA(open.get(), key.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ)) {
    return defaultValue;
  }
  // One byte more than reported, all zero, so the text is terminated even when the stored bytes
  // are not. For example, 5 bytes give a 6-byte buffer.
  std::vector<char> data(size + 1, '\0');
  if (RegQueryValueExA(open.get(), key.c_str(), nullptr, &type,
                       reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS) {
    return defaultValue;
  }
  // The stored text may or may not end with its terminating zero.
  return std::string(data.data());
}

bool SaveSetting(const std::string& program, const std::string& section, const std::string& key,
                 const std::string& value) {
  HKEY made = nullptr;
  // Creates any missing program and section keys, or opens them when they already exist.
  if (RegCreateKeyExA(HKEY_CURRENT_USER, SectionKey(program, section).c_str(), 0, nullptr, 0,
                      KEY_SET_VALUE, nullptr, &made, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const OwnedRegistryKey created(made);
  // The size counts the terminating zero, so "abc" is stored as 4 bytes.
  return RegSetValueExA(created.get(), key.c_str(), 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

void SetSettingsRootForTesting(const std::string& root) {
  // An empty root falls back to the default rather than leaving the path with an empty first part.
  Root() = root.empty() ? kDefaultRoot : root;
}

std::string SettingsRoot() { return Root(); }

}  // namespace platform
