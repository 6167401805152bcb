#pragma once
// Pictures of windows for people to look at: the window itself with its child controls, also
// where other windows lie over it, saved as a 24-bit BMP file.
#include <windows.h>

#include <string>

namespace testsupport {

// Saves the window's picture; false when the window or the file could not be read or written.
bool SaveWindowPicture(HWND window, const std::string& path);

// Where the test programs keep their pictures: the "screenshots" folder beside the test program
// (build/bin/screenshots, made when missing), with `name` and ".bmp".
std::string ScreenshotPath(const std::string& name);

}  // namespace testsupport
