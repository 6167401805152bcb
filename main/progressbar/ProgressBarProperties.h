#pragma once
// The state of the themed progress bar, its sixteen public properties with the texts it
// publishes for them, and the rules that keep Min, Value and Max consistent.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Canvas.h"
#include "platform/Units.h"

namespace sarvinel {

using platform::Color;

// The working colours of one redraw, by role (see ProgressBarThemes.h).
using ThemeColourTable = std::array<Color, 17>;

// Everything a ProgressBar holds. A control that has not been initialised yet holds zeros, an
// empty text, no font and a black colour table.
struct ProgressBarProperties {
  int32_t TextStyle = 0;      // 1 the value, 2 the percentage, 3 Text, else no caption
  int32_t Theme = 0;          // 1 to 10; 10 uses the two custom colours
  int32_t Orientations = 0;   // 1 fills from the left, 2 from the top, else no gradients
  std::string Text;           // the caption of TextStyle 3
  Color TextForeColor = 0;    // the caption itself
  int32_t TextAlignment = 0;  // caption place 1 to 9
  std::optional<platform::Font> TextFont;  // the caption's font
  Color TextEffectColor = 0;               // the caption's effect copies
  int32_t TextEffect = 0;                  // caption look 1 to 5
  int32_t RoundedValue = 0;  // width and height of the ellipse that rounds the corners, pixels
  int32_t Min = 0;
  int32_t Value = 0;
  int32_t Max = 0;
  bool Enabled = false;  // false greys the whole bar and does nothing else
  ThemeColourTable ThemeColours{};
  Color PBSCustomeColor1 = 0;  // the bar of theme 10
  Color PBSCustomeColor2 = 0;  // the background of theme 10

  friend bool operator==(const ProgressBarProperties&, const ProgressBarProperties&) = default;
};

// What each setter stores. Once all three were set: Max >= 1, 0 <= Min < Max, and
// Min <= Value <= Max. Min only bounds Value; the bar's scale starts at 0.
// Value: at most Max, then at least Min.
int32_t ClampedValue(int32_t newValue, int32_t min, int32_t max);
// Max: at least 1, then above Min.
int32_t ClampedMax(int32_t newValue, int32_t min);
// Min: below Max, then not negative.
int32_t ClampedMin(int32_t newValue, int32_t max);

// The names under which the bar publishes its properties, tells its host of a change and keeps
// them in its stored property set.
namespace barProperty {
inline constexpr char kValue[] = "Value";
inline constexpr char kMax[] = "Max";
inline constexpr char kMin[] = "Min";
inline constexpr char kRoundedValue[] = "RoundedValue";
inline constexpr char kEnabled[] = "Enabled";
inline constexpr char kTheme[] = "Theme";
inline constexpr char kTextStyle[] = "TextStyle";
inline constexpr char kOrientations[] = "Orientations";
inline constexpr char kTextAlignment[] = "TextAlignment";
inline constexpr char kText[] = "Text";
inline constexpr char kTextEffectColor[] = "TextEffectColor";
inline constexpr char kTextEffect[] = "TextEffect";
inline constexpr char kTextForeColor[] = "TextForeColor";
inline constexpr char kTextFont[] = "TextFont";
inline constexpr char kPBSCustomeColor1[] = "PBSCustomeColor1";
inline constexpr char kPBSCustomeColor2[] = "PBSCustomeColor2";
}  // namespace barProperty

// The description the control publishes for a property; `description` is empty where it
// publishes none.
struct PropertyDescription {
  const char* name;
  const char* description;
};
extern const std::array<PropertyDescription, 16> kProgressBarPropertyDescriptions;

}  // namespace sarvinel
