#pragma once
// A bitmap being painted with GDI (the windows' pictures are drawn at start-up instead of being
// shipped as image files), and the one rule by which both programs size their fonts.
#include <windows.h>

#include <string>
#include <string_view>

#include "platform/Handles.h"
#include "platform/Picture.h"

namespace platform {

struct Font {
  std::string name = "MS Sans Serif";
  double size = 8.25;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;

  friend bool operator==(const Font&, const Font&) = default;
};

// The pixel height of a font of `points` on the 96 dpi screen the designs were made for, a half
// pixel going to the even neighbour. Every font of the programs is sized by this rule, as every
// place is (15 twips a pixel), so a caption keeps fitting the control its design made for it.
int FontPixelHeight(double points);

// The font as a GDI font; `quality` as LOGFONT takes it (DEFAULT_QUALITY, ANTIALIASED_QUALITY).
[[nodiscard]] OwnedFont CreateDesignFont(const Font& font, BYTE quality = DEFAULT_QUALITY);

// Paints `area` (right and bottom exclusive) with a gradient from `from` to `to`: `mode`
// GRADIENT_FILL_RECT_H runs from left to right, GRADIENT_FILL_RECT_V from top to bottom. An empty
// area paints nothing.
void GradientRectangle(HDC dc, const RECT& area, COLORREF from, COLORREF to, ULONG mode);

// How painted text looks: a face, a size in points, weight and slant.
struct TextStyle {
  const char* face = "Tahoma";
  double points = 8.25;
  bool bold = false;
  bool italic = false;
  COLORREF colour = RGB(0, 0, 0);
};

struct TextColumns {
  int left = 0;
  int right = 0;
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
  // The columns that the letters of `text` set in `style` at x 0 cover: from the first
  // letter's left edge to the last one's right edge (exclusive), which side bearings can put
  // left of 0 or short of the advance.
  TextColumns TextInk(std::string_view text, const TextStyle& style) const;
  // An icon drawn `size` pixels square with its top left corner at (x, y).
  void Icon(HICON icon, int x, int y, int size);

  // Ends the painting and hands the bitmap over; the canvas is empty afterwards.
  [[nodiscard]] Picture Finish();

 private:
  int width_;
  int height_;
  // In this order, so that the bitmap is deselected before the DC goes, and the DC goes before
  // the bitmap.
  OwnedBitmap bitmap_;
  OwnedDC dc_;
  Selection selection_;
};

}  // namespace platform
