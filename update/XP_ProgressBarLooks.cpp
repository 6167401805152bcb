/*
 * Paints each look of the progress bar onto a device context and works out the geometry the looks
 * share. DrawBar stores the client rectangle in the caller's BarDrawing and runs a BarPainter,
 * which fills the ground, dispatches on Scrolling to one look's method and ends with the text. The
 * XP looks run LayoutXP first, then the body, the XPBlocks gaps and the frame, in that order, each
 * reading the rectangles the step before wrote into the shared BarDrawing. FillEnd,
 * SearchingBlockLeft, CenteredTextRect and BarText depend only on their arguments and are also
 * called by the painter.
 */
#include "update/XP_ProgressBarLooks.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/Handles.h"
#include "platform/Numbers.h"

namespace updater {
namespace {

using platform::ToInt32Checked;

constexpr Color kWhite = 0xFFFFFF;
constexpr Color kBlack = 0x000000;
constexpr Color kSilver = 0xC0C0C0;
constexpr int32_t kSearchingBlockWidth = 10;

// round(length x (P / divisor)): the quotient is formed first.
int32_t Scaled(int32_t length, int32_t P, double divisor) {
  // Example: length 200, P = 50 and divisor 101 give 200 x 0.49505 = 99.01, rounded to 99.
  return ToInt32Checked(length * (P / divisor));
}

int32_t CheckedSum(int32_t a, int32_t b) {
  int32_t sum = 0;
  // __builtin_add_overflow, a GCC and Clang builtin, reports a sum that does not fit in int32_t;
  // such a sum throws instead of wrapping.
  if (__builtin_add_overflow(a, b, &sum)) throw std::overflow_error("a sum beyond 32 bits");
  return sum;
}

// The XP frame, its coordinates counted from the left or top edge when 0 or more and from the
// right or bottom edge when negative (-1 is the last pixel).
struct FrameLine {
  int32_t x1, y1, x2, y2;
  Color colour;
};
struct FramePixel {
  int32_t x, y;
  Color colour;
};

constexpr Color kFrameDark = 0xBEBEBE;
constexpr Color kFrameLight = 0xEFEFEF;
constexpr Color kFrameOutline = 0x686868;

constexpr FrameLine kFrameLines[] = {
    {2, 1, -2, 1, kFrameDark},  {2, -2, -2, -2, kFrameLight}, {1, 2, 1, -2, kFrameDark},
    {2, 2, 2, -2, kFrameLight}, {2, 2, -2, 2, kFrameLight},   {-2, 2, -2, -2, kFrameLight},
};

// The rounded corners: the left column of pixels top to bottom, then the right one.
constexpr FramePixel kCornerPixels[] = {
    {0, 0, 0xFFFFFF},   {0, 1, 0xA6ABAC},   {0, 2, 0x7D7E7F},   {1, 0, 0xA7ABAC},
    {1, 1, 0x777777},   {2, 0, 0x7D7E7F},   {2, 2, 0xBEBEBE},   {0, -1, 0xFFFFFF},
    {1, -1, 0xA6ABAC},  {2, -1, 0x7D7E7F},  {0, -3, 0x7D7E7F},  {0, -2, 0xA7ABAC},
    {1, -2, 0x777777},  {-1, 0, 0xFFFFFF},  {-1, 1, 0xBEBEBE},  {-1, 2, 0x7D7E7F},
    {-2, 2, 0xBEBEBE},  {-2, 1, 0x686868},  {-1, -1, 0xFFFFFF}, {-1, -2, 0xBEBEBE},
    {-1, -3, 0x7D7E7F}, {-2, -2, 0x777777}, {-2, -1, 0xBEBEBE}, {-3, -1, 0x7D7E7F},
};

// Example: -2 in a width of 100 gives 98; 2 stays 2.
int32_t FromEdge(int32_t coordinate, int32_t size) {
  return coordinate < 0 ? size + coordinate : coordinate;
}

class BarPainter {
 public:
  // W and H are the client's right and bottom, which are its width and height because the
  // rectangle starts at 0, 0; fixing them here keeps them unchanged by the later 3-pixel shifts of
  // ClientRect.left.
  BarPainter(HDC hdc, const BarLook& look, BarDrawing& drawing)
      : hdc_(hdc),
        look_(look),
        d_(drawing),
        W(drawing.ClientRect.right),
        H(drawing.ClientRect.bottom),
        P(look.Percent) {}

