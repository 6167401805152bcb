#pragma once
// The update wizard's own progress bar: a fill level in percent shown in one of ten looks (see
// XP_ProgressBarLooks.h), optionally with a centred text. It raises no events.
//
// The bar draws itself completely into its back buffer, then copies the buffer onto its surface
// in one piece; when no back buffer can be made it draws straight onto its surface. The surface
// keeps the last picture, which the window shows whenever it is painted.
//
// Hosts place it from their design data under the class name "update.XP_ProgressBar", with its
// stored property set. The bar has no handler for a newly placed instance: placed anew it holds
// what its initialisation gives it.
#include <windows.h>

#include <cstdint>

#include "platform/Picture.h"
#include "platform/SelfDrawnControl.h"
#include "update/XP_ProgressBarBuffer.h"
#include "update/XP_ProgressBarDrawing.h"
#include "update/XP_ProgressBarLooks.h"

namespace updater {

inline constexpr char kXpProgressBarClassName[] = "update.XP_ProgressBar";

// The percentage that a value makes: round(cValue x 100 / Max + Min). Throws std::overflow_error
// when cValue x 100 or the result leaves 32 bits, std::domain_error when Max is 0.
int32_t PercentOfValue(int32_t cValue, int32_t Min, int32_t Max);
// The value a percentage reads as: round(Percent / 100 x Max / D), D being Min when Min is above
// 0, else 1. Throws std::overflow_error when the result leaves 32 bits.
int32_t ValueOfPercent(int32_t Percent, int32_t Min, int32_t Max);

class XP_ProgressBar : public platform::SelfDrawnControl {
 public:
  // What the host's property browser shows for Color.
  static constexpr char kColorDescription[] = "Returns/sets the color of the ProgressBar";

  // `makeBitmap` makes the back buffer's bitmap (XpBackBuffer).
  explicit XP_ProgressBar(XpBackBuffer::BitmapMaker makeBitmap = &CreateCompatibleBitmap);

  // Draws the whole bar and shows it. A Percent above 100 becomes 100 first.
  void DrawProgressBar();
  static void DrawLine(int32_t X, int32_t Y, int32_t Width, int32_t Height, HDC cHdc,
                       platform::Color Color) {
    updater::DrawLine(X, Y, Width, Height, cHdc, Color);
  }
  static void DrawGradient(platform::Color& lEndColor, platform::Color& lStartcolor, int32_t X,
                           int32_t Y, int32_t X2, int32_t Y2, HDC hdc, bool bH = false) {
    updater::DrawGradient(lEndColor, lStartcolor, X, Y, X2, Y2, hdc, bH);
  }
  // Copies the back buffer onto `hdc` (XpBackBuffer::pDraw).
  void pDraw(HDC hdc, int32_t xSrc = 0, int32_t ySrc = 0, int32_t WidthSrc = 0,
             int32_t HeightSrc = 0, int32_t xDst = 0, int32_t yDst = 0) const {
    backBuffer_.pDraw(hdc, xSrc, ySrc, WidthSrc, HeightSrc, xDst, yDst);
  }

  // The hatch style of Hatched; it can only be written. Tells the host; draws nothing.
  void SetBrushStyle(int32_t Style);
  // The bar's colour, always held translated: a system colour is taken as its colour now.
  platform::Color Color() const { return Color_; }
  void SetColor(platform::Color lColor);
  // The text's font is the control's own Font: setting it neither tells the host nor draws.
  // The window whose client rectangle the bar draws: the control's own unless a host gives it
  // another, which the bar only borrows (it never destroys it). Neither tells the host nor draws.
  HWND hwnd() const { return borrowedWindow_ ? borrowedWindow_ : hWnd(); }
  void SetHwnd(HWND chWnd) { borrowedWindow_ = chWnd; }
  // The drawing target: the back buffer's context, or the surface's while there is no buffer.
  // Setting it ignores the argument and makes the target anew at the control's size; it
  // neither tells the host nor draws.
  HDC hdc() const;
  void SetHdc(HDC cHdc);
  // The source of Patterned's pattern; tells the host and draws.
  const platform::Picture& Image() const { return Image_; }
  void SetImage(platform::Picture handle);
  // The scale; setting them tells the host and draws nothing. No setter checks a range.
  int32_t Min() const { return Min_; }
  void SetMin(int32_t cMin);
  int32_t Max() const { return Max_; }
  void SetMax(int32_t cMax);
  // These tell the host and draw.
  int32_t Orientation() const { return Orientation_; }
  void SetOrientation(int32_t cOrientation);
  int32_t Scrolling() const { return Scrolling_; }
  void SetScrolling(int32_t lScrolling);
  bool ShowText() const { return ShowText_; }
  void SetShowText(bool bShowText);
  // Sets Percent from the value (PercentOfValue) and draws; on an error Percent keeps its value
  // and nothing is drawn. The getter is ValueOfPercent.
  int32_t Value() const;
  void SetValue(int32_t cValue);

  // The fill percentage; no lower limit.
  int32_t Percent() const { return Percent_; }
  // Set once a back buffer was obtained, and never cleared again.
  bool UseBuffer() const { return UseBuffer_; }
  const XpBackBuffer& BackBuffer() const { return backBuffer_; }

 protected:
  void UserControl_InitProperties() override;
  void UserControl_ReadProperties(const platform::PropertySet& stored) override;
  void UserControl_WriteProperties(platform::PropertySet& stored) const override;
  void UserControl_Resize() override;

 private:
  void UserControl_Initialize();
  // Makes the drawing target anew at the control's size: a back buffer when one can be had
  // (made anew only when the control has grown), else the surface.
  void MakeDrawingTarget();

  platform::Color Color_ = 0;
  int32_t Max_ = 0;
  int32_t Min_ = 0;
  int32_t Percent_ = 0;
  bool ShowText_ = false;
  int32_t Scrolling_ = 0;
  int32_t Orientation_ = 0;
  int32_t BrushStyle_ = 0;
  platform::Picture Image_;
  bool UseBuffer_ = false;
  HWND borrowedWindow_ = nullptr;  // given by the host; none: the control's own
  XpBackBuffer backBuffer_;
  BarDrawing drawing_;  // what the last draw left: rectangles, block geometry, fill fraction
};

}  // namespace updater
