#pragma once
// Pictures of windows: the window itself with its child controls, also where other windows lie
// over it. Tests read their pixels to see that a window is drawn right, and save them as 24-bit
// BMP files for people to look at.
#include <windows.h>

#include <string>
#include <vector>

namespace testsupport {

// The picture of a window as it is when this is made.
class WindowPicture {
 public:
  explicit WindowPicture(HWND window);

  // Whether the window could be read.
  bool Taken() const { return !pixels_.empty(); }
  // A pixel at (x, y) of the window's client area, as 0x00BBGGRR; CLR_INVALID outside the
  // picture.
  COLORREF ClientPixel(int x, int y) const;
  // The number of pixels of `colour` in the client rectangle from (left, top) to (right,
  // bottom), right and bottom excluded.
  int CountInClient(COLORREF colour, int left, int top, int right, int bottom) const;
  // Saves it as a BMP file; false when there is no picture or the file could not be written.
  bool Save(const std::string& path) const;

 private:
  int width_ = 0;
  int height_ = 0;
  POINT client_{};                // the client area's origin in the picture
  std::vector<COLORREF> pixels_;  // rows from the top
};

// Saves the window's picture; false when the window or the file could not be read or written.
bool SaveWindowPicture(HWND window, const std::string& path);

// Where the test programs keep their pictures: the "screenshots" folder beside the test program
// (build/bin/screenshots, made when missing), with `name` and ".bmp".
std::string ScreenshotPath(const std::string& name);

}  // namespace testsupport