  void Draw() {
    FillRectangle(d_.ClientRect, look_.Scrolling == Dark ? kBlack : kWhite, hdc_);
    switch (look_.Scrolling) {
      case Glossy:
        DrawGlossy();
        break;
      case Flat:
        DrawFlat();
        break;
      case EtchedGradient:
        DrawEtchedGradient();
        break;
      case LayeredGradient:
        DrawLayeredGradient();
        break;
      case Dark:
        DrawDark();
        break;
      case Hatched:
        DrawHatched();
        break;
      case Patterned:
        DrawPatterned();
        break;
      // XPBlocks, XPContinuous, XPSearching and every unlisted value take this branch; LayoutXP
      // must run first because the body and gaps read the BarRect and block sizes it sets, and the
      // frame comes last so it lies on top.
      default:
        LayoutXP(d_, look_.Scrolling, look_.Orientation, P);
        DrawXPBody();
        if (look_.Scrolling == XPBlocks) DrawXPBlockGaps();
        DrawXPFrame();
        break;
    }
    DrawBarText();
  }

 private:
  Color Tint(int32_t amount) const { return TintColor(look_.Color, amount); }
  Color Shade(int32_t weight) const { return BlendColors(look_.Color, kBlack, weight); }
  bool Horizontal() const { return look_.Orientation == 0; }

  void DrawXPBody() {
    const Color colour = look_.Color;
    if (Horizontal()) {
      // Even 0 percent shows the first 8 pixels of bar.
      if (d_.BarRect.right <= 14) d_.BarRect.right = 12;
      // A bar reaching within 4 pixels of the right edge gets a body 4 pixels shorter: W = 100 and
      // a bar end of 98 give a body right of 94.
      const RECT body{4, 8, W < d_.BarRect.right + 4 ? d_.BarRect.right - 4 : d_.BarRect.right,
                      H - 8};
      if (look_.Scrolling == XPSearching) {
        for (int32_t i = 0; i < 3; ++i) {
          // Each block is 10 vertical lines (X2 = 9) from y = 3 to H - 2, shading from Tint(220 -
          // 40i) to Tint(200 - 40i), so block 0 is the lightest.
          GradientLines(Tint(220 - 40 * i), Tint(200 - 40 * i),
                        SearchingBlockLeft(d_.BarRect.right, i, P), 3, kSearchingBlockWidth - 1,
                        H - 2, hdc_, true);
        }
        return;
      }
      // A tube: lightest at the top and bottom edges, the bar's colour in the middle.
      GradientLines(Tint(150), colour, 4, 3, body.right, 6, hdc_);
      FillRectangle(body, colour, hdc_);
      GradientLines(colour, Tint(150), 4, body.bottom - 2, body.right, 6, hdc_);
      return;
    }
    const RECT body{9, d_.BarRect.top, W - 8, H};
    if (look_.Scrolling == XPSearching) {
      for (int32_t i = 0; i < 3; ++i) {
        // Vertical blocks stack downward from the bar's top, 12 pixels apart, each 10 horizontal
        // lines drawn from x = W - 2 towards x = 2.
        const int32_t top = d_.BarRect.top + i * (d_.BlockGap + kSearchingBlockWidth);
        GradientLines(Tint(220 - 40 * i), Tint(200 - 40 * i), W - 2, top, 2,
                      kSearchingBlockWidth - 1, hdc_);
      }
      return;
    }
    // Columns 4 to 8 here and W - 8 to W - 4 below shade between the tint and the colour on either
    // side of the fill.
    GradientLines(Tint(150), colour, 4, d_.BarRect.top, 4, H, hdc_, true);
    FillRectangle(body, colour, hdc_);
    GradientLines(colour, Tint(150), W - 8, d_.BarRect.top, 4, H, hdc_, true);
  }

