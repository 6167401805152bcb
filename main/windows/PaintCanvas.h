#pragma once
// A bitmap being painted with GDI: the windows' background pictures are drawn once at start-up
// instead of being shipped as image files.
#include <windows.h>

#include <string_view>

#include "platform/Handles.h"
#include "platform/Picture.h"

namespace sarvinel {

// How painted text looks: a face, a size in points, weight and slant.
struct TextStyle {
  const char* face = "Tahoma";
  double points = 8.25;
  bool bold = false;
  bool italic = false;
  COLORREF colour = RGB(0, 0, 0);
};

class Canvas {
 public:
  Canvas(int width, int height, COLORREF background = RGB(255, 255, 255));
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  HDC dc() const { return dc_.get(); }

  void Fill(const RECT& area, COLORREF colour);
  void VerticalGradient(const RECT& area, COLORREF top, COLORREF bottom);
  void HorizontalGradient(const RECT& area, COLORREF left, COLORREF right);
  // One-pixel outline just inside `area`.
  void Frame(const RECT& area, COLORREF colour);
  void Line(int x1, int y1, int x2, int y2, COLORREF colour, int thickness = 1);
  // A rounded box: outline and filling; `fill` CLR_INVALID leaves the inside alone.
  void RoundBox(const RECT& area, int corner, COLORREF outline, COLORREF fill);
  // A rounded box whose inside runs from `top` to `bottom`, with an outline.
  void RoundGradientBox(const RECT& area, int corner, COLORREF outline, COLORREF top,
                        COLORREF bottom);
  void Disc(int centreX, int centreY, int radius, COLORREF colour);
  void Polygon(const POINT* points, int count, COLORREF colour);
  // An arc of the circle around the centre, between two angles in degrees (0 = east, counter-
  // clockwise).
  void Arc(int centreX, int centreY, int radius, double fromDegrees, double toDegrees,
           COLORREF colour, int thickness);
  // Text in `area` with DrawText's format flags (DT_CENTER, DT_VCENTER, DT_SINGLELINE, ...);
  // a text wider than the area overflows it on both sides instead of being cut.
  void Text(const RECT& area, std::string_view text, const TextStyle& style, UINT format);

  // Ends the painting and hands the bitmap over; the canvas is empty afterwards.
  platform::Picture Finish();

 private:
  int width_;
  int height_;
  // In this order, so that the bitmap is deselected before the DC goes, and the DC goes before
  // the bitmap.
  platform::OwnedBitmap bitmap_;
  platform::OwnedDC dc_;
  platform::Selection selection_;
};

// The pixel height a font of `points` has on the 96 dpi screen the designs were made for.
int FontPixelHeight(double points);

}  // namespace sarvinel
