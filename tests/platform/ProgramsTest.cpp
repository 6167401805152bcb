// Where a process's image lies decides whether the update program may end it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/Programs.h"
#include "platform/Text.h"
#include "tests/support/FileText.h"
#include "tests/support/TempFolder.h"

namespace {

// The current folder for a while: a drive without a backslash ("C:") names it.
class CurrentFolder {
 public:
  explicit CurrentFolder(const wchar_t* folder) {
    GetCurrentDirectoryW(MAX_PATH, previous_);
    EXPECT_TRUE(SetCurrentDirectoryW(folder));
  }
  ~CurrentFolder() { SetCurrentDirectoryW(previous_); }

 private:
  wchar_t previous_[MAX_PATH] = {};
};

TEST(PathLiesInside, OnlyPathsUnderTheFolderItself) {
  const CurrentFolder current(L"C:\\windows");
  const struct {
    const wchar_t* path;
    const wchar_t* folder;
    bool inside;
  } cases[] = {
      {L"C:\\Apps\\Sarvinel\\Sarvinel.exe", L"C:\\Apps\\Sarvinel", true},
      {L"C:\\Apps\\Sarvinel\\Sarvinel.exe", L"C:\\Apps\\Sarvinel\\", true},
      {L"c:\\apps\\SARVINEL\\sub\\x.dll", L"C:\\Apps\\Sarvinel", true},
      {L"C:\\Apps\\Sarvinel2\\Sarvinel.exe", L"C:\\Apps\\Sarvinel", false},
      {L"C:\\Apps\\Sarvinel", L"C:\\Apps\\Sarvinel", false},
      {L"C:\\Apps\\Sarvinel\\..\\explorer.exe", L"C:\\Apps\\Sarvinel", false},
      {L"C:\\Windows\\explorer.exe", L"C:\\Apps\\Sarvinel", false},
      {L"D:\\Apps\\Sarvinel\\Sarvinel.exe", L"C:\\Apps\\Sarvinel", false},
      {L"", L"C:\\Apps\\Sarvinel", false},
      {L"C:\\Apps\\Sarvinel\\Sarvinel.exe", L"", false},
      // A program folder at a drive's root is the whole drive, never its current folder.
      {L"C:\\Sarvinel.exe", L"C:", true},
      {L"C:\\Apps\\Sarvinel\\Sarvinel.exe", L"C:", true},
      {L"C:\\windows\\explorer.exe", L"C:\\", true},
      {L"D:\\Sarvinel.exe", L"C:", false},
      {L"C:\\", L"C:", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.path)) + " in " +
                 testing::PrintToString(std::wstring(c.folder)));
    EXPECT_EQ(platform::PathLiesInside(c.path, c.folder), c.inside);
  }
}

// A program started through the short (8.3) form of its folder sees that form as its own folder,
// while the system names the images of running programs in the long one, or the other way round.
TEST(PathLiesInside, ShortAndLongFormsNameTheSameFolder) {
  testsupport::TempFolder scratch;
  const std::string longFolder = scratch.File("Sarvinel Program Folder");
  const std::string longSibling = scratch.File("Sarvinel Program Folder Two");
  for (const std::string& folder : {longFolder, longSibling}) {
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    testsupport::WriteFileText(folder + "\\Sarvinel.exe", "MZ");
  }
  const auto shortForm = [](const std::string& path) {
    char shorter[MAX_PATH] = {};
    EXPECT_GT(GetShortPathNameA(path.c_str(), shorter, MAX_PATH), 0u) << path;
    return std::string(shorter);
  };
  const std::string shortFolder = shortForm(longFolder);
  ASSERT_NE(shortFolder, longFolder);

  const struct {
    std::string path;
    std::string folder;
    bool inside;
  } cases[] = {
      {longFolder + "\\Sarvinel.exe", shortFolder, true},
      {longFolder + "\\Sarvinel.exe", shortFolder + "\\", true},
      {shortForm(longFolder + "\\Sarvinel.exe"), longFolder, true},
      {shortForm(longFolder + "\\Sarvinel.exe"), shortFolder, true},
      {longSibling + "\\Sarvinel.exe", shortFolder, false},
      {shortForm(longSibling + "\\Sarvinel.exe"), longFolder, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + " in " + c.folder);
    EXPECT_EQ(platform::PathLiesInside(platform::ToWide(c.path), platform::ToWide(c.folder)),
              c.inside);
  }
}

}  // namespace
