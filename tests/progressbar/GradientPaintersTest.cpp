/*
 * Checks the gradient helpers and the bar's static gradient painters. The pure helpers are
 * compared by value. The painters draw onto small canvases first filled with kPaper, and their
 * pixels are read back, so any pixel still holding kPaper shows exactly where painting stopped.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "main/progressbar/GradientPainters.h"
#include "main/progressbar/ProgressBar.h"
#include "platform/Canvas.h"
#include "tests/progressbar/BarTestSupport.h"

using namespace sarvinel;
using bartest::Rgb;

namespace {

constexpr Color kWhite = Rgb(255, 255, 255);
constexpr Color kBlack = Rgb(0, 0, 0);
constexpr Color kPaper = Rgb(1, 2, 3);  // what a canvas holds before any painting

Color PixelOf(const platform::Canvas& canvas, int x, int y) { return GetPixel(canvas.dc(), x, y); }

// True only when every pixel of the canvas still holds kPaper, which shows that a call painted
// nothing at all.
bool Untouched(const platform::Canvas& canvas) {
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (PixelOf(canvas, x, y) != kPaper) return false;
    }
  }
  return true;
}

}  // namespace

// StepPerUnit divides a span by a count, and a count of 0 gives 0 rather than dividing.
// ColourRamp(n) gives n + 1 entries with both ends included, so n = 2 puts 127.5 in the middle,
// rounded to 128. A negative count throws. 255 * 256 is 0xFF00 as a word. BlueOf reads the third
// byte of 0x00BBGGRR.
TEST(GradientPainters, RampsRoundHalvesToEvenAndStopAtTheEnd) {
  const ColourTriple black{0, 0, 0};
  const ColourTriple white{255, 255, 255};
  EXPECT_EQ(StepPerUnit(255, 2), 127.5f);
  EXPECT_EQ(StepPerUnit(0, 5), 0.0f);
  EXPECT_EQ(StepPerUnit(9, 0), 0.0f);
  EXPECT_EQ(ColourRamp(2, black, white),
            (std::vector<ColourTriple>{black, {128, 128, 128}, white}));
  EXPECT_EQ(ColourRamp(0, black, white), std::vector<ColourTriple>{black});
  EXPECT_THROW(ColourRamp(-1, black, white), std::invalid_argument);
  EXPECT_EQ(LongToWord(255 * 256), 0xFF00);
  EXPECT_EQ(BlueOf(static_cast<int32_t>(Rgb(1, 2, 3))), 3);
}

// The painted area is width by height from (x, y), and the far colour is never reached. Across 2
// pixels the step is 127.5, so x = 1 gets black, x = 2 gets 128 grey, and x = 3 keeps kPaper.
TEST(GradientPainters, FourColoursStopOneStepShortOfTheFarCorners) {
  platform::Canvas canvas(8, 8, kPaper);
  // Two pixels between black and white: black, then the grey of 127.5 rounded to 128.
  ProgressBar::DrawGradientFourColour(canvas.dc(), 1, 2, 2, 1, kBlack, kWhite, kBlack, kWhite);
  EXPECT_EQ(PixelOf(canvas, 1, 2), kBlack);
  EXPECT_EQ(PixelOf(canvas, 2, 2), Rgb(128, 128, 128));
  EXPECT_EQ(PixelOf(canvas, 3, 2), kPaper);

  // Four equal corners: one colour.
  const Color teal = Rgb(10, 120, 130);
  ProgressBar::DrawGradientFourColour(canvas.dc(), 0, 3, 8, 5, teal, teal, teal, teal);
  for (int y = 3; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(PixelOf(canvas, x, y), teal) << x << "," << y;
  }

  // Down the left column from red towards blue: each row one step of four.
  ProgressBar::DrawGradientFourColour(canvas.dc(), 0, 3, 1, 4, Rgb(200, 0, 0), kBlack,
                                      Rgb(0, 0, 200), kBlack);
  EXPECT_EQ(PixelOf(canvas, 0, 3), Rgb(200, 0, 0));
  EXPECT_EQ(PixelOf(canvas, 0, 6), Rgb(50, 0, 150));
}

// A zero width or a negative height throws, but a zero height is accepted and simply paints no
// pixel.
TEST(GradientPainters, FourColoursRefuseWhatCannotBeMade) {
  platform::Canvas canvas(4, 4, kPaper);
  EXPECT_THROW(
      ProgressBar::DrawGradientFourColour(canvas.dc(), 0, 0, 0, 2, kWhite, kWhite, kWhite, kWhite),
      std::invalid_argument);
  EXPECT_THROW(
      ProgressBar::DrawGradientFourColour(canvas.dc(), 0, 0, 2, -1, kWhite, kWhite, kWhite, kWhite),
      std::invalid_argument);
  ProgressBar::DrawGradientFourColour(canvas.dc(), 0, 0, 2, 0, kWhite, kWhite, kWhite, kWhite);
  EXPECT_TRUE(Untouched(canvas));
}

TEST(GradientPainters, TwoColoursRunInTheGivenDirection) {
  platform::Canvas canvas(12, 6, kPaper);
  const Color red = Rgb(255, 0, 0);
  const Color blue = Rgb(0, 0, 255);
  // Width and Height are the right and bottom edges.
  ProgressBar::GradientTwoColour(canvas.dc(), GRADIENT_FILL_RECT_V, red, blue, 0, 0, 10, 4);
  for (int x : {0, 9}) {
    EXPECT_EQ(PixelOf(canvas, x, 0), red);
    EXPECT_GT(GetBValue(PixelOf(canvas, x, 3)), GetRValue(PixelOf(canvas, x, 3)));
  }
  EXPECT_LT(GetBValue(PixelOf(canvas, 0, 1)), GetBValue(PixelOf(canvas, 0, 2)));
  EXPECT_EQ(PixelOf(canvas, 10, 0), kPaper);
  EXPECT_EQ(PixelOf(canvas, 0, 4), kPaper);

  platform::Canvas across(12, 6, kPaper);
  ProgressBar::GradientTwoColour(across.dc(), GRADIENT_FILL_RECT_H, red, blue, 0, 0, 10, 4);
  EXPECT_EQ(PixelOf(across, 0, 3), red);
  EXPECT_GT(GetBValue(PixelOf(across, 9, 0)), GetRValue(PixelOf(across, 9, 0)));

  platform::Canvas empty(12, 6, kPaper);
  // Left and right are both 5, so the area has no width and nothing is drawn.
  ProgressBar::GradientTwoColour(empty.dc(), GRADIENT_FILL_RECT_V, red, blue, 5, 0, 5, 4);
  EXPECT_TRUE(Untouched(empty));
}
