/*
 * Gives each test a new folder under the system's temporary folder and removes it recursively in
 * the destructor. It also provides whole-file read and write helpers. The folder name combines the
 * process id, a per-process counter and the tick count, so instances made in the same process get
 * different names.
 */
#include "tests/support/ScratchFolder.h"

#include <windows.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <sstream>

namespace testsupport {
namespace {

// Works depth first, removing a folder only after its contents. Each error is ignored, so anything
// that cannot be deleted stays.
void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      // Skipping these entries keeps the recursion from walking back into the same folder or up
      // into its parent.
      if (name == "." || name == "..") continue;
      const std::string path = folder + "\\" + name;
      // Clears read-only and other attributes so that DeleteFileA can remove the file.
      SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(path);
      else
        DeleteFileA(path.c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  RemoveDirectoryA(folder.c_str());
}

}  // namespace

ScratchFolder::ScratchFolder() {
  static std::atomic<int> counter{0};
  char temp[MAX_PATH + 1] = {};
  // The temporary path ends in a backslash, so the name is appended directly.
  GetTempPathA(sizeof temp, temp);
  std::ostringstream name;
  name << temp << "sarvinel-test-" << GetCurrentProcessId() << "-" << counter++ << "-"
       << GetTickCount64();
  path_ = name.str();
  CreateDirectoryA(path_.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() { RemoveTree(path_); }

bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ReadFileText(const std::string& path) {
  // Binary mode keeps CR LF pairs as they are; a file that cannot be opened yields an empty
  // string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileText(const std::string& path, const std::string& text) {
  // Truncation replaces any earlier contents; binary mode writes line ends unchanged.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

}  // namespace testsupport
