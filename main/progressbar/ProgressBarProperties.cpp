/*
 * Applies the clamping rules for Min, Value and Max, and holds one published description for each
 * property name. The three setters' rules each take the current other bound as an argument.
 */
#include "main/progressbar/ProgressBarProperties.h"

namespace sarvinel {

namespace {

// The program's integers wrap around instead of failing.
int32_t WrappingAdd(int32_t a, int32_t b) {
  // The sum is done in unsigned arithmetic, where overflow is defined. For example, INT32_MAX + 1
  // comes back as INT32_MIN.
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

int32_t ClampedValue(int32_t newValue, int32_t min, int32_t max) {
  // The upper bound is applied first, then the lower, so when Min lies above Max, Min wins. For
  // example, 50 with Min 10 and Max 5 gives 5, then 10.
  int32_t value = newValue > max ? max : newValue;
  if (value < min) value = min;
  return value;
}

int32_t ClampedMax(int32_t newValue, int32_t min) {
  int32_t max = newValue < 1 ? 1 : newValue;
  // For example, a new Max of 0 with Min 5 becomes 1, then 6.
  if (max <= min) max = WrappingAdd(min, 1);
  return max;
}

int32_t ClampedMin(int32_t newValue, int32_t max) {
  // For example, a new Min of 10 with Max 10 becomes 9. With Max 0 it becomes -1, then 0.
  int32_t min = newValue >= max ? WrappingAdd(max, -1) : newValue;
  if (min < 0) min = 0;
  return min;
}

const std::array<PropertyDescription, 16> kProgressBarPropertyDescriptions{{
    {barProperty::kValue, "Progressbar Value."},
    {barProperty::kMax, "Progressbar Max Value."},
    {barProperty::kMin, "Progressbar Min Value."},
    {barProperty::kRoundedValue, "Progressbar Rounded Corner Value."},
    {barProperty::kEnabled, "Progressbar Enabled/Disabled."},
    {barProperty::kTheme, "Progressbar Styles."},
    {barProperty::kTextStyle, "Progressbar Text Style."},
    {barProperty::kOrientations, ""},
    {barProperty::kTextAlignment, "Progressbar Text Alignment."},
    {barProperty::kText, "Progressbar Text."},
    {barProperty::kTextEffectColor, "Progressbar Text Effect Color."},
    {barProperty::kTextEffect, "Progressbar Text Effect."},
    {barProperty::kTextForeColor, "Progressbar Text Color."},
    {barProperty::kTextFont, "Progressbar Text Font."},
    {barProperty::kPBSCustomeColor1, "Progressbar Style Custome Color 1."},
    {barProperty::kPBSCustomeColor2, "Progressbar Style Custome Color 2."},
}};

}  // namespace sarvinel
