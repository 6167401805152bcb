#pragma once
// The ten looks of the wizard's progress bar and its centred text: where each look's fill ends
// (functions of values) and how it is drawn onto a device context.
//
// W and H below are the client width and height; P is the percentage, at most 100 and without a
// lower limit. Fractions become whole pixels by rounding a half to the even neighbour, and a
// result outside the 32-bit range throws std::overflow_error.
#include <windows.h>

#include <cstdint>
#include <string>

#include "update/XP_ProgressBarDrawing.h"

namespace updater {

// The look, the value of the bar's Scrolling; any other value is drawn as XPContinuous.
enum ScrollingStyle : int32_t {
  XPBlocks = 0,         // XP frame; tube-shaded bar cut into 6-pixel blocks by 2-pixel gaps
  XPContinuous = 1,     // XP frame; tube-shaded bar without gaps
  XPSearching = 2,      // XP frame; three gradient blocks travelling with the value
  Flat = 3,             // tinted frame; flat tinted fill
  EtchedGradient = 4,   // etched edge; left-to-right gradient
  LayeredGradient = 5,  // tinted frame; top-to-bottom track and bar, end line
  Dark = 6,             // black ground; gradient out of black; light text
  Hatched = 7,          // bump edge; hatch-brush fill
  Patterned = 8,        // sunken edge; fill with a pattern made from the bar's picture
  Glossy = 9,           // two-half glossy track and bar inside the XP frame
};

// What one draw reads from the bar.
struct BarLook {
  int32_t Percent = 0;        // at most 100
  platform::Color Color = 0;  // translated
  int32_t Scrolling = XPBlocks;
  int32_t Orientation = 0;  // 0 horizontal, any other value vertical (XP looks only)
  int32_t BrushStyle = 0;   // the hatch style of Hatched
  HBITMAP Image = nullptr;  // the pattern of Patterned; none draws the edge alone
  bool ShowText = false;
  HFONT Font = nullptr;  // the text's
};

// The drawing state a draw leaves behind.
struct BarDrawing {
  RECT ClientRect{};  // the client rectangle; the XP looks move its left edge 3 right meanwhile
  RECT BarRect{};     // the filled part
  RECT GapRect{};     // the last white gap between two blocks of XPBlocks
  RECT TextRect{};    // where the text stands
  int32_t BlockWidth = 0;  // 6 for XPBlocks, else 0
  int32_t BlockGap = 0;    // 2 once an XP look was drawn
  double FillFraction = 0;
};

// ---- geometry -------------------------------------------------------------------------------

// The first step of the XP looks: from the client rectangle in `drawing`, the block geometry,
// the fill fraction P / 98 (not below 0) and BarRect, whose right edge (horizontal) or top edge
// (vertical) is snapped to whole blocks of 8 pixels (XPBlocks) or 2 pixels, counted from x = 3 or
// from the bottom.
void LayoutXP(BarDrawing& drawing, int32_t Scrolling, int32_t Orientation, int32_t P);

// Where the fill of a look other than the XP ones ends, as the look uses it: Flat's right edge
// round(W x P / 100); EtchedGradient's last column 2 + round((W - 4) x P / 100); LayeredGradient,
// Hatched and Patterned round(W x P / 101); Dark's last column 2 + round((W - 5) x P / 100);
// Glossy round((W - 4) x P / 100).
int32_t FillEnd(int32_t Scrolling, int32_t W, int32_t P);

// The left edge of block i (0 to 2) of XPSearching lying horizontally: 12 pixels apart, the group
// starting 45 pixels before the fill end at 0 percent and at the fill end at 100 percent.
int32_t SearchingBlockLeft(int32_t barRight, int32_t i, int32_t P);

// The rectangle of a text of `size` centred in a W x H client area.
RECT CenteredTextRect(int32_t W, int32_t H, SIZE size);

// The bar's text: "Searching.." for XPSearching, else the percentage followed by " %".
std::string BarText(int32_t Scrolling, int32_t P);

// ---- drawing --------------------------------------------------------------------------------

// Draws the whole bar onto `hdc`: the ground (black for Dark, else white), the look, and the text
// when it is shown. `client` is the client rectangle (left and top 0). The target keeps the
// background mode transparent once the text was drawn, the background colour of Hatched and the
// last text colour; every font, pen and brush it displaced is selected back.
void DrawBar(HDC hdc, const RECT& client, const BarLook& look, BarDrawing& drawing);

}  // namespace updater
