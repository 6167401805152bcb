#pragma once
// The wizard's busy indicator: a ring of eight dots, 16 x 16 pixels, whose darkest dot circles
// clockwise with a fading tail while it plays, and a uniformly grey ring when idle. Its frames
// come from one strip drawn on magenta, which the control replaces by its BackColor once, by
// whole-picture raster operations, so that the frames blend into the page behind them.
//
// Hosts place it from their design data under the class name "update.ucFirefoxWait", with its
// stored properties "AnimationSpeed", "BackColor" and "IsPlaying". It keeps its size of 240 x 240
// twips whatever its container asks for, and raises no events.
#include <windows.h>

#include <array>
#include <cstdint>

#include "platform/Canvas.h"
#include "platform/Picture.h"
#include "platform/SelfDrawnControl.h"
#include "platform/Timer.h"
#include "platform/Units.h"

namespace updater {

using platform::Color;

inline constexpr char kFirefoxWaitClassName[] = "update.ucFirefoxWait";

// The frame strip: nine frames of 16 x 16 pixels side by side on magenta, the eight frames of
// the animation (frame n at x = 16 n) and the idle frame at x = 128.
inline constexpr int kFrameSize = 16;
inline constexpr int kAnimationFrames = 8;
inline constexpr int kIdleFrameLeft = kFrameSize * kAnimationFrames;
inline constexpr COLORREF kStripBackground = RGB(255, 0, 255);
// The strip as the program draws it, made once.
const platform::Picture& FrameStrip();

class ucFirefoxWait : public platform::SelfDrawnControl {
 public:
  ucFirefoxWait();

  // Starts the animation; nothing happens while the control counts as playing.
  void PlayWait();
  // Stops the timer and shows the idle frame; nothing happens while it does not count as
  // playing.
  void StopWait();

  // Milliseconds per frame; it sets the timer's interval at once, also while playing. The
  // timer takes 0 to 65,535: smaller values stop its ticks, larger ones are held at 65,535.
  int32_t AnimationSpeed() const { return animationSpeed_; }
  void SetAnimationSpeed(int32_t l_Milliseconds);
  // The colour that replaces the strip's magenta. A system colour (the high bit set) gives
  // DefaultBackColor. Setting it recolours the strip and shows the idle frame, also while
  // playing (the next tick shows the next frame again).
  Color BackColor() const { return backColor_; }
  void SetBackColor(Color l_BackColor);
  // Whether the control counts as playing. Setting it neither starts nor stops the timer.
  bool IsPlaying() const { return isPlaying_; }
  void SetIsPlaying(bool bPlaying);

  // The page colour that a new control takes: the system's button face, as a surface of the
  // default background shows it when the control is made.
  Color DefaultBackColor() const { return defaultBackColor_; }
  // The animation frame shown last, 0 to 7.
  int32_t FrameIndex() const { return frameIndex_; }

  // One tick per frame, off until PlayWait.
  platform::IntervalTimer tmrPlay;
  void tmrPlay_Timer();

 protected:
  void UserControl_InitProperties() override;
  void UserControl_ReadProperties(const platform::PropertySet& stored) override;
  void UserControl_WriteProperties(platform::PropertySet& stored) const override;
  void UserControl_Resize() override;
  // The control is shown: when it first paints.
  void UserControl_Show();
  void OnCreated() override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void PrepareFrames();
  void ShowNextFrame();
  void ShowIdleFrame();
  // Clears the visible surface and copies the strip's frame at `left` onto it.
  void ShowFrameAt(int left);
  void SetTimerInterval();

  int32_t animationSpeed_ = 0;
  Color backColor_ = 0;
  bool isPlaying_ = false;
  int32_t frameIndex_ = 0;
  Color defaultBackColor_ = 0;
  bool shown_ = false;

  platform::Picture picOriginal_;  // the strip unchanged
  platform::Canvas picSource_;     // the strip with its magenta replaced by BackColor
};

// The descriptions the control publishes for its public members, in their order; empty where
// it publishes none.
struct MemberDescription {
  const char* name;
  const char* description;
};
extern const std::array<MemberDescription, 5> kFirefoxWaitMemberDescriptions;

}  // namespace updater
