// The wait animation on a test form: its frames pixel by pixel, the magenta replaced by the page
// colour, the frame timer (ticked directly), its stored properties and its fixed size.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/PropertySet.h"
#include "tests/platform/TestForm.h"
#include "update/ucFirefoxWait.h"

using updater::ucFirefoxWait;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kIdleGrey = RGB(178, 178, 178);

// The dots' top left corners, clockwise from the top.
enum Dot { Top, UpperRight, Right, LowerRight, Bottom, LowerLeft, Left, UpperLeft };
constexpr POINT kDotCorners[8] = {{6, 0},  {11, 1}, {12, 6}, {11, 11},
                                  {6, 12}, {1, 11}, {0, 6},  {1, 1}};
// From the darkest to the lightest.
constexpr COLORREF kShades[8] = {RGB(65, 76, 88),    RGB(78, 89, 101),   RGB(91, 102, 114),
                                 RGB(103, 114, 126), RGB(116, 127, 139), RGB(129, 140, 152),
                                 RGB(142, 153, 165), RGB(154, 165, 177)};

platform::SelfDrawnDesign WaitDesign(platform::PropertySet stored) {
  return {updater::kFirefoxWaitClassName, "ucFfWait", {150, 150, 240, 240}, std::move(stored)};
}

// A wait on a test form, made from design data with a white page unless told otherwise.
class WaitOnAForm {
 public:
  explicit WaitOnAForm(platform::PropertySet stored = {{"BackColor", 0x00FFFFFF}})
      : form_([this, stored](TestForm& f) { made_ = wait.Create(f, WaitDesign(stored)); }) {}

  // Loaded, not shown: the control has not been shown yet.
  void Load() { ASSERT_TRUE(form_.Load() && made_); }
  void ShowAndPaint() {
    form_.ShowAndPaint();
    ASSERT_TRUE(made_);
  }
  COLORREF Pixel(int x, int y) const { return GetPixel(wait.SurfaceDC(), x, y); }

  // The number of pixels of the shown 16 x 16 frame that have `colour`.
  int Count(COLORREF colour) const {
    int count = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) count += Pixel(x, y) == colour;
    }
    return count;
  }

  // Ticks the frame timer until frame `index` shows: at least once, at most a whole round.
  void TickTo(int index) {
    for (int i = 0; i < 8; ++i) {
      wait.tmrPlay_Timer();
      if (wait.FrameIndex() == index) return;
    }
    FAIL() << "frame " << index << " never came";
  }

  // Each dot is a 4 x 4 square without its corners, in the shade given for it, on `page`.
  void ExpectDots(const COLORREF (&shades)[8], COLORREF page) const {
    for (int dot = 0; dot < 8; ++dot) {
      SCOPED_TRACE("dot " + std::to_string(dot));
      const POINT c = kDotCorners[dot];
      for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
          const bool corner = (x == 0 || x == 3) && (y == 0 || y == 3);
          EXPECT_EQ(Pixel(c.x + x, c.y + y), corner ? page : shades[dot]) << x << "," << y;
        }
      }
    }
  }

  ucFirefoxWait wait;

 private:
  bool made_ = false;
  TestForm form_;
};

void ExpectIdle(const WaitOnAForm& w, COLORREF page) {
  COLORREF grey[8];
  std::fill(std::begin(grey), std::end(grey), kIdleGrey);
  w.ExpectDots(grey, page);
}

}  // namespace

TEST(FirefoxWait, HeadCirclesClockwiseWithAFadingTail) {
  WaitOnAForm w;
  w.ShowAndPaint();
  w.wait.PlayWait();

  w.TickTo(0);
  {
    SCOPED_TRACE("frame 0: the darkest dot at the top, lighter counter-clockwise");
    const COLORREF frame0[8] = {kShades[0], kShades[7], kShades[6], kShades[5],
                                kShades[4], kShades[3], kShades[2], kShades[1]};
    w.ExpectDots(frame0, kWhite);
  }
  w.TickTo(3);
  {
    SCOPED_TRACE("frame 3: the head three places on, at the lower right");
    const COLORREF frame3[8] = {kShades[3], kShades[2], kShades[1], kShades[0],
                                kShades[7], kShades[6], kShades[5], kShades[4]};
    w.ExpectDots(frame3, kWhite);
  }
  EXPECT_EQ(w.Count(kWhite), 16 * 16 - 8 * 12);
}

TEST(FirefoxWait, ShowingItReplacesTheMagentaByThePageColour) {
  WaitOnAForm w;
  w.Load();
  // Made, not yet shown: the strip as it is stored.
  ExpectIdle(w, kMagenta);

  w.ShowAndPaint();
  ExpectIdle(w, kWhite);
  w.wait.PlayWait();
  for (int frame = 1; frame <= 8; ++frame) {
    w.wait.tmrPlay_Timer();
    EXPECT_EQ(w.Count(kMagenta), 0) << "frame " << w.wait.FrameIndex();
  }

  // A new page colour, while playing: the idle frame on it until the next tick.
  constexpr COLORREF kPeach = RGB(250, 200, 160);
  w.wait.SetBackColor(kPeach);
  ExpectIdle(w, kPeach);
  EXPECT_TRUE(w.wait.IsPlaying());
  w.wait.tmrPlay_Timer();
  EXPECT_EQ(w.wait.FrameIndex(), 1);
  EXPECT_EQ(w.Count(kPeach), 16 * 16 - 8 * 12);
}