  void DrawXPBlockGaps() {
    const platform::OwnedBrush white(CreateSolidBrush(kWhite));
    d_.GapRect = d_.ClientRect;
    const int32_t step = d_.BlockWidth + d_.BlockGap;
    if (Horizontal()) {
      const int32_t last = d_.BarRect.right;
      // Gaps start one block past x = 3 and repeat every 8 pixels: the first fills columns 10 and
      // 11, the next 18 and 19, until x passes the bar's end.
      for (int32_t x = d_.BarRect.left + d_.BlockWidth; x <= last; x += step) {
        d_.GapRect.left = x + 1;
        d_.GapRect.right = x + d_.BlockGap + 1;
        FillRect(hdc_, &d_.GapRect, white.get());
      }
      return;
    }
    const int32_t last = d_.BarRect.top + d_.BlockWidth;
    // Vertically the gaps run up from the bottom: y = H fills rows H - 2 and H - 1, then one every
    // 8 pixels higher while y stays at least 6 below the bar's top.
    for (int32_t y = d_.BarRect.bottom; y >= last; y -= step) {
      d_.GapRect.top = y - 2;
      d_.GapRect.bottom = y + d_.BlockGap - 2;
      FillRect(hdc_, &d_.GapRect, white.get());
    }
  }

  void DrawXPFrame() {
    // Undoes LayoutXP's shift of 3, so the outline surrounds the whole client.
    d_.ClientRect.left -= 3;
    for (const FrameLine& line : kFrameLines) {
      DrawLine(FromEdge(line.x1, W), FromEdge(line.y1, H), FromEdge(line.x2, W),
               FromEdge(line.y2, H), hdc_, line.colour);
    }
    FrameRectangle(d_.ClientRect, kFrameOutline, hdc_);
    // Drawn last, the corner pixels replace whatever the lines and outline left in the corners.
    for (const FramePixel& pixel : kCornerPixels) {
      SetPixelV(hdc_, FromEdge(pixel.x, W), FromEdge(pixel.y, H), TranslateColor(pixel.colour));
    }
  }

  void DrawFlat() {
    FrameRectangle(d_.ClientRect, Tint(100), hdc_);
    // At 100 percent the fill covers the right frame line.
    d_.BarRect = RECT{1, 1, FillEnd(Flat, W, P), H - 1};
    FillRectangle(d_.BarRect, Tint(180), hdc_);
  }

  void DrawEtchedGradient() {
    RECT edge = d_.ClientRect;
    DrawEdge(hdc_, &edge, EDGE_ETCHED, BF_RECT);
    // Vertical lines from x = 2 to 2 + round((W - 4) x P / 100), the last column FillEnd gives
    // EtchedGradient; at 0 percent a single column in Tint(140).
    GradientLines(Tint(140), Tint(200), 2, 2, Scaled(W - 4, P, 100), H - 3, hdc_, true);
  }

  void DrawLayeredGradient() {
    FrameRectangle(d_.ClientRect, Tint(10), hdc_);
    d_.BarRect.right = FillEnd(LayeredGradient, W, P);
    // The track spans rows 2 to H - 3; the bar over it rows 3 to H - 3, and the closing line marks
    // the fill end.
    GradientLines(look_.Color, Tint(100), 2, 2, W - 2, H - 5, hdc_);             // the track
    GradientLines(Tint(250), look_.Color, 3, 3, d_.BarRect.right, H - 6, hdc_);  // the bar
    DrawLine(d_.BarRect.right, 2, d_.BarRect.right, H - 2, hdc_, Tint(25));
  }

  void DrawDark() {
    FrameRectangle(d_.ClientRect, Shade(200), hdc_);
    // Vertical lines from x = 2 to 2 + round((W - 5) x P / 100), shading from black to a 10-tint
    // of the colour darkened to 100 / 255.
    GradientLines(kBlack, TintColor(TranslateColor(Shade(100)), 10), 2, 2, Scaled(W - 5, P, 100),
                  H - 2, hdc_, true);
  }

  void DrawHatched() {
    RECT edge = d_.ClientRect;
    DrawEdge(hdc_, &edge, EDGE_BUMP, BF_RECT);
    d_.BarRect = RECT{2, 2, FillEnd(Hatched, W, P), H - 2};
    // A style outside the 16-bit range throws before any brush is made.
    if (look_.BrushStyle < std::numeric_limits<int16_t>::min() ||
        look_.BrushStyle > std::numeric_limits<int16_t>::max()) {
      throw std::overflow_error("a hatch style beyond 16 bits");
    }
    const platform::OwnedBrush hatch(
        CreateHatchBrush(look_.BrushStyle, TranslateColor(look_.Color)));
    // The hatch's spaces take this colour while the background mode is opaque, as a new target's
    // is; once a text was drawn the mode stays transparent and the spaces show the ground.
    SetBkColor(hdc_, Tint(140));
    FillRect(hdc_, &d_.BarRect, hatch.get());
  }

