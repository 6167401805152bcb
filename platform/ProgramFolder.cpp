/*
 * Finds the running executable's path through GetModuleFileNameA and cuts it into a folder or a
 * bare name. A process-wide override, once set, replaces the folder but not the name.
 */
#include "platform/ProgramFolder.h"

#include <windows.h>

namespace platform {
namespace {
std::string& Override() {
  static std::string folder;
  return folder;
}

std::string ModulePath() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A path that fills the buffer may be cut short, so only a count below the size is whole;
    // otherwise the buffer doubles, 260 to 520 and so on.
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);
  }
}
}  // namespace

std::string ProgramFolder() {
  if (!Override().empty()) return Override();
  const std::string path = ModulePath();
  const auto slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

void SetProgramFolderForTesting(const std::string& folder) {
  Override() = folder;
  // Trailing separators are removed so the folder matches the form ProgramFolder returns;
  // "D:\\data\\" becomes "D:\\data".
  while (!Override().empty() && (Override().back() == '\\' || Override().back() == '/'))
    Override().pop_back();
}

std::string ProgramName() {
  std::string path = ModulePath();
  const auto slash = path.find_last_of("\\/");
  if (slash != std::string::npos) path.erase(0, slash + 1);
  // Only the last extension goes: "tool.v2.exe" gives "tool.v2".
  const auto dot = path.find_last_of('.');
  if (dot != std::string::npos) path.erase(dot);
  return path;
}

}  // namespace platform
