/*
 * Paints pictures off screen with GDI. A Canvas makes a 32-bit top-down DIB section, selects it
 * into a memory DC and fills it with the background. Each drawing call then makes its own pen,
 * brush or font, selects it for that one call and lets it go. When the bitmap or the DC could not
 * be made, every drawing call does nothing. Finish takes the bitmap out of the DC and closes the
 * DC before handing the bitmap to a Picture, so all drawing belongs before it.
 */
#include "platform/Canvas.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/Numbers.h"
#include "platform/Units.h"

namespace platform {
namespace {

// A gradient's vertex takes each channel in the high byte of 16 bits.
TRIVERTEX Vertex(LONG x, LONG y, COLORREF colour) {
  const Channels channels = ChannelsOf(colour);
  TRIVERTEX vertex{};
  vertex.x = x;
  vertex.y = y;
  // For example a channel of 200 (0xC8) becomes 0xC800, with the low byte left zero.
  vertex.Red = static_cast<COLOR16>(channels.red << 8);
  vertex.Green = static_cast<COLOR16>(channels.green << 8);
  vertex.Blue = static_cast<COLOR16>(channels.blue << 8);
  return vertex;
}

// A 32-bit bitmap of top-down rows.
OwnedBitmap NewBitmap(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // The height is negated because a negative height in BITMAPINFOHEADER means the first row in
  // memory is the top one; a positive height would store the rows bottom-up.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const WindowDC screen(nullptr);
  return OwnedBitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
}

OwnedDC NewMemoryDC() {
  const WindowDC screen(nullptr);
  return OwnedDC(CreateCompatibleDC(screen.get()));
}

// Painted text is smoothed.
OwnedFont TextFont(const TextStyle& style) {
  return CreateDesignFont(Font{style.face, style.points, style.bold, style.italic, false},
                          ANTIALIASED_QUALITY);
}

}  // namespace

void GradientRectangle(HDC dc, const RECT& area, COLORREF from, COLORREF to, ULONG mode) {
  // The two vertices sit at opposite corners, and the one GRADIENT_RECT joins vertex 0 to vertex
  // 1; mode chooses whether the colour runs from top to bottom or from left to right.
  TRIVERTEX vertices[2] = {Vertex(area.left, area.top, from), Vertex(area.right, area.bottom, to)};
  GRADIENT_RECT rect{0, 1};
  GradientFill(dc, vertices, 2, &rect, 1, mode);
}

int FontPixelHeight(double points) {
  constexpr double kDesignDotsPerInch = 96.0;
  constexpr double kPointsPerInch = 72.0;
  // Points are turned into pixels at a fixed 96 dots per inch, whatever the screen: 9 points give
  // 9 * 96 / 72 = 12 pixels, and 10 points give 13.33, which rounds to 13.
  return static_cast<int>(RoundHalfEven(points * kDesignDotsPerInch / kPointsPerInch));
}

OwnedFont CreateDesignFont(const Font& font, BYTE quality) {
  LOGFONTA lf{};
  // A negative height asks for the character height in pixels, without internal leading, rather
  // than the cell height.
  lf.lfHeight = -FontPixelHeight(font.size);
  lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = font.italic;
  lf.lfUnderline = font.underline;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = quality;
  // lstrcpynA copies at most LF_FACESIZE - 1 characters and always ends the copy with a null, so a
  // longer face name is cut short.
  lstrcpynA(lf.lfFaceName, font.name.c_str(), LF_FACESIZE);
  return OwnedFont(CreateFontIndirectA(&lf));
}

// The members are built in order. The DC is made only when the bitmap was made, and the selection
// puts the bitmap into that DC, so the bitmap and the DC must be declared before the selection.
Canvas::Canvas(int width, int height, COLORREF background)
    : width_(width),
      height_(height),
      bitmap_(NewBitmap(width, height)),
      dc_(bitmap_ ? NewMemoryDC() : OwnedDC()),
      selection_(dc_.get(), bitmap_.get()) {
  Fill(RECT{0, 0, width, height}, background);
}

Picture Canvas::Finish() {
  // The bitmap is taken out of the DC before the DC is closed, and release gives up the canvas's
  // ownership of it to the Picture.
  selection_.Undo();
  dc_.Close();
  return Picture::FromBitmap(bitmap_.release());
}

void Canvas::Fill(const RECT& area, COLORREF colour) {
  if (!dc_) return;
  const OwnedBrush brush(CreateSolidBrush(colour));
  FillRect(dc_.get(), &area, brush.get());
}

void Canvas::VerticalGradient(const RECT& area, COLORREF top, COLORREF bottom) {
  if (dc_) GradientRectangle(dc_.get(), area, top, bottom, GRADIENT_FILL_RECT_V);
}

void Canvas::HorizontalGradient(const RECT& area, COLORREF left, COLORREF right) {
  if (dc_) GradientRectangle(dc_.get(), area, left, right, GRADIENT_FILL_RECT_H);
}

void Canvas::Frame(const RECT& area, COLORREF colour) {
  if (!dc_) return;
  const OwnedBrush brush(CreateSolidBrush(colour));
  FrameRect(dc_.get(), &area, brush.get());
}

void Canvas::Line(int x1, int y1, int x2, int y2, COLORREF colour, int thickness) {
  if (!dc_) return;
  const OwnedPen pen(CreatePen(PS_SOLID, thickness, colour));
  const Selection selected(dc_.get(), pen.get());
  MoveToEx(dc_.get(), x1, y1, nullptr);
  LineTo(dc_.get(), x2, y2);
}

void Canvas::RoundBox(const RECT& area, int corner, COLORREF outline, COLORREF fill) {
  if (!dc_) return;
  const OwnedPen pen(CreatePen(PS_SOLID, 1, outline));
  // CLR_INVALID as the fill means outline only: no brush is made, and the stock null brush leaves
  // the inside as it was.
  const OwnedBrush brush(fill == CLR_INVALID ? nullptr : CreateSolidBrush(fill));
  const Selection selectedPen(dc_.get(), pen.get());
  const Selection selectedBrush(dc_.get(),
                                fill == CLR_INVALID ? GetStockObject(NULL_BRUSH) : brush.get());
  RoundRect(dc_.get(), area.left, area.top, area.right, area.bottom, corner, corner);
}

void Canvas::RoundGradientBox(const RECT& area, int corner, COLORREF outline, COLORREF top,
                              COLORREF bottom) {
  if (!dc_) return;
  const OwnedRegion clip(
      CreateRoundRectRgn(area.left, area.top, area.right + 1, area.bottom + 1, corner, corner));
  // The gradient is painted through a rounded clip, and the clip is lifted before the outline is
  // drawn with no fill, so the outline lies over the gradient without covering it.
  SelectClipRgn(dc_.get(), clip.get());
  VerticalGradient(area, top, bottom);
  SelectClipRgn(dc_.get(), nullptr);
  RoundBox(area, corner, outline, CLR_INVALID);
}

void Canvas::Disc(int centreX, int centreY, int radius, COLORREF colour) {
  if (!dc_) return;
  const OwnedPen pen(CreatePen(PS_SOLID, 1, colour));
  const OwnedBrush brush(CreateSolidBrush(colour));
  const Selection selectedPen(dc_.get(), pen.get());
  const Selection selectedBrush(dc_.get(), brush.get());
  // The bounds run from centre - radius to centre + radius + 1; for example radius 3 at x 10 gives
  // 7 to 14.
  Ellipse(dc_.get(), centreX - radius, centreY - radius, centreX + radius + 1,
          centreY + radius + 1);
}

void Canvas::Polygon(const POINT* points, int count, COLORREF colour) {
  if (!dc_) return;
  const OwnedPen pen(CreatePen(PS_SOLID, 1, colour));
  const OwnedBrush brush(CreateSolidBrush(colour));
  const Selection selectedPen(dc_.get(), pen.get());
  const Selection selectedBrush(dc_.get(), brush.get());
  ::Polygon(dc_.get(), points, count);
}

void Canvas::Arc(int centreX, int centreY, int radius, double fromDegrees, double toDegrees,
                 COLORREF colour, int thickness) {
  if (!dc_) return;
  std::vector<POINT> points;
  // The arc is drawn as 24 straight segments through 25 points. Angles count counter-clockwise
  // from the positive x axis, so sine is subtracted from y, which grows downwards: radius 10 at 90
  // degrees gives (centreX, centreY - 10).
  const int steps = 24;
  for (int i = 0; i <= steps; ++i) {
    const double degrees = fromDegrees + (toDegrees - fromDegrees) * i / steps;
    const double radians = degrees * std::numbers::pi / 180.0;
    points.push_back(POINT{centreX + static_cast<LONG>(RoundHalfEven(radius * std::cos(radians))),
                           centreY - static_cast<LONG>(RoundHalfEven(radius * std::sin(radians)))});
  }
  const OwnedPen pen(CreatePen(PS_SOLID, thickness, colour));
  const Selection selected(dc_.get(), pen.get());
  Polyline(dc_.get(), points.data(), static_cast<int>(points.size()));
}

void Canvas::Text(const RECT& area, std::string_view text, const TextStyle& style, UINT format) {
  if (!dc_) return;
  const OwnedFont font = TextFont(style);
  const Selection selectedFont(dc_.get(), font.get());
  SetBkMode(dc_.get(), TRANSPARENT);
  SetTextColor(dc_.get(), style.colour);
  // DrawTextA takes a rectangle it may change, so it gets a copy of the area.
  RECT box = area;
  const std::string copy(text);
  // DT_NOPREFIX prints an ampersand as itself rather than as an underline marker, and DT_NOCLIP
  // lets the text run past the area.
  DrawTextA(dc_.get(), copy.c_str(), static_cast<int>(copy.size()), &box,
            format | DT_NOPREFIX | DT_NOCLIP);
}

// Gives the columns where the ink begins and ends. The first letter's A width (its left bearing)
// and the last letter's C width (its right bearing) trim the advance width: a width of 50 with A
// of 2 and C of -1 gives 2 to 51. If either ABC call fails, the full 0 to width is kept.
TextColumns Canvas::TextInk(std::string_view text, const TextStyle& style) const {
  if (!dc_ || text.empty()) return {};
  const OwnedFont font = TextFont(style);
  const Selection selectedFont(dc_.get(), font.get());
  SIZE size{};
  GetTextExtentPoint32A(dc_.get(), text.data(), static_cast<int>(text.size()), &size);
  TextColumns ink{0, size.cx};
  ABC first{};
  ABC last{};
  // Letters are read as unsigned bytes, so a letter above 127 does not become a negative code.
  const auto letter = [](char c) { return static_cast<UINT>(static_cast<unsigned char>(c)); };
  if (GetCharABCWidthsA(dc_.get(), letter(text.front()), letter(text.front()), &first) &&
      GetCharABCWidthsA(dc_.get(), letter(text.back()), letter(text.back()), &last)) {
    ink.left = first.abcA;
    ink.right = size.cx - last.abcC;
  }
  return ink;
}

void Canvas::Icon(HICON icon, int x, int y, int size) {
  // Draws the icon scaled to a square of size pixels with its top-left corner at x, y; DI_NORMAL
  // uses both its image and its mask.
  if (dc_) DrawIconEx(dc_.get(), x, y, icon, size, size, 0, nullptr, DI_NORMAL);
}

}  // namespace platform
