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

  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;  // bottom-up
  header.biPlanes = 1;
  header.biBitCount = 24;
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
    width_ = width;
    height_ = height;
    stride_ = ((static_cast<size_t>(width) * 3 + 3) / 4) * 4;
    const auto* first = static_cast<const unsigned char*>(bits);
    bits_.assign(first, first + stride_ * static_cast<size_t>(height));
  }
  if (bitmap) DeleteObject(bitmap);
}

COLORREF WindowPicture::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
  const size_t at = (static_cast<size_t>(height_ - 1 - y)) * stride_ + static_cast<size_t>(x) * 3;
  return RGB(bits_[at + 2], bits_[at + 1], bits_[at]);
}

bool WindowPicture::Save(const std::string& path) const {
  if (Empty()) return false;
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width_;
  header.biHeight = height_;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(bits_.size());
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof header;
  file.bfSize = file.bfOffBits + header.biSizeImage;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  out.write(reinterpret_cast<const char*>(bits_.data()),
            static_cast<std::streamsize>(bits_.size()));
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
