/*
 * Makes a folder under the system's temporary folder whose name is not yet taken, and removes it
 * with its contents when the object goes. The name comes from the process id and a counter shared
 * by all instances in the process. The constructor retries with the next number while the name
 * exists and throws on any other error.
 */
#include "tests/support/TempFolder.h"

#include <windows.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>

namespace testsupport {

TempFolder::TempFolder() {
  static std::atomic<unsigned> counter{0};
  char base[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, base);
  for (;;) {
    path_ = std::string(base) + "sarvinel-test-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(counter++);
    if (CreateDirectoryA(path_.c_str(), nullptr)) return;
    // For example, if "sarvinel-test-1234-0" is left over from an earlier run, the next pass tries
    // "-1".
    if (GetLastError() != ERROR_ALREADY_EXISTS) throw std::runtime_error("no temporary folder");
  }
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace testsupport
