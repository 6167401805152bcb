/*
 * Paints pictures into an off-screen 32-bit bitmap through a memory DC with plain GDI calls. The
 * constructor creates the DC and bitmap and fills the background. The drawing methods each create
 * their pens, brushes and fonts, select them only for their own call, and release them afterwards
 * through the two RAII helpers. Every drawing method first checks that the DC exists, so a canvas
 * whose creation failed, or one already finished, does nothing. Finish closes the DC and passes
 * the bitmap to a Picture, after which all drawing calls are ignored.
 */
#include "main/windows/PaintCanvas.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/Numbers.h"

namespace sarvinel {
namespace {

// A GDI object that is selected into a DC for one drawing call and deleted afterwards.
class Selected {
 public:
  // A null object, for example from a failed CreatePen, is neither selected nor deleted, and the
  // call then draws with whatever the DC already holds.
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), object_(object) {
    previous_ = object_ ? SelectObject(dc_, object_) : nullptr;
  }
  ~Selected() {
    // The previous object goes back in first, because a GDI object still selected into a DC should
    // not be deleted.
    if (previous_) SelectObject(dc_, previous_);
    if (object_) DeleteObject(object_);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ object_;
  HGDIOBJ previous_ = nullptr;
};

// The stock object stays owned by the system; only the selection is undone.
class SelectedStock {
 public:
  SelectedStock(HDC dc, int stockObject)
      : dc_(dc), previous_(SelectObject(dc, GetStockObject(stockObject))) {}
  ~SelectedStock() { SelectObject(dc_, previous_); }
  SelectedStock(const SelectedStock&) = delete;
  SelectedStock& operator=(const SelectedStock&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

TRIVERTEX Vertex(LONG x, LONG y, COLORREF colour) {
  TRIVERTEX vertex{};
  vertex.x = x;
  vertex.y = y;
  // TRIVERTEX channels are 16-bit, so each 8-bit channel moves into the high byte: 0xFF becomes
  // 0xFF00.
  vertex.Red = static_cast<COLOR16>(GetRValue(colour) << 8);
  vertex.Green = static_cast<COLOR16>(GetGValue(colour) << 8);
  vertex.Blue = static_cast<COLOR16>(GetBValue(colour) << 8);
  return vertex;
}

void Gradient(HDC dc, const RECT& area, COLORREF from, COLORREF to, ULONG mode) {
  TRIVERTEX vertices[2] = {Vertex(area.left, area.top, from), Vertex(area.right, area.bottom, to)};
  // The rectangle runs from vertex 0 (upper left) to vertex 1 (lower right); the mode sets whether
  // the colour changes down or across.
  GRADIENT_RECT rect{0, 1};
  GradientFill(dc, vertices, 2, &rect, 1, mode);
}

}  // namespace

int FontPixelHeight(double points) {
  // Example: 8.25 points gives 11.0, so 11 pixels; 10 points gives 13.33, so 13.
  return static_cast<int>(platform::RoundHalfEven(points * 96.0 / 72.0));
}

Canvas::Canvas(int width, int height, COLORREF background) : width_(width), height_(height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  // The screen DC is needed only to create a compatible DC and the DIB section, and is released
  // right away.
  HDC screen = GetDC(nullptr);
  dc_ = CreateCompatibleDC(screen);
  bitmap_ = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  // The bitmap is selected only when both DC and bitmap exist; the earlier bitmap is kept so that
  // CloseDc can put it back.
  if (dc_ && bitmap_) previousBitmap_ = SelectObject(dc_, bitmap_);
  Fill(RECT{0, 0, width, height}, background);
}

Canvas::~Canvas() {
  CloseDc();
  if (bitmap_) DeleteObject(bitmap_);
}

void Canvas::CloseDc() {
  if (!dc_) return;
  if (previousBitmap_) SelectObject(dc_, previousBitmap_);
  DeleteDC(dc_);
  dc_ = nullptr;
}

// The DC is closed first, which deselects the bitmap; bitmap_ is then cleared so the destructor
// does not delete what the Picture now holds.
platform::Picture Canvas::Finish() {
  CloseDc();
  HBITMAP bitmap = bitmap_;
  bitmap_ = nullptr;
  return platform::Picture::FromBitmap(bitmap);
}

void Canvas::Fill(const RECT& area, COLORREF colour) {
  if (!dc_) return;
  HBRUSH brush = CreateSolidBrush(colour);
  // FillRect takes the brush directly without selecting it, so the brush can be deleted right
  // afterwards.
  FillRect(dc_, &area, brush);
  DeleteObject(brush);
}

void Canvas::VerticalGradient(const RECT& area, COLORREF top, COLORREF bottom) {
  if (dc_) Gradient(dc_, area, top, bottom, GRADIENT_FILL_RECT_V);
}

void Canvas::HorizontalGradient(const RECT& area, COLORREF left, COLORREF right) {
  if (dc_) Gradient(dc_, area, left, right, GRADIENT_FILL_RECT_H);
}

void Canvas::Frame(const RECT& area, COLORREF colour) {
  if (!dc_) return;
  HBRUSH brush = CreateSolidBrush(colour);
  FrameRect(dc_, &area, brush);
  DeleteObject(brush);
}

void Canvas::Line(int x1, int y1, int x2, int y2, COLORREF colour, int thickness) {
  if (!dc_) return;
  Selected pen(dc_, CreatePen(PS_SOLID, thickness, colour));
  MoveToEx(dc_, x1, y1, nullptr);
  LineTo(dc_, x2, y2);
}

void Canvas::RoundBox(const RECT& area, int corner, COLORREF outline, COLORREF fill) {
  if (!dc_) return;
  Selected pen(dc_, CreatePen(PS_SOLID, 1, outline));
  if (fill == CLR_INVALID) {
    // The null brush fills nothing, so only the outline is drawn over what is already there.
    SelectedStock brush(dc_, NULL_BRUSH);
    RoundRect(dc_, area.left, area.top, area.right, area.bottom, corner, corner);
  } else {
    Selected brush(dc_, CreateSolidBrush(fill));
    RoundRect(dc_, area.left, area.top, area.right, area.bottom, corner, corner);
  }
}

void Canvas::RoundGradientBox(const RECT& area, int corner, COLORREF outline, COLORREF top,
                              COLORREF bottom) {
  if (!dc_) return;
  // The clip region is one pixel wider and taller than the area, so that the gradient reaches the
  // outline's right and bottom edge.
  HRGN clip =
      CreateRoundRectRgn(area.left, area.top, area.right + 1, area.bottom + 1, corner, corner);
  SelectClipRgn(dc_, clip);
  VerticalGradient(area, top, bottom);
  // The clip is removed before the outline is drawn, so the outline is not cut off.
  SelectClipRgn(dc_, nullptr);
  DeleteObject(clip);
  RoundBox(area, corner, outline, CLR_INVALID);
}

void Canvas::Disc(int centreX, int centreY, int radius, COLORREF colour) {
  if (!dc_) return;
  Selected pen(dc_, CreatePen(PS_SOLID, 1, colour));
  Selected brush(dc_, CreateSolidBrush(colour));
  // The box's right and bottom edge are not included, so adding one makes it 2 × radius + 1 wide
  // around the centre: radius 3 at 10 covers 7 to 13.
  Ellipse(dc_, centreX - radius, centreY - radius, centreX + radius + 1, centreY + radius + 1);
}

void Canvas::Polygon(const POINT* points, int count, COLORREF colour) {
  if (!dc_) return;
  // A pen of the fill colour makes the edges match the inside.
  Selected pen(dc_, CreatePen(PS_SOLID, 1, colour));
  Selected brush(dc_, CreateSolidBrush(colour));
  ::Polygon(dc_, points, count);
}

void Canvas::Arc(int centreX, int centreY, int radius, double fromDegrees, double toDegrees,
                 COLORREF colour, int thickness) {
  if (!dc_) return;
  std::vector<POINT> points;
  const int steps = 24;
  // 24 segments give 25 points, both ends included. Example: centre (50, 50), radius 10, 0 to 90
  // degrees runs from (60, 50) to (50, 40).
  for (int i = 0; i <= steps; ++i) {
    const double degrees = fromDegrees + (toDegrees - fromDegrees) * i / steps;
    const double radians = degrees * std::numbers::pi / 180.0;
    points.push_back(
        POINT{centreX + static_cast<LONG>(platform::RoundHalfEven(radius * std::cos(radians))),
              centreY - static_cast<LONG>(platform::RoundHalfEven(radius * std::sin(radians)))});
  }
  Selected pen(dc_, CreatePen(PS_SOLID, thickness, colour));
  Polyline(dc_, points.data(), static_cast<int>(points.size()));
}

void Canvas::Text(const RECT& area, std::string_view text, const TextStyle& style, UINT format) {
  if (!dc_) return;
  LOGFONTA font{};
  // A negative height asks for the characters' own height rather than the cell height.
  font.lfHeight = -FontPixelHeight(style.points);
  font.lfWeight = style.bold ? FW_BOLD : FW_NORMAL;
  font.lfItalic = style.italic;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = ANTIALIASED_QUALITY;
  // The face name is cut to fit LF_FACESIZE and is always null-terminated.
  lstrcpynA(font.lfFaceName, style.face, LF_FACESIZE);
  Selected selectedFont(dc_, CreateFontIndirectA(&font));
  // A transparent background lets the gradients beneath show between the letters.
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, style.colour);
  // DrawTextA can change the rectangle it is given, so it works on a copy rather than on `area`.
  RECT box = area;
  const std::string copy(text);
  DrawTextA(dc_, copy.c_str(), static_cast<int>(copy.size()), &box,
            format | DT_NOPREFIX | DT_NOCLIP);
}

}  // namespace sarvinel
