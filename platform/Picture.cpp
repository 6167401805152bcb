/*
 * Wraps a bitmap handle that every copy of a Picture shares, whether adopted, loaded from a .bmp
 * file or taken from the program's resources. Width and height are asked of the bitmap on each
 * call rather than kept. Each draw builds a short-lived memory DC with the bitmap selected into it
 * and copies from there. MakeIcon pairs the bitmap with an all-zero monochrome mask.
 */
#include "platform/Picture.h"

#include <cstdlib>
#include <vector>

namespace platform {

namespace {

BITMAP BitmapInfo(HBITMAP bitmap) {
  BITMAP info{};
  // A null bitmap leaves the structure zeroed, which is how Width and Height give 0 for no
  // picture.
  if (bitmap) GetObjectA(bitmap, sizeof info, &info);
  return info;
}

// A memory DC compatible with `dc` that holds `bitmap` selected for as long as it lives.
class BitmapSource {
 public:
  // Members are built in declaration order, so dc_ exists before selection_ uses it, and on
  // destruction selection_ goes before dc_.
  BitmapSource(HDC dc, HBITMAP bitmap)
      : dc_(CreateCompatibleDC(dc)), selection_(dc_.get(), bitmap) {}
  HDC dc() const { return dc_.get(); }

 private:
  OwnedDC dc_;
  Selection selection_;
};

}  // namespace

Picture Picture::FromBitmap(HBITMAP bitmap) {
  Picture picture;
  // A null handle leaves bitmap_ empty, so a failed LoadImageA in FromFile or FromResource yields
  // no picture.
  if (bitmap) picture.bitmap_ = std::make_shared<const OwnedBitmap>(bitmap);
  return picture;
}

Picture Picture::FromFile(const std::string& path) {
  return FromBitmap(static_cast<HBITMAP>(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                                                    LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
}

Picture Picture::FromResource(const char* name) {
  return FromBitmap(static_cast<HBITMAP>(
      LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
}

int Picture::Width() const { return BitmapInfo(Bitmap()).bmWidth; }

// A top-down DIB section reports a negative bmHeight, so its absolute value is the pixel height.
int Picture::Height() const { return std::abs(BitmapInfo(Bitmap()).bmHeight); }

void Picture::Draw(HDC dc, int x, int y) const {
  if (Empty()) return;
  BitmapSource source(dc, Bitmap());
  BitBlt(dc, x, y, Width(), Height(), source.dc(), 0, 0, SRCCOPY);
}

void Picture::DrawStretched(HDC dc, const RECT& target) const {
  if (Empty()) return;
  BitmapSource source(dc, Bitmap());
  // COLORONCOLOR drops rows and columns instead of blending them; the caller's mode is put back
  // once the copy is done.
  const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
  StretchBlt(dc, target.left, target.top, target.right - target.left, target.bottom - target.top,
             source.dc(), 0, 0, Width(), Height(), SRCCOPY);
  SetStretchBltMode(dc, oldMode);
}

OwnedIcon Picture::MakeIcon() const {
  if (Empty()) return {};
  // A mask of zeros hides nothing. Its rows are whole 16-bit words.
  const int rowBytes = (Width() + 15) / 16 * 2;
  const std::vector<BYTE> zeros(static_cast<size_t>(rowBytes) * Height(), 0);
  const OwnedBitmap mask(CreateBitmap(Width(), Height(), 1, 1, zeros.data()));
  if (!mask) return {};
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmMask = mask.get();
  info.hbmColor = Bitmap();
  // The icon gets copies of both bitmaps.
  return OwnedIcon(CreateIconIndirect(&info));
}

}  // namespace platform
