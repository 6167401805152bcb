#pragma once
// The program's own progress bar: a child window with rounded corners that draws itself
// completely, in one of ten colour themes as two-part gradients, filling from the left or from
// the top, with a caption (its value, its percentage or a text) in one of five looks. Every
// property change redraws the whole bar at once.
//
// Hosts place it from their design data under the class name "Sarvinel.ProgressBar", with its
// stored property set; a bar placed anew takes the defaults of a new control instead.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "main/progressbar/ProgressBarProperties.h"
#include "platform/Handles.h"
#include "platform/SelfDrawnControl.h"

namespace sarvinel {

inline constexpr char kProgressBarClassName[] = "Sarvinel.ProgressBar";

class ProgressBar : public platform::SelfDrawnControl {
 public:
  ProgressBar();

  // Value is held within Min .. Max; Max at 1 or more and above Min; Min from 0 to below Max.
  // Max and Min move Value along when it leaves their range.
  int32_t Value() const { return properties_.Value; }
  void SetValue(int32_t NewValue);
  int32_t Max() const { return properties_.Max; }
  void SetMax(int32_t NewValue);
  int32_t Min() const { return properties_.Min; }
  void SetMin(int32_t NewValue);
  int32_t RoundedValue() const { return properties_.RoundedValue; }
  void SetRoundedValue(int32_t NewValue);
  // The bar's own Enabled: false greys the whole bar and does nothing else (the bar takes no
  // input either way), so it leaves the window's enabled state alone.
  bool Enabled() const { return properties_.Enabled; }
  void SetEnabled(bool NewValue);
  int32_t Theme() const { return properties_.Theme; }
  void SetTheme(int32_t NewValue);
  int32_t TextStyle() const { return properties_.TextStyle; }
  void SetTextStyle(int32_t NewValue);
  int32_t Orientations() const { return properties_.Orientations; }
  void SetOrientations(int32_t NewValue);
  int32_t TextAlignment() const { return properties_.TextAlignment; }
  void SetTextAlignment(int32_t NewValue);
  const std::string& Text() const { return properties_.Text; }
  void SetText(const std::string& NewValue);
  Color TextEffectColor() const { return properties_.TextEffectColor; }
  void SetTextEffectColor(Color NewValue);
  int32_t TextEffect() const { return properties_.TextEffect; }
  void SetTextEffect(int32_t NewValue);
  Color TextForeColor() const { return properties_.TextForeColor; }
  void SetTextForeColor(Color NewValue);
  // None until the bar is initialised or read.
  const std::optional<platform::Font>& TextFont() const { return properties_.TextFont; }
  void SetTextFont(const platform::Font& NewValue);
  Color PBSCustomeColor1() const { return properties_.PBSCustomeColor1; }
  void SetPBSCustomeColor1(Color NewValue);
  Color PBSCustomeColor2() const { return properties_.PBSCustomeColor2; }
  void SetPBSCustomeColor2(Color NewValue);

  // Paints the rectangle from (Left, Top) to (Width, Height) (right and bottom, exclusive) with
  // a gradient from StartColor to EndColor: Direction GRADIENT_FILL_RECT_H (0) runs from left to
  // right, GRADIENT_FILL_RECT_V (1) from top to bottom. An empty rectangle paints nothing.
  static void GradientTwoColour(HDC hDC, ULONG Direction, Color StartColor, Color EndColor,
                                int32_t Left, int32_t Top, int32_t Width, int32_t Height);
  // Paints Width x Height pixels at (Left, Top) blended between four corner colours, row by
  // row; the last column and row stop one step short of the right and bottom corners' colours.
  // Throws std::invalid_argument, painting nothing, for a Width below 1 or a Height below 0.
  static void DrawGradientFourColour(HDC ObjectHDC, int32_t Left, int32_t Top, int32_t Width,
                                     int32_t Height, Color TopLeftColour, Color TopRightColour,
                                     Color BottomLeftColour, Color BottomRightColour);
  // Shows the program's about window, through the function the program gave.
  void About();
  // What About does; nothing until the program gives a function.
  static void SetAboutWindow(std::function<void()> show);

  const ProgressBarProperties& Properties() const { return properties_; }

 protected:
  void UserControl_InitProperties() override;
  void UserControl_ReadProperties(const platform::PropertySet& stored) override;
  void UserControl_WriteProperties(platform::PropertySet& stored) const override;
  void UserControl_Resize() override;

 private:
  // Stores a property's new value, tells the host and redraws.
  template <typename T>
  void Change(T& field, T value, const char* name);
  void RedrawBar();
  void DrawCaption(const std::string& text, int32_t alignment);

  ProgressBarProperties properties_;
  platform::OwnedFont captionFont_;  // of TextFont
};

}  // namespace sarvinel
