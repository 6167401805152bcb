/*
 * The wizard's self-drawn progress bar. Most setters store a property, tell the host through
 * NotifyPropertyChanged and redraw through DrawProgressBar. DrawProgressBar hands a BarLook
 * snapshot to DrawBar on hdc() and then copies the back buffer to the surface. Values map to the
 * stored Percent through PercentOfValue and ValueOfPercent. Reading the host's property set first
 * resets the bar with UserControl_Initialize, then reads each name with its default.
 */
#include "update/XP_ProgressBar.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Numbers.h"

namespace updater {

using platform::PropertySet;

namespace {

constexpr platform::Color kHighlight = platform::SystemColor(COLOR_HIGHLIGHT);  // 0x8000000D
constexpr platform::Color kWhite = 0xFFFFFF;

// Defaults of the stored property set: a missing name reads as its default, and a value equal
// to its default is not stored. "Font" has none: it is always stored.
constexpr int32_t kStoredBrushStyle = 4;
constexpr platform::Color kStoredColor = kHighlight;
constexpr int32_t kStoredMax = 100;
constexpr int32_t kStoredMin = 0;
constexpr int32_t kStoredOrientation = 0;
constexpr int32_t kStoredScrolling = 0;
constexpr bool kStoredShowText = false;
constexpr int32_t kStoredValue = 0;

// A stored value of the kind asked for; one of another kind ends the reading with an error.
template <typename T>
T Stored(std::optional<T> value, std::string_view name) {
  // The reader gives nothing for a value of another kind. The throw stops
  // UserControl_ReadProperties midway, so the properties already read stay set.
  if (!value) {
    throw std::invalid_argument("the stored property \"" + std::string(name) +
                                "\" holds a value of another kind");
  }
  return std::move(*value);
}

}  // namespace

int32_t PercentOfValue(int32_t cValue, int32_t Min, int32_t Max) {
  int32_t hundredfold = 0;
  // The product is checked before the division: a cValue of 30000000 times 100 leaves 32 bits and
  // throws instead of wrapping.
  if (__builtin_mul_overflow(cValue, 100, &hundredfold)) {
    throw std::overflow_error("a value beyond the bar's scale");
  }
  if (Max == 0) throw std::domain_error("a bar whose maximum is 0");
  // For example, cValue 50 with Min 0 and Max 200 gives 5000 / 200 + 0 = 25, and ToInt32Checked
  // throws when the result leaves 32 bits.
  return platform::ToInt32Checked(static_cast<double>(hundredfold) / Max + Min);
}

int32_t ValueOfPercent(int32_t Percent, int32_t Min, int32_t Max) {
  // For example, Percent 25 with Min 0 and Max 200 gives 0.25 x 200 / 1 = 50; with Min 5 the
  // divisor is 5 and the result is 10.
  const double divisor = Min > 0 ? Min : 1;
  return platform::ToInt32Checked(Percent / 100.0 * Max / divisor);
}

XP_ProgressBar::XP_ProgressBar(XpBackBuffer::BitmapMaker makeBitmap)
    : SelfDrawnControl(kXpProgressBarClassName), backBuffer_(makeBitmap) {}

void XP_ProgressBar::DrawProgressBar() {
  // The clamp is stored back, so Percent reads 100 after the draw; values below 0 are left as they
  // are.
  if (Percent_ > 100) Percent_ = 100;
  RECT client{};
  GetClientRect(hwnd(), &client);
  const BarLook look{.Percent = Percent_,
                     .Color = Color_,
                     .Scrolling = Scrolling_,
                     .Orientation = Orientation_,
                     .BrushStyle = BrushStyle_,
                     .Image = Image_.Bitmap(),
                     .ShowText = ShowText_,
                     .Font = FontHandle()};
  DrawBar(hdc(), client, look, drawing_);
  // With a back buffer, the finished picture reaches the surface in one copy; without one, DrawBar
  // already drew on the surface through hdc().
  if (UseBuffer_) pDraw(SurfaceDC(), 0, 0, ScaleWidth(), ScaleHeight(), 0, 0);
  Refresh();
}

void XP_ProgressBar::SetBrushStyle(int32_t Style) {
  BrushStyle_ = Style;
  NotifyPropertyChanged("BrushStyle");
}

void XP_ProgressBar::SetColor(platform::Color lColor) {
  // TranslateColor turns a system colour into its colour at this moment, so Color_ holds no
  // system-colour reference.
  Color_ = TranslateColor(lColor);
  DrawProgressBar();
}

HDC XP_ProgressBar::hdc() const {
  if (HDC buffer = backBuffer_.MemoryDC()) return buffer;
  return SurfaceDC();
}

void XP_ProgressBar::SetHdc(HDC) { MakeDrawingTarget(); }

void XP_ProgressBar::MakeDrawingTarget() {
  if (backBuffer_.EnsureBackBuffer(ScaleWidth(), ScaleHeight())) UseBuffer_ = true;
}

void XP_ProgressBar::SetImage(platform::Picture handle) {
  Image_ = std::move(handle);
  NotifyPropertyChanged("Image");
  DrawProgressBar();
}

void XP_ProgressBar::SetMin(int32_t cMin) {
  // Nothing is redrawn and nothing is checked against Max, so Percent keeps its value until the
  // next SetValue.
  Min_ = cMin;
  NotifyPropertyChanged("Min");
}

void XP_ProgressBar::SetMax(int32_t cMax) {
  Max_ = cMax;
  NotifyPropertyChanged("Max");
}

void XP_ProgressBar::SetOrientation(int32_t cOrientation) {
  Orientation_ = cOrientation;
  NotifyPropertyChanged("Orientation");
  DrawProgressBar();
}

void XP_ProgressBar::SetScrolling(int32_t lScrolling) {
  Scrolling_ = lScrolling;
  NotifyPropertyChanged("Scrolling");
  DrawProgressBar();
}

void XP_ProgressBar::SetShowText(bool bShowText) {
  ShowText_ = bShowText;
  NotifyPropertyChanged("ShowText");
  DrawProgressBar();
}

int32_t XP_ProgressBar::Value() const { return ValueOfPercent(Percent_, Min_, Max_); }

void XP_ProgressBar::SetValue(int32_t cValue) {
  Percent_ = PercentOfValue(cValue, Min_, Max_);
  DrawProgressBar();
}

void XP_ProgressBar::UserControl_Initialize() {
  SetFont(platform::Font{});
  SetBackColor(kWhite);
  // The drawing target is made before the first draw below, so that draw lands in a back buffer
  // whenever one can be had.
  MakeDrawingTarget();
  borrowedWindow_ = nullptr;  // the control's own
  Max_ = 100;
  Min_ = 0;
  Percent_ = 0;
  Orientation_ = 0;
  // Scrolling starts at XPBlocks, but its stored default is 0, so a property set without Scrolling
  // sets it to 0 when it is read.
  Scrolling_ = XPBlocks;
  Color_ = TranslateColor(kHighlight);
  DrawProgressBar();
}

void XP_ProgressBar::UserControl_InitProperties() { UserControl_Initialize(); }

void XP_ProgressBar::UserControl_ReadProperties(const PropertySet& stored) {
  // Each read starts from the initial state, so a name missing from the set takes its stored
  // default rather than an earlier value.
  UserControl_Initialize();
  SetFont(Stored(stored.ReadFont("Font", platform::Font{}), "Font"));
  BrushStyle_ = Stored(stored.ReadInteger("BrushStyle", kStoredBrushStyle), "BrushStyle");
  // SetColor, SetOrientation, SetScrolling and SetShowText each draw, so a load draws several
  // times before the final draw.
  SetColor(Stored(stored.ReadColor("Color", kStoredColor), "Color"));
  // The image is assigned directly, which skips SetImage's notice and draw.
  Image_ = Stored(stored.ReadPicture("Image", {}), "Image");
  SetMax(Stored(stored.ReadInteger("Max", kStoredMax), "Max"));
  SetMin(Stored(stored.ReadInteger("Min", kStoredMin), "Min"));
  SetOrientation(Stored(stored.ReadInteger("Orientation", kStoredOrientation), "Orientation"));
  SetScrolling(Stored(stored.ReadInteger("Scrolling", kStoredScrolling), "Scrolling"));
  SetShowText(Stored(stored.ReadTruth("ShowText", kStoredShowText), "ShowText"));
  // The percentage itself was stored. Through the Value setter it would be scaled again on every
  // load wherever Max is not 100 or Min not 0, so it is taken back as it is.
  Percent_ = Stored(stored.ReadInteger("Value", kStoredValue), "Value");
  DrawProgressBar();
}

void XP_ProgressBar::UserControl_WriteProperties(PropertySet& stored) const {
  stored.WriteFont("Font", Font());
  stored.WriteInteger("BrushStyle", BrushStyle_, kStoredBrushStyle);
  stored.WriteColor("Color", Color_, kStoredColor);
  stored.WritePicture("Image", Image_, {});
  stored.WriteInteger("Max", Max_, kStoredMax);
  stored.WriteInteger("Min", Min_, kStoredMin);
  stored.WriteInteger("Orientation", Orientation_, kStoredOrientation);
  stored.WriteInteger("Scrolling", Scrolling_, kStoredScrolling);
  stored.WriteTruth("ShowText", ShowText_, kStoredShowText);
  // Value writes Percent_ rather than Value(), the same form in which the read takes it back.
  stored.WriteInteger("Value", Percent_, kStoredValue);
}

// A bar that grew gets a back buffer at its new size; the picture waits for the next draw.
void XP_ProgressBar::UserControl_Resize() { MakeDrawingTarget(); }

}  // namespace updater
