#pragma once
// A program folder of a test's own, with list files written byte for byte; it points the
// program at itself while it lives. Its name holds a space, as "Program Files" does.
#include <windows.h>

#include <string>

#include "platform/ProgramFolder.h"
#include "tests/support/TempFolder.h"

namespace sarvinel::testing {

class ListsTestFolder {
 public:
  ListsTestFolder() : path_(temp_.File("program folder")) {
    CreateDirectoryA(path_.c_str(), nullptr);
    platform::SetProgramFolderForTesting(path_);
  }
  ~ListsTestFolder() { platform::SetProgramFolderForTesting(""); }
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
  testsupport::TempFolder temp_;
  std::string path_;
};

}  // namespace sarvinel::testing
