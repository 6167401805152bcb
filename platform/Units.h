#pragma once
// Design data of the windows is written in twips and colour values of the form 0x00BBGGRR, with
// system colours as 0x800000nn (nn = the COLOR_ index). Every conversion happens here.
#include <windows.h>

#include <cstdint>

namespace platform {

// The designs were made for 96 dots per inch: 1440 twips per inch make 15 twips a pixel.
constexpr int kTwipsPerPixel = 15;

// Pixels of a length in twips, rounded to the nearest pixel (a half to the even neighbour).
int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);

// A colour as the designs give it: 0x00BBGGRR, or a system colour 0x800000nn.
using Color = uint32_t;
constexpr Color kSystemColorFlag = 0x80000000u;
constexpr Color SystemColor(int index) { return kSystemColorFlag | static_cast<Color>(index); }
constexpr Color kWindowBackground = kSystemColorFlag | COLOR_WINDOW;  // 0x80000005
constexpr Color kButtonFace = kSystemColorFlag | COLOR_BTNFACE;       // 0x8000000F
constexpr Color kButtonText = kSystemColorFlag | COLOR_BTNTEXT;       // 0x80000012
constexpr Color kWindowText = kSystemColorFlag | COLOR_WINDOWTEXT;    // 0x80000008

// The colour GDI draws with: system colours are looked up now.
COLORREF ToColorRef(Color color);

// The three channels of a colour, each 0 to 255.
struct Channels {
  int32_t red = 0;
  int32_t green = 0;
  int32_t blue = 0;

  friend bool operator==(const Channels&, const Channels&) = default;
};

// The channels of 0x00BBGGRR; the top byte is no channel, so a system colour is looked up
// first.
constexpr Channels ChannelsOf(Color color) {
  return {static_cast<int32_t>(color & 0xFF), static_cast<int32_t>((color >> 8) & 0xFF),
          static_cast<int32_t>((color >> 16) & 0xFF)};
}

// The colour 0x00BBGGRR of three channels from 0 to 255.
constexpr Color ColorOf(const Channels& channels) {
  return static_cast<Color>(channels.red) | static_cast<Color>(channels.green) << 8 |
         static_cast<Color>(channels.blue) << 16;
}

// A place and size inside a window or container, in twips.
struct Place {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The same place in pixels.
RECT ToPixels(const Place& place);

}  // namespace platform