  void DrawPatterned() {
    RECT edge = d_.ClientRect;
    DrawEdge(hdc_, &edge, BDR_SUNKENOUTER, BF_RECT);
    if (!look_.Image) return;
    const platform::OwnedBrush pattern(CreatePatternBrush(look_.Image));
    // PatBlt paints with the brush selected into the target, so the pattern stays selected until
    // the method returns.
    const platform::Selection selected(hdc_, pattern.get());
    const int32_t end = FillEnd(Patterned, W, P);
    d_.BarRect.right = end;
    // Without a pattern the fill would take whatever brush the target holds: it is left out.
    if (pattern) PatBlt(hdc_, 2, 2, end, H - 4, PATCOPY);
  }

  void DrawGlossy() {
    // H = 24 gives 10.5, rounded to the even 10.
    const int32_t h = ToInt32Checked((H - 3) / 2.0);
    d_.BarRect.right = FillEnd(Glossy, W, P);
    GradientLines(kWhite, kSilver, 2, 2, W - 3, h, hdc_);  // the track's upper half
    // Weight 255 returns kSilver itself, so the lower half is plain silver; starting at row h, it
    // covers the upper half's last rows h to h + 2.
    GradientLines(BlendColors(kSilver, kBlack, 255), kSilver, 2, h, W - 3, h, hdc_);
    GradientLines(Tint(150), Shade(180), 2, 2, d_.BarRect.right, h, hdc_);  // the bar's
    GradientLines(Shade(190), look_.Color, 2, h, d_.BarRect.right, h, hdc_);
    // Cancels the 3 that DrawXPFrame takes off, since Glossy never ran LayoutXP.
    d_.ClientRect.left += 3;
    DrawXPFrame();
  }

  // Where the bar ends for the text, not rounded.
  double TextBarEnd() const { return W * (P / 100.0); }

  void DrawBarText() {
    const std::string text = BarText(look_.Scrolling, P);
    if (!look_.ShowText) return;
    const bool dark = look_.Scrolling == Dark;
    // Only Dark and Glossy draw the part of the text over the bar a second time, in a contrasting
    // colour.
    const bool overBar = dark || look_.Scrolling == Glossy;
    {
      const platform::Selection font(hdc_, look_.Font);
      SetBkMode(hdc_, TRANSPARENT);
      SetTextColor(hdc_, dark ? TranslateColor(kSilver) : kBlack);
      CenterTextRect(text);
      // Where the bar covers the whole text, only the text over the bar shows.
      if (!overBar || d_.TextRect.right >= TextBarEnd()) {
        // W = 200, P = 80: the bar ends at 160, past a text ending at 115, so only DrawTextOverBar
        // draws it.
        DrawTextA(hdc_, text.c_str(), static_cast<int>(text.size()), &d_.TextRect, DT_SINGLELINE);
      }
    }
    // Runs after the font selection above has ended, so it selects the font again itself.
    if (overBar) DrawTextOverBar(text);
  }

  void CenterTextRect(const std::string& text) {
    RECT measured{};
    // DT_CALCRECT only measures: nothing is drawn, and `measured` receives the text's width and
    // height.
    DrawTextA(hdc_, text.c_str(), static_cast<int>(text.size()), &measured, DT_CALCRECT);
    d_.TextRect = CenteredTextRect(
        W, H, SIZE{measured.right - measured.left, measured.bottom - measured.top});
  }

  // The part of the text that lies over the bar, in the over-bar colour on top of the plain text.
  void DrawTextOverBar(const std::string& text) {
    const platform::Selection font(hdc_, look_.Font);
    SetBkMode(hdc_, TRANSPARENT);
    if (TextBarEnd() < d_.TextRect.left) return;
    SetTextColor(hdc_, look_.Scrolling == Dark ? TranslateColor(Tint(80)) : kWhite);
    // The right edge becomes the bar's end and DrawTextA clips to the rectangle: W = 200, P = 50
    // and a 30-pixel text give over-bar columns 85 to 99.
    d_.TextRect.left = ToInt32Checked(W / 2.0 - (d_.TextRect.right - d_.TextRect.left) / 2.0);
    d_.TextRect.right = ToInt32Checked(TextBarEnd());
    DrawTextA(hdc_, text.c_str(), static_cast<int>(text.size()), &d_.TextRect, DT_SINGLELINE);
  }

