/*
 * A self-drawn progress bar keeps all its properties in `properties_`. Every setter stores its
 * value, reports the change and repaints the whole bar through RedrawBar. A new bar takes its
 * values from UserControl_InitProperties, and a loaded one from the stored set.
 * UserControl_WriteProperties saves each value against the same defaults that reading uses.
 * RedrawBar sets the window's shape, loads the theme colours, paints the gradient bands and the
 * outline, and hands the caption to DrawCaption. About calls one handler that is shared by every
 * bar.
 */
#include "main/progressbar/ProgressBar.h"

#include <utility>

#include "main/progressbar/ProgressBarCaption.h"
#include "main/progressbar/ProgressBarThemes.h"

namespace sarvinel {

using platform::PropertySet;

namespace {

// A bar placed anew shows this text, centred, with a white shadow.
constexpr char kNewControlText[] = "Q72B ProgressBar";
// A new bar uses white as its caption effect colour.
constexpr Color kWhite = 0x00FFFFFF;

// Defaults of the stored property set: a property missing from it reads as its default, and a
// value equal to its default is not stored. They differ from a new bar's in TextStyle,
// TextEffect and TextEffectColor, and a missing Text reads as the bar's display name.
constexpr int32_t kStoredMax = 100;
constexpr int32_t kStoredMin = 0;
constexpr int32_t kStoredValue = 50;
constexpr int32_t kStoredRoundedValue = 5;
constexpr bool kStoredEnabled = true;
constexpr int32_t kStoredTheme = 1;
constexpr int32_t kStoredTextStyle = 1;
constexpr int32_t kStoredOrientations = 1;
constexpr int32_t kStoredTextAlignment = 5;
constexpr Color kStoredTextEffectColor = 0x00C8C8C8;
constexpr int32_t kStoredTextEffect = 1;
constexpr Color kStoredTextForeColor = 0;
constexpr Color kStoredCustomColour = 0;
// Text is written against an empty default, but read back against the display name. A bar whose
// Text is empty therefore stores nothing and reads back as its display name.
constexpr char kWrittenText[] = "";

// A function-local static holds one handler for every bar. It is empty until SetAboutWindow is
// called.
std::function<void()>& AboutWindow() {
  static std::function<void()> show;
  return show;
}

// Hands a value read from the stored set to its setter; a value that could not be read leaves
// the property as it is.
template <typename T, typename Argument>
void Apply(ProgressBar& bar, const std::optional<T>& value, void (ProgressBar::*setter)(Argument)) {
  // A value that could not be read skips the setter, so nothing is reported or repainted for it.
  if (value) (bar.*setter)(*value);
}

}  // namespace

ProgressBar::ProgressBar() : SelfDrawnControl(kProgressBarClassName) {}

template <typename T>
void ProgressBar::Change(T& field, T value, const char* name) {
  field = std::move(value);
  NotifyPropertyChanged(name);
  RedrawBar();
}

void ProgressBar::SetValue(int32_t NewValue) {
  // ClampedValue keeps the value between Min and Max.
  Change(properties_.Value, ClampedValue(NewValue, properties_.Min, properties_.Max),
         barProperty::kValue);
}

void ProgressBar::SetMax(int32_t NewValue) {
  // Max is clamped against Min first. Value is then pulled down to the new Max, which reports
  // kValue before kMax and paints the bar twice.
  properties_.Max = ClampedMax(NewValue, properties_.Min);
  if (properties_.Value > properties_.Max) SetValue(properties_.Max);
  NotifyPropertyChanged(barProperty::kMax);
  RedrawBar();
}

void ProgressBar::SetMin(int32_t NewValue) {
  // This mirrors SetMax: Min is clamped against Max, and Value is pulled up to the new Min when it
  // lies below it.
  properties_.Min = ClampedMin(NewValue, properties_.Max);
  if (properties_.Value < properties_.Min) SetValue(properties_.Min);
  NotifyPropertyChanged(barProperty::kMin);
  RedrawBar();
}

// This setter and those below it store their value as given, without clamping.
void ProgressBar::SetRoundedValue(int32_t NewValue) {
  Change(properties_.RoundedValue, NewValue, barProperty::kRoundedValue);
}
void ProgressBar::SetEnabled(bool NewValue) {
  Change(properties_.Enabled, NewValue, barProperty::kEnabled);
}
void ProgressBar::SetTheme(int32_t NewValue) {
  Change(properties_.Theme, NewValue, barProperty::kTheme);
}
void ProgressBar::SetTextStyle(int32_t NewValue) {
  Change(properties_.TextStyle, NewValue, barProperty::kTextStyle);
}
void ProgressBar::SetOrientations(int32_t NewValue) {
  Change(properties_.Orientations, NewValue, barProperty::kOrientations);
}
void ProgressBar::SetTextAlignment(int32_t NewValue) {
  Change(properties_.TextAlignment, NewValue, barProperty::kTextAlignment);
}
void ProgressBar::SetText(const std::string& NewValue) {
  Change(properties_.Text, NewValue, barProperty::kText);
}
void ProgressBar::SetTextEffectColor(Color NewValue) {
  Change(properties_.TextEffectColor, NewValue, barProperty::kTextEffectColor);
}
void ProgressBar::SetTextEffect(int32_t NewValue) {
  Change(properties_.TextEffect, NewValue, barProperty::kTextEffect);
}
void ProgressBar::SetTextForeColor(Color NewValue) {
  Change(properties_.TextForeColor, NewValue, barProperty::kTextForeColor);
}
void ProgressBar::SetPBSCustomeColor1(Color NewValue) {
  Change(properties_.PBSCustomeColor1, NewValue, barProperty::kPBSCustomeColor1);
}
void ProgressBar::SetPBSCustomeColor2(Color NewValue) {
  Change(properties_.PBSCustomeColor2, NewValue, barProperty::kPBSCustomeColor2);
}

void ProgressBar::SetTextFont(const platform::Font& NewValue) {
  properties_.TextFont = NewValue;
  // The caption is measured and drawn in this font.
  captionFont_ = platform::CreateDesignFont(NewValue);
  NotifyPropertyChanged(barProperty::kTextFont);
  RedrawBar();
}

void ProgressBar::About() {
  // While no handler is registered, nothing happens.
  if (const auto show = AboutWindow()) show();
}

void ProgressBar::SetAboutWindow(std::function<void()> show) { AboutWindow() = std::move(show); }

void ProgressBar::UserControl_InitProperties() {
  // Max is set before Min, so the Min of 0 and the Value of 50 are checked against the Max of 100.
  // The text style, effect and effect colour set here differ from the stored defaults.
  SetMax(100);
  SetMin(0);
  SetValue(50);
  SetRoundedValue(5);
  SetEnabled(true);
  SetTheme(1);
  SetTextForeColor(0);
  SetText(kNewControlText);
  SetTextAlignment(5);
  SetTextEffect(5);
  SetTextEffectColor(kWhite);
  SetTextStyle(3);
  SetOrientations(1);
  SetTextFont(AmbientFont());
}

// Max comes first, so that Min and Value are held within the stored Max.
void ProgressBar::UserControl_ReadProperties(const PropertySet& stored) {
  Apply(*this, stored.ReadInteger(barProperty::kMax, kStoredMax), &ProgressBar::SetMax);
  Apply(*this, stored.ReadInteger(barProperty::kMin, kStoredMin), &ProgressBar::SetMin);
  Apply(*this, stored.ReadInteger(barProperty::kValue, kStoredValue), &ProgressBar::SetValue);
  Apply(*this, stored.ReadInteger(barProperty::kRoundedValue, kStoredRoundedValue),
        &ProgressBar::SetRoundedValue);
  Apply(*this, stored.ReadTruth(barProperty::kEnabled, kStoredEnabled), &ProgressBar::SetEnabled);
  Apply(*this, stored.ReadInteger(barProperty::kTheme, kStoredTheme), &ProgressBar::SetTheme);
  Apply(*this, stored.ReadInteger(barProperty::kTextStyle, kStoredTextStyle),
        &ProgressBar::SetTextStyle);
  Apply(*this, stored.ReadInteger(barProperty::kOrientations, kStoredOrientations),
        &ProgressBar::SetOrientations);
  // When the set holds no Text, the bar's display name is used.
  Apply(*this, stored.ReadText(barProperty::kText, DisplayName()), &ProgressBar::SetText);
  Apply(*this, stored.ReadColor(barProperty::kTextEffectColor, kStoredTextEffectColor),
        &ProgressBar::SetTextEffectColor);
  Apply(*this, stored.ReadInteger(barProperty::kTextEffect, kStoredTextEffect),
        &ProgressBar::SetTextEffect);
  Apply(*this, stored.ReadInteger(barProperty::kTextAlignment, kStoredTextAlignment),
        &ProgressBar::SetTextAlignment);
  // A missing font reads as the ambient font.
  Apply(*this, stored.ReadFont(barProperty::kTextFont, AmbientFont()), &ProgressBar::SetTextFont);
  Apply(*this, stored.ReadColor(barProperty::kTextForeColor, kStoredTextForeColor),
        &ProgressBar::SetTextForeColor);
  Apply(*this, stored.ReadColor(barProperty::kPBSCustomeColor2, kStoredCustomColour),
        &ProgressBar::SetPBSCustomeColor2);
  Apply(*this, stored.ReadColor(barProperty::kPBSCustomeColor1, kStoredCustomColour),
        &ProgressBar::SetPBSCustomeColor1);
}

void ProgressBar::UserControl_WriteProperties(PropertySet& stored) const {
  const ProgressBarProperties& p = properties_;
  stored.WriteInteger(barProperty::kOrientations, p.Orientations, kStoredOrientations);
  stored.WriteInteger(barProperty::kMax, p.Max, kStoredMax);
  stored.WriteInteger(barProperty::kMin, p.Min, kStoredMin);
  stored.WriteInteger(barProperty::kValue, p.Value, kStoredValue);
  stored.WriteInteger(barProperty::kRoundedValue, p.RoundedValue, kStoredRoundedValue);
  stored.WriteTruth(barProperty::kEnabled, p.Enabled, kStoredEnabled);
  stored.WriteInteger(barProperty::kTheme, p.Theme, kStoredTheme);
  stored.WriteInteger(barProperty::kTextStyle, p.TextStyle, kStoredTextStyle);
  // An unset TextFont is written as the ambient font, which equals the default, so nothing is
  // stored for it.
  stored.WriteFont(barProperty::kTextFont, p.TextFont.value_or(AmbientFont()), AmbientFont());
  stored.WriteColor(barProperty::kTextForeColor, p.TextForeColor, kStoredTextForeColor);
  stored.WriteInteger(barProperty::kTextAlignment, p.TextAlignment, kStoredTextAlignment);
  stored.WriteText(barProperty::kText, p.Text, kWrittenText);
  stored.WriteColor(barProperty::kTextEffectColor, p.TextEffectColor, kStoredTextEffectColor);
  stored.WriteInteger(barProperty::kTextEffect, p.TextEffect, kStoredTextEffect);
  stored.WriteColor(barProperty::kPBSCustomeColor2, p.PBSCustomeColor2, kStoredCustomColour);
  stored.WriteColor(barProperty::kPBSCustomeColor1, p.PBSCustomeColor1, kStoredCustomColour);
}

// The shape, the fill and the caption position all depend on the size, so a resize repaints
// everything.
void ProgressBar::UserControl_Resize() { RedrawBar(); }

// Paints the whole bar on the surface from scratch and shows it. A step that fails draws
// nothing and the next one runs.
void ProgressBar::RedrawBar() {
  // Without a surface, nothing is painted.
  HDC surface = SurfaceDC();
  if (!surface) return;
  ProgressBarProperties& p = properties_;
  const int width = ScaleWidth();
  const int height = ScaleHeight();

  // The window's rounded shape; the window owns each region it accepts.
  platform::OwnedRegion shape(
      CreateRoundRectRgn(0, 0, width, height, p.RoundedValue, p.RoundedValue));
  // When SetWindowRgn succeeds, the window owns the region, so it is released here. When it fails,
  // `shape` deletes the region on leaving scope.
  if (shape && SetWindowRgn(hWnd(), shape.get(), TRUE)) (void)shape.release();

  // Percentage gives an empty optional for some Value and Max pairs; FillLength and CaptionText
  // both accept that empty case.
  const std::optional<double> percentage = Percentage(p.Value, p.Max);
  const int32_t fillLength = FillLength(p.Orientations, width, height, percentage);
  // The colours are reloaded into ThemeColours on every redraw, so greying them for a disabled bar
  // never builds up over repeated repaints.
  LoadThemeColours(p.Theme, p.PBSCustomeColor1, p.PBSCustomeColor2, p.ThemeColours);
  if (!p.Enabled) {
    for (Color& colour : p.ThemeColours) colour = GreyOf(colour);
  }

  // The surface is cleared first because every band and the outline are painted from scratch.
  ClearSurface();
  for (const GradientBand& band :
       GradientBands(p.Orientations, width, height, fillLength, p.Value > 0)) {
    GradientTwoColour(surface, band.direction, p.ThemeColours[band.startEntry],
                      p.ThemeColours[band.endEntry], band.area.left, band.area.top, band.area.right,
                      band.area.bottom);
  }
  {
    // A one-pixel outline that leaves the gradients inside it alone.
    const platform::OwnedPen pen(CreatePen(PS_SOLID, 1, p.ThemeColours[16]));
    // The selections undo themselves in reverse order at the end of the block, so the pen is
    // deselected before it is deleted.
    const platform::Selection outline(surface, pen.get());
    const platform::Selection hollow(surface, GetStockObject(NULL_BRUSH));
    // The right and bottom edges are pulled in by one pixel so that the outline lies inside the
    // bar.
    RoundRect(surface, 0, 0, width - 1, height - 1, p.RoundedValue, p.RoundedValue);
  }
  // When CaptionText gives no text, no caption is drawn.
  if (const auto caption = CaptionText(p.TextStyle, p.Value, percentage, p.Text)) {
    DrawCaption(*caption, p.TextAlignment);
  }
  // Refresh shows the finished surface in one step.
  Refresh();
}

// Draws the caption's copies over the bar with a transparent background, in TextFont.
void ProgressBar::DrawCaption(const std::string& text, int32_t alignment) {
  HDC surface = SurfaceDC();
  // The font stays selected until the function returns.
  const platform::Selection font(surface, captionFont_.get());
  Color fore = properties_.TextForeColor;
  Color effect = properties_.TextEffectColor;
  // A disabled bar greys both caption colours, as RedrawBar greys the theme.
  if (!properties_.Enabled) {
    fore = GreyOf(fore);
    effect = GreyOf(effect);
  }
  const int length = static_cast<int>(text.size());
  RECT measured{};
  // DT_CALCRECT only measures the text without drawing it, and DT_NOPREFIX keeps an "&" as it is.
  DrawTextA(surface, text.c_str(), length, &measured, DT_CALCRECT | DT_NOPREFIX);
  const POINT at =
      CaptionPosition(alignment, ScaleWidth(), ScaleHeight(),
                      SIZE{measured.right - measured.left, measured.bottom - measured.top});
  // A transparent background keeps each copy from painting over the bar and over the copies before
  // it.
  SetBkMode(surface, TRANSPARENT);
  // The copies are drawn in order, so a later copy lies over an earlier one.
  for (const CaptionCopy& copy : CaptionCopies(properties_.TextEffect, fore, effect)) {
    SetTextColor(surface, platform::ToColorRef(copy.colour));
    // The rectangle is empty, and with DT_NOCLIP the text is drawn unclipped from its top-left
    // corner.
    RECT place{at.x + copy.dx, at.y + copy.dy, at.x + copy.dx, at.y + copy.dy};
    DrawTextA(surface, text.c_str(), length, &place, DT_NOCLIP | DT_NOPREFIX);
  }
}

}  // namespace sarvinel
