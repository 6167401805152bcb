#pragma once
// A program folder of a test's own, with list files written byte for byte; it points the
// program at itself while it lives.
#include <windows.h>

#include <string>

#include "platform/ProgramFolder.h"

namespace sarvinel::testing {

class ListsTestFolder {
 public:
  ListsTestFolder() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    static unsigned counter = 0;
    path_ = std::string(temp) + "sarvinel-lists-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(++counter) + " folder";
    CreateDirectoryA(path_.c_str(), nullptr);
    platform::SetProgramFolderForTesting(path_);
  }
  ~ListsTestFolder() {
    for (const char* name : kListNames) DeleteFileA(File(name).c_str());
    RemoveDirectoryA(path_.c_str());
    platform::SetProgramFolderForTesting("");
  }
  ListsTestFolder(const ListsTestFolder&) = delete;
  ListsTestFolder& operator=(const ListsTestFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const char* name) const { return path_ + "\\" + name; }

  void Write(const char* name, const std::string& bytes) const {
    HANDLE file = CreateFileA(File(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
  }
  void Remove(const char* name) const { DeleteFileA(File(name).c_str()); }

 private:
  static constexpr const char* kListNames[] = {"Stanice.txt", "Naslovi.txt"};
  std::string path_;
};

}  // namespace sarvinel::testing
