#pragma once
// Saves what a window shows on the screen, child controls included, for people to look at.
#include <windows.h>

#include <string>

namespace testsupport {

// Copies the window's screen rectangle into a 24-bit BMP file; false when that fails. The
// window must be on top and unobscured.
bool SaveWindowPicture(HWND window, const std::string& bmpPath);

// Where pictures of a test run go: the folder "pictures" beside the test program.
std::string PictureFolder();

}  // namespace testsupport
