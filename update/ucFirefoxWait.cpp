#include "update/ucFirefoxWait.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace updater {

using platform::PropertySet;

namespace {

constexpr int kStripWidth = kIdleFrameLeft + kFrameSize;
constexpr int kSize = kFrameSize * platform::kTwipsPerPixel;  // twips, both ways
constexpr int32_t kDefaultAnimationSpeed = 100;
constexpr bool kDefaultIsPlaying = false;
constexpr int32_t kLongestInterval = 65535;

// The dots' top left corners, clockwise from the top: top, upper right, right, lower right,
// bottom, lower left, left, upper left. Each dot is a 4 x 4 square without its corners.
constexpr int kDots = 8;
constexpr int kDotSize = 4;
constexpr POINT kDotCorners[kDots] = {{6, 0},  {11, 1}, {12, 6}, {11, 11},
                                      {6, 12}, {1, 11}, {0, 6},  {1, 1}};
// From the head of the animation to the end of its tail.
constexpr COLORREF kShades[kDots] = {RGB(65, 76, 88),    RGB(78, 89, 101),   RGB(91, 102, 114),
                                     RGB(103, 114, 126), RGB(116, 127, 139), RGB(129, 140, 152),
                                     RGB(142, 153, 165), RGB(154, 165, 177)};
constexpr COLORREF kIdleShade = RGB(178, 178, 178);

void DrawDot(platform::Canvas& canvas, int frameLeft, POINT corner, COLORREF colour) {
  const int x = frameLeft + corner.x;
  const int y = corner.y;
  canvas.Fill(RECT{x + 1, y, x + kDotSize - 1, y + kDotSize}, colour);
  canvas.Fill(RECT{x, y + 1, x + kDotSize, y + kDotSize - 1}, colour);
}

// A bitmap selected into a memory device context of its own. When it goes, the context gets
// its previous bitmap back, then the bitmap and the context are deleted.
struct MemoryBitmap {
  platform::OwnedDC dc;
  platform::OwnedBitmap bitmap;
  platform::Selection previous;
};

// A monochrome work surface is compatible with the screen's context, which makes its bitmap
// one bit deep; a colour one is compatible with `surface`. Nothing when it cannot be made.
std::optional<MemoryBitmap> CreateMemoryBitmap(HDC surface, int width, int height,
                                               bool monochrome) {
  platform::OwnedDC dc(CreateCompatibleDC(monochrome ? nullptr : surface));
  if (!dc) return std::nullopt;
  platform::OwnedBitmap bitmap(
      CreateCompatibleBitmap(monochrome ? dc.get() : surface, width, height));
  if (!bitmap) return std::nullopt;
  HDC dcHandle = dc.get();
  HBITMAP bitmapHandle = bitmap.get();
  return MemoryBitmap{std::move(dc), std::move(bitmap),
                      platform::Selection(dcHandle, bitmapHandle)};
}

// Turns every pixel of exactly `oldColor` into `newColor` and leaves the others, by raster
// operations over the whole surface through a mask. A work surface that cannot be made leaves
// the surface as it was.
void ReplaceColor(platform::Canvas& surface, COLORREF oldColor, COLORREF newColor) {
  HDC dc = surface.dc();
  const int width = surface.width();
  const int height = surface.height();
  const auto mask = CreateMemoryBitmap(dc, width, height, true);
  if (!mask) return;
  const auto colour = CreateMemoryBitmap(dc, width, height, false);
  if (!colour) return;

  // The mask: 1 where a pixel is the old colour.
  SetBkColor(dc, oldColor);
  BitBlt(mask->dc.get(), 0, 0, width, height, dc, 0, 0, SRCCOPY);
  // The new colour where the mask is 1, black elsewhere.
  {
    const platform::OwnedBrush brush(CreateSolidBrush(newColor));
    const RECT all{0, 0, width, height};
    FillRect(colour->dc.get(), &all, brush.get());
  }
  BitBlt(colour->dc.get(), 0, 0, width, height, mask->dc.get(), 0, 0, SRCAND);
  // The mask inverted: 0 where a pixel is the old colour.
  PatBlt(mask->dc.get(), 0, 0, width, height, WHITENESS);
  BitBlt(mask->dc.get(), 0, 0, width, height, dc, 0, 0, SRCINVERT);
  // The old colour's pixels go black (a 0 bit takes the text colour) ...
  SetBkColor(dc, RGB(255, 255, 255));
  SetTextColor(dc, RGB(0, 0, 0));
  BitBlt(dc, 0, 0, width, height, mask->dc.get(), 0, 0, SRCAND);
  // ... and take the new colour.
  BitBlt(dc, 0, 0, width, height, colour->dc.get(), 0, 0, SRCPAINT);
}

}  // namespace

const platform::Picture& FrameStrip() {
  static const platform::Picture strip = [] {
    platform::Canvas canvas(kStripWidth, kFrameSize, kStripBackground);
    // In frame n the head sits on dot n, and each dot behind it, counter-clockwise, is one
    // shade lighter.
    for (int frame = 0; frame < kAnimationFrames; ++frame) {
      for (int dot = 0; dot < kDots; ++dot) {
        DrawDot(canvas, frame * kFrameSize, kDotCorners[dot],
                kShades[(frame - dot + kDots) % kDots]);
      }
    }
    for (const POINT corner : kDotCorners) DrawDot(canvas, kIdleFrameLeft, corner, kIdleShade);
    return canvas.Finish();
  }();
  return strip;
}

const std::array<MemberDescription, 5> kFirefoxWaitMemberDescriptions = {{
    {"PlayWait", "Play the animation"},
    {"StopWait", "Return to an idle state"},
    {"AnimationSpeed",
     "Time in milliseconds before each frame in the animation displays. Use larger numbers for "
     "slower speed."},
    {"BackColor", ""},
    {"IsPlaying", "Returns/sets a value that determines whether the animation is running or not."},
}};

