#pragma once
// A picture shown by a form, picture box or image. Copies share one bitmap, which is freed when
// the last copy goes, so the same picture can sit in several controls.
#include <windows.h>

#include <memory>
#include <string>

#include "platform/Handles.h"

namespace platform {

class Picture {
 public:
  Picture() = default;  // no picture

  // Takes ownership of `bitmap` (a DDB or DIB section); null gives no picture.
  [[nodiscard]] static Picture FromBitmap(HBITMAP bitmap);
  // A .bmp file; no picture when it cannot be read.
  [[nodiscard]] static Picture FromFile(const std::string& path);
  // A bitmap resource of the running program; no picture when it is missing.
  [[nodiscard]] static Picture FromResource(const char* name);

  bool Empty() const { return !bitmap_; }
  HBITMAP Bitmap() const { return bitmap_ ? bitmap_->get() : nullptr; }
  int Width() const;   // pixels; 0 for no picture
  int Height() const;  // pixels; 0 for no picture

  // Draws the picture with its top left corner at (x, y), at its own size.
  void Draw(HDC dc, int x, int y) const;
  // Draws the picture stretched into `target`.
  void DrawStretched(HDC dc, const RECT& target) const;

  // An icon of the picture at its own size, every pixel shown; empty for no picture.
  [[nodiscard]] OwnedIcon MakeIcon() const;

  // The same picture: copies of one bitmap, or both no picture.
  friend bool operator==(const Picture& a, const Picture& b) { return a.bitmap_ == b.bitmap_; }

 private:
  std::shared_ptr<const OwnedBitmap> bitmap_;
};

}  // namespace platform