  HDC hdc_;
  const BarLook& look_;
  BarDrawing& d_;
  const int32_t W;
  const int32_t H;
  const int32_t P;
};

}  // namespace

void LayoutXP(BarDrawing& drawing, int32_t Scrolling, int32_t Orientation, int32_t P) {
  BarDrawing& d = drawing;
  // Only XPBlocks has blocks; the step is 8 pixels for it and 2 for the other XP looks.
  d.BlockWidth = Scrolling == XPBlocks ? 6 : 0;
  d.BlockGap = 2;
  d.ClientRect.left += 3;
  d.BarRect = d.ClientRect;
  // P = 50 gives 0.5102; P = 100 gives 1.0204, past the right edge before snapping.
  d.FillFraction = std::max(0.0, P / 98.0);
  const int32_t step = d.BlockWidth + d.BlockGap;
  if (Orientation == 0) {
    int32_t end = ToInt32Checked(d.ClientRect.left +
                                 (d.ClientRect.right - d.ClientRect.left) * d.FillFraction);
    // The remainder is 0 or more, so the end moves left: W = 200, P = 50 give 3 + 197 x 0.5102 =
    // 103.51, rounded to 104, and XPBlocks takes off 101 mod 8 = 5, ending at 99.
    end -= (end - d.BarRect.left) % step;  // whole steps from x = 3
    d.BarRect.right = std::max<int32_t>(end, d.ClientRect.left);
    return;
  }
  // Vertically the fraction is the empty part, counted down from the top.
  d.FillFraction = 1 - d.FillFraction;
  int32_t top = ToInt32Checked(d.ClientRect.top + d.ClientRect.bottom * d.FillFraction);
  // top - bottom is 0 or negative and C++ keeps the remainder's sign, so top moves down: H = 100,
  // P = 50 give 49, and XPBlocks adds 3, starting the bar at 52.
  top -= (top - d.BarRect.bottom) % step;  // whole steps from the bottom
  d.BarRect.top = std::min<int32_t>(top, d.ClientRect.bottom);
}

int32_t FillEnd(int32_t Scrolling, int32_t W, int32_t P) {
  switch (Scrolling) {
    case Flat:
      return Scaled(W, P, 100);
    case EtchedGradient:
      return CheckedSum(2, Scaled(W - 4, P, 100));
    case LayeredGradient:
    case Hatched:
    case Patterned:
      return Scaled(W, P, 101);
    case Dark:
      return CheckedSum(2, Scaled(W - 5, P, 100));
    case Glossy:
      return Scaled(W - 4, P, 100);
    default: {
      // A horizontal LayoutXP on a client W wide, so the XP looks' end is snapped like the drawn
      // bar.
      BarDrawing horizontal;
      horizontal.ClientRect = RECT{0, 0, W, 0};
      LayoutXP(horizontal, Scrolling, 0, P);
      return horizontal.BarRect.right;
    }
  }
}

int32_t SearchingBlockLeft(int32_t barRight, int32_t i, int32_t P) {
  constexpr int32_t kBlockGap = 2;
  // Bar end 100, P = 60, block 1: 100 + 12 - 18 = 94.
  return ToInt32Checked(barRight + i * (kBlockGap + kSearchingBlockWidth) -
                        (100 - static_cast<double>(P)) / 100 * 45);
}

RECT CenteredTextRect(int32_t W, int32_t H, SIZE size) {
  // W = 200 and a 31-pixel text give 84.5, rounded to the even 84, so the rectangle spans 84 to
  // 115.
  const int32_t left = ToInt32Checked(W / 2.0 - size.cx / 2.0);
  const int32_t top = ToInt32Checked(H / 2.0 - size.cy / 2.0);
  return RECT{left, top, left + size.cx, top + size.cy};
}

std::string BarText(int32_t Scrolling, int32_t P) {
  if (Scrolling == XPSearching) return "Searching..";
  // A negative P stays in the text, as in "-5 %".
  return std::to_string(P) + " %";
}

void DrawBar(HDC hdc, const RECT& client, const BarLook& look, BarDrawing& drawing) {
  // Set before the painter is made, since its constructor takes W and H from it.
  drawing.ClientRect = client;
  BarPainter(hdc, look, drawing).Draw();
}

}  // namespace updater
