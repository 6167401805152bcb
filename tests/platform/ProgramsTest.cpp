// Where a process's image lies decides whether the update program may end it.
#include <gtest/gtest.h>

#include <string>

#include "platform/Programs.h"

namespace {

TEST(PathLiesInside, OnlyPathsUnderTheFolderItself) {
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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.path)));
    EXPECT_EQ(platform::PathLiesInside(c.path, c.folder), c.inside);
  }
}

}  // namespace
