#include "tests/support/Screenshot.h"

#include <fstream>
#include <string>

namespace testsupport {

WindowPicture::WindowPicture(HWND window) {
  RECT r{};
  if (!window || !GetWindowRect(window, &r)) return;
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  if (width <= 0 || height <= 0) return;
  RedrawWindow(window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);

  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = -height;  // top-down
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  void* bits = nullptr;
  // The window's own device context, not the screen's: Wine keeps each top-level window's
  // pixels, its child controls' included, apart from the screen, so that another window lying
  // over it is not in the picture. PrintWindow and WM_PRINT, with or without
  // PW_RENDERFULLCONTENT, leave the child controls out under Wine.
  HDC source = GetWindowDC(window);
  HDC memory = CreateCompatibleDC(source);
  HBITMAP bitmap = CreateDIBSection(source, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                    &bits, nullptr, 0);
  bool copied = false;
  if (bitmap) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    copied = BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY) != FALSE;
    GdiFlush();
    SelectObject(memory, old);
  }
  DeleteDC(memory);
  ReleaseDC(window, source);
  if (copied) {
    // 0x00RRGGBB in the bitmap's words; 0x00BBGGRR as GDI names colours.
    const auto* words = static_cast<const DWORD*>(bits);
    pixels_.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < pixels_.size(); ++i) {
      const DWORD w = words[i];
      pixels_[i] = RGB((w >> 16) & 0xFF, (w >> 8) & 0xFF, w & 0xFF);
    }
    width_ = width;
    height_ = height;
    client_ = {origin.x - r.left, origin.y - r.top};
  }
  if (bitmap) DeleteObject(bitmap);
}

COLORREF WindowPicture::ClientPixel(int x, int y) const {
  const int px = client_.x + x;
  const int py = client_.y + y;
  if (px < 0 || py < 0 || px >= width_ || py >= height_) return CLR_INVALID;
  return pixels_[static_cast<size_t>(py) * width_ + px];
}

int WindowPicture::CountInClient(COLORREF colour, int left, int top, int right, int bottom) const {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) count += ClientPixel(x, y) == colour ? 1 : 0;
  }
  return count;
}

bool WindowPicture::Save(const std::string& path) const {
  if (!Taken()) return false;
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width_;
  header.biHeight = height_;  // bottom-up, as BMP files keep their rows
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  const DWORD stride = ((static_cast<DWORD>(width_) * 3 + 3) / 4) * 4;
  const DWORD imageSize = stride * static_cast<DWORD>(height_);
  header.biSizeImage = imageSize;
  std::string rows(imageSize, '\0');
  for (int y = 0; y < height_; ++y) {
    char* row = rows.data() + static_cast<size_t>(height_ - 1 - y) * stride;
    for (int x = 0; x < width_; ++x) {
      const COLORREF c = pixels_[static_cast<size_t>(y) * width_ + x];
      row[x * 3] = static_cast<char>(GetBValue(c));
      row[x * 3 + 1] = static_cast<char>(GetGValue(c));
      row[x * 3 + 2] = static_cast<char>(GetRValue(c));
    }
  }
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof header;
  file.bfSize = file.bfOffBits + imageSize;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  out.write(rows.data(), imageSize);
  return static_cast<bool>(out);
}

bool SaveWindowPicture(HWND window, const std::string& path) {
  return WindowPicture(window).Save(path);
}

std::string ScreenshotPath(const std::string& name) {
  // The test program's own folder, also while a test points the program folder elsewhere.
  char module[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, module, MAX_PATH);
  std::string folder = module;
  folder = folder.substr(0, folder.find_last_of('\\')) + "\\screenshots";
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder + "\\" + name + ".bmp";
}

}  // namespace testsupport
