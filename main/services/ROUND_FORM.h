#pragma once
// Gives a borderless window rounded corners and a thin navy frame along its outline. The window
// keeps the region from then on; this object keeps what the frame is painted with, so that the
// window can paint the frame again whenever it paints itself (it would be gone at the next
// repaint otherwise).
#include <windows.h>

#include <cstdint>

#include "platform/Handles.h"

namespace sarvinel {

class ROUND_FORM {
 public:
  // The frame's colour, 0x00BBGGRR: navy blue.
  static constexpr COLORREF kFrameColour = 0x00800000;

  // The class's one method, which carries the class's own name where the windows call it (C++
  // keeps that name for constructors). Shapes `frmobj` as the rounded rectangle of its inner
  // size with corner ellipses of `cornertwist` pixels, paints the frame, strokes of
  // `verticalborderwidth` x `horizontalborderwidth` pixels (rounded, halves to even), hands the
  // region to the window and repaints it. A second call makes a new region and a new frame.
  void RoundForm(HWND frmobj, int16_t cornertwist, double verticalborderwidth,
                 double horizontalborderwidth);

  // Paints the frame of the last region on `dc` (the window's client area); nothing before the
  // first call.
  void PaintFrame(HDC dc) const;

 private:
  // A copy of the window's region: once the window owns its region, nobody else may use it.
  platform::OwnedRegion outline_;
  platform::OwnedBrush brush_;
  int strokeWidth_ = 0;
  int strokeHeight_ = 0;
};

}  // namespace sarvinel