ucFirefoxWait::ucFirefoxWait()
    : SelfDrawnControl(kFirefoxWaitClassName),
      picOriginal_(FrameStrip()),
      picSource_(kStripWidth, kFrameSize, kStripBackground) {
  // Until the control is shown, the source holds the strip as it is stored.
  picOriginal_.Draw(picSource_.dc(), 0, 0);
  tmrPlay.SetEnabled(false);
  tmrPlay.SetInterval(kDefaultAnimationSpeed);
  tmrPlay.Timer = [this] { tmrPlay_Timer(); };
}

// ---- public members -------------------------------------------------------------------------

void ucFirefoxWait::PlayWait() {
  if (isPlaying_) return;
  SetIsPlaying(true);
  SetTimerInterval();
  tmrPlay.SetEnabled(true);
}

void ucFirefoxWait::StopWait() {
  if (!isPlaying_) return;
  SetIsPlaying(false);
  tmrPlay.SetEnabled(false);
  frameIndex_ = 0;
  ShowIdleFrame();
}

void ucFirefoxWait::SetAnimationSpeed(int32_t l_Milliseconds) {
  animationSpeed_ = l_Milliseconds;
  NotifyPropertyChanged("AnimationSpeed");
  SetTimerInterval();
}

void ucFirefoxWait::SetBackColor(Color l_BackColor) {
  backColor_ = (l_BackColor & platform::kSystemColorFlag) ? defaultBackColor_ : l_BackColor;
  // The surface is cleared in it too, so that nothing of another colour shows around a frame.
  Control::SetBackColor(backColor_);
  NotifyPropertyChanged("BackColor");
  PrepareFrames();
  ShowIdleFrame();
}

void ucFirefoxWait::SetIsPlaying(bool bPlaying) {
  isPlaying_ = bPlaying;
  NotifyPropertyChanged("IsPlaying");
}

void ucFirefoxWait::tmrPlay_Timer() { ShowNextFrame(); }

// ---- the control's life ---------------------------------------------------------------------

void ucFirefoxWait::OnCreated() {
  SelfDrawnControl::OnCreated();
  UserControl_Resize();
  // The page colour of a surface that nobody coloured.
  const platform::Canvas picColor(kFrameSize, kFrameSize,
                                  platform::ToColorRef(platform::kButtonFace));
  const int sample = 17 / platform::kTwipsPerPixel;
  defaultBackColor_ = GetPixel(picColor.dc(), sample, sample);
  ShowIdleFrame();
}

void ucFirefoxWait::UserControl_InitProperties() {
  animationSpeed_ = kDefaultAnimationSpeed;
  isPlaying_ = kDefaultIsPlaying;
  backColor_ = defaultBackColor_;
  Control::SetBackColor(backColor_);
}

// Each value goes straight into its field: no timer interval, no recolouring. A value that
// cannot be read leaves its field as it is.
void ucFirefoxWait::UserControl_ReadProperties(const PropertySet& stored) {
  if (const auto speed = stored.ReadInteger("AnimationSpeed", kDefaultAnimationSpeed)) {
    animationSpeed_ = *speed;
  }
  if (const auto colour = stored.ReadColor("BackColor", defaultBackColor_)) backColor_ = *colour;
  if (const auto playing = stored.ReadTruth("IsPlaying", kDefaultIsPlaying)) isPlaying_ = *playing;
  Control::SetBackColor(backColor_);
}

void ucFirefoxWait::UserControl_WriteProperties(PropertySet& stored) const {
  stored.WriteInteger("AnimationSpeed", animationSpeed_, kDefaultAnimationSpeed);
  stored.WriteColor("BackColor", backColor_, defaultBackColor_);
  stored.WriteTruth("IsPlaying", isPlaying_, kDefaultIsPlaying);
}

void ucFirefoxWait::UserControl_Resize() {
  if (Width() != kSize || Height() != kSize) Move({Left(), Top(), kSize, kSize});
}

void ucFirefoxWait::UserControl_Show() {
  PrepareFrames();
  ShowIdleFrame();
}

LRESULT ucFirefoxWait::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT && !shown_) {
    shown_ = true;
    UserControl_Show();
  }
  return SelfDrawnControl::HandleMessage(message, wParam, lParam);
}

// ---- frames -----------------------------------------------------------------------------------

void ucFirefoxWait::PrepareFrames() {
  picSource_.Fill(RECT{0, 0, kStripWidth, kFrameSize}, kStripBackground);
  picOriginal_.Draw(picSource_.dc(), 0, 0);
  ReplaceColor(picSource_, kStripBackground, platform::ToColorRef(backColor_));
}

void ucFirefoxWait::ShowNextFrame() {
  frameIndex_ = frameIndex_ == kAnimationFrames - 1 ? 0 : frameIndex_ + 1;
  ShowFrameAt(kFrameSize * frameIndex_);
}

void ucFirefoxWait::ShowIdleFrame() { ShowFrameAt(kIdleFrameLeft); }

void ucFirefoxWait::ShowFrameAt(int left) {
  HDC surface = SurfaceDC();
  if (!surface) return;
  ClearSurface();
  // At 15 twips a pixel the visible area is exactly one frame.
  BitBlt(surface, 0, 0, ScaleWidth(), ScaleHeight(), picSource_.dc(), left, 0, SRCCOPY);
  Refresh();
}

void ucFirefoxWait::SetTimerInterval() {
  tmrPlay.SetInterval(std::clamp<int32_t>(animationSpeed_, 0, kLongestInterval));
}

}  // namespace updater
