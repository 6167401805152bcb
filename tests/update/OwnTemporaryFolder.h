#pragma once
// The system's folder for temporary files, pointed at a fresh folder of the test's own while the
// object lives: a test then sees every temporary file that the code under test leaves there.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/Text.h"
#include "tests/support/TempFolder.h"

class OwnTemporaryFolder {
 public:
  OwnTemporaryFolder() {
    for (Variable& variable : variables_) {
      wchar_t value[MAX_PATH + 1] = {};
      const DWORD n = GetEnvironmentVariableW(variable.name, value, MAX_PATH + 1);
      variable.had = n > 0 && n <= MAX_PATH;
      variable.value = value;
      SetEnvironmentVariableW(variable.name, platform::ToWide(folder_.Path()).c_str());
    }
  }
  ~OwnTemporaryFolder() {
    for (const Variable& variable : variables_)
      SetEnvironmentVariableW(variable.name, variable.had ? variable.value.c_str() : nullptr);
  }
  OwnTemporaryFolder(const OwnTemporaryFolder&) = delete;
  OwnTemporaryFolder& operator=(const OwnTemporaryFolder&) = delete;

  const std::string& Path() const { return folder_.Path(); }

  // The names of what it holds now.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA(folder_.File("*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      const std::string name = found.cFileName;
      if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
  }

 private:
  struct Variable {
    const wchar_t* name;
    bool had;
    std::wstring value;
  };
  testsupport::TempFolder folder_;
  // The system looks for its folder in these, in this order.
  Variable variables_[2] = {{L"TMP", false, {}}, {L"TEMP", false, {}}};
};
