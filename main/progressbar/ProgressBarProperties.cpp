#include "main/progressbar/ProgressBarProperties.h"

namespace sarvinel {

namespace {

// The program's integers wrap around instead of failing.
int32_t WrappingAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

int32_t ClampedValue(int32_t newValue, int32_t min, int32_t max) {
  int32_t value = newValue > max ? max : newValue;
  if (value < min) value = min;
  return value;
}

int32_t ClampedMax(int32_t newValue, int32_t min) {
  int32_t max = newValue < 1 ? 1 : newValue;
  if (max <= min) max = WrappingAdd(min, 1);
  return max;
}

int32_t ClampedMin(int32_t newValue, int32_t max) {
  int32_t min = newValue >= max ? WrappingAdd(max, -1) : newValue;
  if (min < 0) min = 0;
  return min;
}

const std::array<PropertyDescription, 16> kProgressBarPropertyDescriptions{{
    {"Value", "Progressbar Value."},
    {"Max", "Progressbar Max Value."},
    {"Min", "Progressbar Min Value."},
    {"RoundedValue", "Progressbar Rounded Corner Value."},
    {"Enabled", "Progressbar Enabled/Disabled."},
    {"Theme", "Progressbar Styles."},
    {"TextStyle", "Progressbar Text Style."},
    {"Orientations", ""},
    {"TextAlignment", "Progressbar Text Alignment."},
    {"Text", "Progressbar Text."},
    {"TextEffectColor", "Progressbar Text Effect Color."},
    {"TextEffect", "Progressbar Text Effect."},
    {"TextForeColor", "Progressbar Text Color."},
    {"TextFont", "Progressbar Text Font."},
    {"PBSCustomeColor1", "Progressbar Style Custome Color 1."},
    {"PBSCustomeColor2", "Progressbar Style Custome Color 2."},
}};

}  // namespace sarvinel
