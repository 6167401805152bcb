#pragma once
// The pieces of the progress bar's public gradient painters (ProgressBar::GradientTwoColour and
// ProgressBar::DrawGradientFourColour): colour channels, the platform's 16-bit vertex channels,
// and ramps of 24-bit bitmap pixels.
#include <cstdint>
#include <vector>

namespace sarvinel {

// The channels of a colour 0x00BBGGRR.
int32_t RedOf(int32_t colour);
int32_t GreenOf(int32_t colour);
int32_t BlueOf(int32_t colour);

// The low 16 bits of `value` as they are, so that 0xFF00 (a channel of 255 as a gradient vertex
// takes it) stays 0xFF00.
uint16_t LongToWord(int32_t value);

// `difference` / `count` in single precision; 0 when either is 0.
float StepPerUnit(int32_t difference, int32_t count);

// A pixel of a 24-bit device-independent bitmap row.
struct ColourTriple {
  uint8_t blue;
  uint8_t green;
  uint8_t red;

  friend bool operator==(const ColourTriple&, const ColourTriple&) = default;
};
static_assert(sizeof(ColourTriple) == 3, "a bitmap row holds three bytes a pixel");

// `count` + 1 pixels from `start` to `end`: entry i has each channel round(step x i + start),
// halves to even, where step is StepPerUnit(end - start, count). Entry 0 is `start`; the last
// entry is `end` up to rounding. Throws std::invalid_argument for a negative count.
std::vector<ColourTriple> ColourRamp(int32_t count, ColourTriple start, ColourTriple end);

}  // namespace sarvinel
