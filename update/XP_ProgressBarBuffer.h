#pragma once
// The back buffer the wizard's progress bar draws into before one copy puts the picture on the
// control: a memory device context with a display-compatible bitmap selected into it.
//
// The buffer is whole or absent: either the context, its bitmap and the bitmap that bitmap
// displaced are all held and the size is the bitmap's, or nothing is held and the size is 0 x 0.
// A buffer that cannot be made leaves none, never a part of one.
#include <windows.h>

#include <cstdint>
#include <optional>

#include "platform/Handles.h"

namespace updater {

class XpBackBuffer {
 public:
  // What makes the buffer's bitmap, compatible with a context of the display: the system's
  // CreateCompatibleBitmap unless another is given (a test's, to see a refusal).
  using BitmapMaker = HBITMAP(WINAPI*)(HDC display, int width, int height);

  explicit XpBackBuffer(BitmapMaker makeBitmap = &CreateCompatibleBitmap)
      : makeBitmap_(makeBitmap) {}
  XpBackBuffer(const XpBackBuffer&) = delete;
  XpBackBuffer& operator=(const XpBackBuffer&) = delete;

  // The buffer's memory device context for a control of width x height, made anew at exactly
  // that size when the buffer is narrower or lower (so a control that only shrinks keeps its
  // larger buffer), or made when there is none and both are above 0. Null when there is none.
  HDC EnsureBackBuffer(int32_t width, int32_t height);
  // Frees the buffer, then makes one of width x height; none when the system refuses a part.
  void CreateBackBuffer(int32_t width, int32_t height);
  // Selects the displaced bitmap back, then deletes the bitmap and the context.
  void FreeBackBuffer();

  // Copies WidthSrc x HeightSrc pixels at (xSrc, ySrc) of the buffer to (xDst, yDst) of `hdc`;
  // a width or height of 0 or less means the buffer's. Without a buffer nothing is copied.
  void pDraw(HDC hdc, int32_t xSrc = 0, int32_t ySrc = 0, int32_t WidthSrc = 0,
             int32_t HeightSrc = 0, int32_t xDst = 0, int32_t yDst = 0) const;

  HDC MemoryDC() const { return buffer_ ? buffer_->dc.get() : nullptr; }
  HBITMAP Bitmap() const { return buffer_ ? buffer_->bitmap.get() : nullptr; }
  HBITMAP PreviousBitmap() const {
    return buffer_ ? static_cast<HBITMAP>(buffer_->selection.previous()) : nullptr;
  }
  int32_t Width() const { return buffer_ ? buffer_->width : 0; }
  int32_t Height() const { return buffer_ ? buffer_->height : 0; }

 private:
  struct Buffer {
    Buffer(platform::OwnedDC memory, platform::OwnedBitmap pixels, int32_t w, int32_t h);
    // In this order, so that the displaced bitmap is selected back first, then the bitmap and
    // last the context go.
    platform::OwnedDC dc;
    platform::OwnedBitmap bitmap;
    platform::Selection selection;
    int32_t width;
    int32_t height;
  };
  BitmapMaker makeBitmap_;
  std::optional<Buffer> buffer_;
};

}  // namespace updater
