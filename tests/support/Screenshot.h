#pragma once
// Pictures of windows, for people to look at and for tests to read: the window itself with its
// child controls, also where other windows lie over it.
#include <windows.h>

#include <string>
#include <vector>

namespace testsupport {

// A window's picture in memory, read once it has painted itself and its controls again.
class WindowPicture {
 public:
  // Empty when the window could not be read.
  explicit WindowPicture(HWND window);

  bool Empty() const { return bits_.empty(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The colour at (x, y) of the window, its frame's top left corner being (0, 0);
  // CLR_INVALID outside the picture.
  COLORREF At(int x, int y) const;
  // As a 24-bit BMP file; false when the picture is empty or the file could not be written.
  bool Save(const std::string& path) const;

 private:
  int width_ = 0;
  int height_ = 0;
  size_t stride_ = 0;
  std::vector<unsigned char> bits_;  // 24-bit rows from the bottom up, as BMP files keep them
};

// Saves the window's picture; false when the window or the file could not be read or written.
bool SaveWindowPicture(HWND window, const std::string& path);

// Where the test programs keep their pictures: the "screenshots" folder beside the test program
// (build/bin/screenshots, made when missing), with `name` and ".bmp".
std::string ScreenshotPath(const std::string& name);

}  // namespace testsupport
