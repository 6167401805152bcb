/*
 * Shapes a window into a rounded rectangle and paints a frame along the same outline. It keeps its
 * own copy of the region, plus the brush and stroke sizes, so that PaintFrame can repeat the frame
 * on later paints.
 */
#include "main/services/ROUND_FORM.h"

#include "platform/Numbers.h"

namespace sarvinel {
namespace {

// Halves round to even. For example, 1.5 and 2.5 both give 2.
int WholePixels(double pixels) { return static_cast<int>(platform::RoundHalfEven(pixels)); }

}  // namespace

void ROUND_FORM::RoundForm(HWND frmobj, int16_t cornertwist, double verticalborderwidth,
                           double horizontalborderwidth) {
  // The window has no border and measures in pixels: its inner size is its whole size.
  RECT inner{};
  GetClientRect(frmobj, &inner);
  const int width = inner.right;
  const int height = inner.bottom;
  // Two identical regions are made, because SetWindowRgn takes ownership of the one it is given.
  platform::OwnedRegion region(CreateRoundRectRgn(0, 0, width, height, cornertwist, cornertwist));
  outline_ =
      platform::OwnedRegion(CreateRoundRectRgn(0, 0, width, height, cornertwist, cornertwist));
  brush_ = platform::OwnedBrush(CreateSolidBrush(kFrameColour));
  strokeWidth_ = WholePixels(verticalborderwidth);
  strokeHeight_ = WholePixels(horizontalborderwidth);
  {
    // The scope ends the device context before the region changes and the window is repainted.
    const platform::WindowDC dc(frmobj);
    PaintFrame(dc.get());
  }
  // Ownership passes to the window only when SetWindowRgn succeeds. Otherwise `region` keeps the
  // handle.
  if (region && SetWindowRgn(frmobj, region.get(), TRUE)) (void)region.release();
  RedrawWindow(frmobj, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void ROUND_FORM::PaintFrame(HDC dc) const {
  // Both handles are empty before the first RoundForm call, so nothing is painted then.
  if (outline_ && brush_) FrameRgn(dc, outline_.get(), brush_.get(), strokeWidth_, strokeHeight_);
}

}  // namespace sarvinel
