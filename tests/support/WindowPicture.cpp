/*
 * Saves a window as it appears on the screen. The window's screen rectangle is copied from the
 * screen into a memory bitmap, read back as 24-bit bottom-up rows and written out behind a BMP
 * file header and an info header. PictureFolder gives the "pictures" folder beside the test
 * program and creates it.
 */
#include "tests/support/WindowPicture.h"

#include <fstream>
#include <vector>

namespace testsupport {

bool SaveWindowPicture(HWND window, const std::string& bmpPath) {
  RECT r{};
  if (!GetWindowRect(window, &r)) return false;
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  if (width <= 0 || height <= 0) return false;

  // PrintWindow and WM_PRINT miss the child controls under Wine; the screen has them all.
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  const bool copied = BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  SelectObject(memory, old);

  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;  // bottom-up, as BMP files store rows
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  // Each BMP row is padded to a multiple of 4 bytes. For example, a width of 5 gives 15 bytes,
  // which rounds up to a stride of 16.
  const int stride = (width * 3 + 3) & ~3;
  std::vector<char> pixels(static_cast<size_t>(stride) * height);
  // GetDIBits returns the number of rows copied, and anything short of the full height counts as
  // failure. All GDI objects are released before that failure is returned.
  const bool read = copied && GetDIBits(memory, bitmap, 0, height, pixels.data(),
                                        reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS) == height;
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  if (!read) return false;

  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  // The pixels follow the two headers directly, because a 24-bit bitmap carries no colour table.
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
  std::ofstream out(bmpPath, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&info), sizeof info);
  out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
  return static_cast<bool>(out);
}

std::string PictureFolder() {
  char path[MAX_PATH + 1] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder = path;
  // Erasing from the last separator leaves only the program's folder. A failure of
  // CreateDirectoryA, for instance because the folder already exists, is ignored.
  folder.erase(folder.find_last_of("\\/"));
  folder += "\\pictures";
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

}  // namespace testsupport
