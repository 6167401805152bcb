// Both programs carry their own icon as icon resource 1, which the shell shows for the file and
// the main window takes as its own.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

std::string BesideThisProgram(const char* file) {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path);
  return folder.substr(0, folder.find_last_of('\\') + 1) + file;
}

TEST(ProgramIcons, EachProgramCarriesItsIcon) {
  for (const char* program : {"Sarvinel.exe", "update.exe"}) {
    SCOPED_TRACE(program);
    HMODULE module = LoadLibraryExA(BesideThisProgram(program).c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(nullptr, module);
    HANDLE icon = LoadImageA(module, MAKEINTRESOURCEA(1), IMAGE_ICON, 16, 16, 0);
    EXPECT_NE(nullptr, icon);
    if (icon) DestroyIcon(static_cast<HICON>(icon));
    FreeLibrary(module);
  }
}

}  // namespace