TEST(FirefoxWait, PlayWaitAndStopWaitDriveTheFrameTimer) {
  WaitOnAForm w;
  w.ShowAndPaint();
  EXPECT_FALSE(w.wait.IsPlaying());
  EXPECT_FALSE(w.wait.tmrPlay.Enabled());
  EXPECT_EQ(w.wait.tmrPlay.Interval(), 100);

  w.wait.PlayWait();
  EXPECT_TRUE(w.wait.IsPlaying());
  EXPECT_TRUE(w.wait.tmrPlay.Enabled());
  w.wait.tmrPlay_Timer();
  EXPECT_EQ(w.wait.FrameIndex(), 1);
  EXPECT_EQ(w.Pixel(12, 2), kShades[0]);  // the head on the upper right dot

  w.wait.PlayWait();  // playing already: nothing changes
  EXPECT_EQ(w.wait.FrameIndex(), 1);
  EXPECT_TRUE(w.wait.tmrPlay.Enabled());
  w.wait.SetAnimationSpeed(250);
  EXPECT_EQ(w.wait.tmrPlay.Interval(), 250);

  w.wait.StopWait();
  EXPECT_FALSE(w.wait.IsPlaying());
  EXPECT_FALSE(w.wait.tmrPlay.Enabled());
  EXPECT_EQ(w.wait.FrameIndex(), 0);
  ExpectIdle(w, kWhite);

  // Idle already: StopWait draws nothing.
  SetPixelV(w.wait.SurfaceDC(), 7, 7, kMagenta);
  w.wait.StopWait();
  EXPECT_EQ(w.Pixel(7, 7), kMagenta);

  w.wait.PlayWait();
  EXPECT_EQ(w.wait.tmrPlay.Interval(), 250);
  w.wait.tmrPlay_Timer();
  EXPECT_EQ(w.wait.FrameIndex(), 1);
}

TEST(FirefoxWait, StoredPropertiesGoStraightIntoTheirFields) {
  const COLORREF buttonFace = GetSysColor(COLOR_BTNFACE);
  {
    SCOPED_TRACE("placed anew");
    ucFirefoxWait wait;
    TestForm form([&](TestForm& f) { ASSERT_TRUE(wait.CreateNew(f, {0, 0, 240, 240}, "W")); });
    ASSERT_TRUE(form.Load());
    EXPECT_EQ(wait.DefaultBackColor(), buttonFace);
    EXPECT_EQ(wait.BackColor(), buttonFace);
    EXPECT_EQ(wait.AnimationSpeed(), 100);
    EXPECT_FALSE(wait.IsPlaying());
    EXPECT_TRUE(wait.SaveProperties().empty());

    wait.SetBackColor(platform::kWindowBackground);  // a system colour
    EXPECT_EQ(wait.BackColor(), buttonFace);
    wait.SetAnimationSpeed(40);
    const platform::PropertySet saved = wait.SaveProperties();
    EXPECT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.ReadInteger("AnimationSpeed", 100), 40);
  }
  {
    SCOPED_TRACE("stored as playing: it stands still until StopWait and PlayWait");
    WaitOnAForm w({{"IsPlaying", true}, {"AnimationSpeed", 40}});
    w.Load();
    EXPECT_TRUE(w.wait.IsPlaying());
    EXPECT_EQ(w.wait.AnimationSpeed(), 40);
    EXPECT_EQ(w.wait.BackColor(), buttonFace);
    EXPECT_FALSE(w.wait.tmrPlay.Enabled());
    EXPECT_EQ(w.wait.tmrPlay.Interval(), 100);  // reading sets no interval
    w.wait.PlayWait();
    EXPECT_FALSE(w.wait.tmrPlay.Enabled());
    w.wait.StopWait();
    w.wait.PlayWait();
    EXPECT_TRUE(w.wait.tmrPlay.Enabled());
    EXPECT_EQ(w.wait.tmrPlay.Interval(), 40);
  }
  {
    SCOPED_TRACE("a value that cannot be read leaves its field as a new control has it");
    WaitOnAForm w({{"AnimationSpeed", std::string("fast")}, {"IsPlaying", std::string("yes")}});
    w.Load();
    EXPECT_EQ(w.wait.AnimationSpeed(), 0);
    EXPECT_FALSE(w.wait.IsPlaying());
  }
}

TEST(FirefoxWait, KeepsItsSizeWhateverItIsAskedFor) {
  WaitOnAForm w;
  w.Load();
  for (const platform::Place& asked :
       {platform::Place{150, 150, 600, 900}, platform::Place{300, 60, 15, 240},
        platform::Place{0, 0, 0, 0}}) {
    w.wait.Move(asked);
    EXPECT_EQ(w.wait.Left(), asked.left);
    EXPECT_EQ(w.wait.Width(), 240);
    EXPECT_EQ(w.wait.Height(), 240);
    EXPECT_EQ(w.wait.ScaleWidth(), 16);
    EXPECT_EQ(w.wait.ScaleHeight(), 16);
  }
}
