/*
 * Draws the separator each time the control is sized: it forces the height, clears the surface,
 * then fills a grey pixel row at the top and a white row 15 twips lower, both across the scaled
 * width.
 */
#include "update/ucHorizontal3DLine.h"

namespace updater {
namespace {

constexpr COLORREF kLineA = RGB(128, 128, 128);
constexpr COLORREF kLineB = RGB(255, 255, 255);
constexpr int kLineBTop = 15;  // twips below LineA

void DrawRow(HDC dc, int y, int width, COLORREF colour) {
  const platform::OwnedBrush brush(CreateSolidBrush(colour));
  const RECT row{0, y, width, y + 1};
  FillRect(dc, &row, brush.get());
}

}  // namespace

ucHorizontal3DLine::ucHorizontal3DLine() : SelfDrawnControl(kHorizontal3DLineClassName) {}

// Placing the control is its first resize.
void ucHorizontal3DLine::OnCreated() {
  SelfDrawnControl::OnCreated();
  UserControl_Resize();
}

void ucHorizontal3DLine::UserControl_Resize() {
  if (Height() != kHeight) Move({Left(), Top(), Width(), kHeight});
  HDC surface = SurfaceDC();
  // Without a surface nothing is drawn; OnCreated calls this again once the control is placed.
  if (!surface) return;
  ClearSurface();
  DrawRow(surface, 0, ScaleWidth(), kLineA);
  DrawRow(surface, platform::TwipsToPixels(kLineBTop), ScaleWidth(), kLineB);
  Refresh();
}

}  // namespace updater
