/*
 * Points the program's settings at a registry key under HKEY_CURRENT_USER made for this instance
 * alone, and points them back when the instance goes. The constructor remembers the current root,
 * builds a key name from the process id and a per-process counter, clears any leftover key with
 * that name and redirects the settings. The destructor restores the remembered root first and then
 * deletes the key, so nested instances unwind in reverse order.
 */
#include "tests/support/ScopedSettings.h"

#include <windows.h>

#include "platform/Settings.h"

namespace testsupport {

namespace {
constexpr char kTestRoot[] = "Software\\SarvinelTests";
}

ScopedSettings::ScopedSettings() : previousRoot_(platform::SettingsRoot()) {
  static unsigned counter = 0;
  // For example, the second instance in process 1234 gets the name ending "\1234-1".
  root_ = std::string(kTestRoot) + "\\" + std::to_string(GetCurrentProcessId()) + "-" +
          std::to_string(counter++);
  // Clears a leftover key from an earlier process that had the same id.
  RegDeleteTreeA(HKEY_CURRENT_USER, root_.c_str());
  platform::SetSettingsRootForTesting(root_);
}

ScopedSettings::~ScopedSettings() {
  platform::SetSettingsRootForTesting(previousRoot_);
  RegDeleteTreeA(HKEY_CURRENT_USER, root_.c_str());
  // The parent goes too once no other test process uses it.
  RegDeleteKeyA(HKEY_CURRENT_USER, kTestRoot);
}

}  // namespace testsupport
