/*
 * Builds colour ramps and paints gradients for the progress bar. Two-colour gradients are passed
 * to the platform's gradient fill. A four-colour gradient first ramps a left and a right column
 * from top to bottom. Each row is then ramped between those two columns and drawn as a one-row
 * 24-bit bitmap.
 */
#include "main/progressbar/GradientPainters.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "main/progressbar/ProgressBar.h"
#include "platform/Canvas.h"
#include "platform/Numbers.h"

namespace sarvinel {

int32_t RedOf(int32_t colour) { return platform::ChannelsOf(static_cast<Color>(colour)).red; }
int32_t GreenOf(int32_t colour) { return platform::ChannelsOf(static_cast<Color>(colour)).green; }
int32_t BlueOf(int32_t colour) { return platform::ChannelsOf(static_cast<Color>(colour)).blue; }

// The value is masked, not saturated; for example, 0x1FF00 becomes 0xFF00.
uint16_t LongToWord(int32_t value) { return static_cast<uint16_t>(value & 0xFFFF); }

float StepPerUnit(int32_t difference, int32_t count) {
  // A count of 0 gives a step of 0 instead of a division by zero.
  if (difference == 0 || count == 0) return 0;
  return static_cast<float>(static_cast<double>(difference) / count);
}

std::vector<ColourTriple> ColourRamp(int32_t count, ColourTriple start, ColourTriple end) {
  if (count < 0) throw std::invalid_argument("a colour ramp of a negative length");
  const float blueStep = StepPerUnit(end.blue - start.blue, count);
  const float greenStep = StepPerUnit(end.green - start.green, count);
  const float redStep = StepPerUnit(end.red - start.red, count);
  const auto channel = [](float step, int32_t i, uint8_t from) {
    // For example, from 0 to 255 over a count of 2 the step is 127.5, and entry 1 rounds 127.5 to
    // the even 128. The clamp keeps any rounded result within a byte.
    const double value = platform::RoundHalfEven(double{step} * i + from);
    return static_cast<uint8_t>(std::clamp(value, 0.0, 255.0));
  };
  // Both ends are included, so a count of 0 still gives one entry, `start`.
  std::vector<ColourTriple> ramp(static_cast<size_t>(count) + 1);
  for (int32_t i = 0; i <= count; ++i) {
    ramp[static_cast<size_t>(i)] = {channel(blueStep, i, start.blue),
                                    channel(greenStep, i, start.green),
                                    channel(redStep, i, start.red)};
  }
  return ramp;
}

namespace {

ColourTriple TripleOf(Color colour) {
  const auto c = static_cast<int32_t>(colour);
  return {static_cast<uint8_t>(BlueOf(c)), static_cast<uint8_t>(GreenOf(c)),
          static_cast<uint8_t>(RedOf(c))};
}

}  // namespace

void ProgressBar::GradientTwoColour(HDC hDC, ULONG Direction, Color StartColor, Color EndColor,
                                    int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  platform::GradientRectangle(hDC, RECT{Left, Top, Width, Height}, StartColor, EndColor, Direction);
}

void ProgressBar::DrawGradientFourColour(HDC ObjectHDC, int32_t Left, int32_t Top, int32_t Width,
                                         int32_t Height, Color TopLeftColour, Color TopRightColour,
                                         Color BottomLeftColour, Color BottomRightColour) {
  // A width below 1 is rejected, which also keeps the row buffer from being empty.
  if (Width < 1) throw std::invalid_argument("a four-colour gradient less than a pixel wide");
  // Each column has Height + 1 entries, of which only the first Height rows are used.
  const std::vector<ColourTriple> leftColumn =
      ColourRamp(Height, TripleOf(TopLeftColour), TripleOf(BottomLeftColour));
  const std::vector<ColourTriple> rightColumn =
      ColourRamp(Height, TripleOf(TopRightColour), TripleOf(BottomRightColour));

  BITMAPINFO header{};
  header.bmiHeader.biSize = sizeof header.bmiHeader;
  header.bmiHeader.biWidth = Width;
  // Each bitmap is one row high, so every row is drawn by its own call.
  header.bmiHeader.biHeight = 1;
  header.bmiHeader.biPlanes = 1;
  header.bmiHeader.biBitCount = 24;
  header.bmiHeader.biCompression = BI_RGB;
  // One bitmap row: three bytes a pixel, padded to a multiple of four.
  std::vector<uint8_t> row((static_cast<size_t>(Width) * 3 + 3) / 4 * 4);
  for (int32_t i = 0; i < Height; ++i) {
    const size_t y = static_cast<size_t>(i);
    // The ramp has Width + 1 entries, of which only Width are copied. memcpy relies on
    // ColourTriple being exactly three bytes.
    const std::vector<ColourTriple> ramp = ColourRamp(Width, leftColumn[y], rightColumn[y]);
    std::memcpy(row.data(), ramp.data(), static_cast<size_t>(Width) * sizeof(ColourTriple));
    SetDIBitsToDevice(ObjectHDC, Left, Top + i, static_cast<DWORD>(Width), 1, 0, 0, 0, 1,
                      row.data(), &header, DIB_RGB_COLORS);
  }
}

}  // namespace sarvinel
