#include "update/XP_ProgressBarBuffer.h"

#include <utility>

namespace updater {

XpBackBuffer::Buffer::Buffer(platform::OwnedDC memory, platform::OwnedBitmap pixels, int32_t w,
                             int32_t h)
    : dc(std::move(memory)),
      bitmap(std::move(pixels)),
      selection(dc.get(), bitmap.get()),
      width(w),
      height(h) {}

HDC XpBackBuffer::EnsureBackBuffer(int32_t width, int32_t height) {
  if (buffer_) {
    if (buffer_->width < width || buffer_->height < height) CreateBackBuffer(width, height);
  } else if (width > 0 && height > 0) {
    CreateBackBuffer(width, height);
  }
  return MemoryDC();
}

void XpBackBuffer::CreateBackBuffer(int32_t width, int32_t height) {
  FreeBackBuffer();
  // The system would answer a size without area with a 1 x 1 bitmap: no buffer of that size.
  if (width <= 0 || height <= 0) return;
  // A context for the whole display, which the buffer is made compatible with.
  const platform::OwnedDC display(CreateDCA("DISPLAY", nullptr, nullptr, nullptr));
  if (!display) return;
  platform::OwnedDC memory(CreateCompatibleDC(display.get()));
  if (!memory) return;
  platform::OwnedBitmap pixels(makeBitmap_(display.get(), width, height));
  if (!pixels) return;
  buffer_.emplace(std::move(memory), std::move(pixels), width, height);
  // A bitmap the context refused would leave half a buffer.
  if (!buffer_->selection.previous()) buffer_.reset();
}

void XpBackBuffer::FreeBackBuffer() { buffer_.reset(); }

void XpBackBuffer::pDraw(HDC hdc, int32_t xSrc, int32_t ySrc, int32_t WidthSrc, int32_t HeightSrc,
                         int32_t xDst, int32_t yDst) const {
  if (!buffer_) return;
  if (WidthSrc <= 0) WidthSrc = buffer_->width;
  if (HeightSrc <= 0) HeightSrc = buffer_->height;
  BitBlt(hdc, xDst, yDst, WidthSrc, HeightSrc, buffer_->dc.get(), xSrc, ySrc, SRCCOPY);
}

}  // namespace updater
