// The progress bar's colour functions, line and gradient primitives, and its back buffer.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/Canvas.h"
#include "tests/update/XpBarTestSupport.h"
#include "update/XP_ProgressBarBuffer.h"
#include "update/XP_ProgressBarDrawing.h"

namespace {

using namespace updater;
using xpbartest::kGreen;
using xpbartest::kUnpainted;
using xpbartest::kWhite;

// Colour values that TranslateColor maps to the system highlight and window colours, as the first
// test checks; any other value, zero included, passes through unchanged.
constexpr Color kHighlight = 0x8000000D;
constexpr Color kWindowColour = 0x80000005;

TEST(XpColours, SystemColoursAreTranslatedAndOthersKept) {
  EXPECT_EQ(TranslateColor(kHighlight), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(TranslateColor(kWindowColour), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(TranslateColor(kGreen), kGreen);
  EXPECT_EQ(TranslateColor(0), 0u);
}

// Tint moves each channel amount/255 of the way toward 255, so red 40 at tint 150 becomes about 40
// + 215 × 150 / 255 ≈ 166. Blend takes weight/255 of the first colour and the rest from the
// second, so red 40 blended 200 with black is about 31. Both clamp their amount to 0..255, and
// blend also translates system colours.
TEST(XpColours, TintsAndBlendsHoldTheirEnds) {
  const struct {
    const char* what;
    Color result;
    Color expected;
  } cases[] = {
      {"tint 150 of the wizard's green", TintColor(kGreen, 150), 0xA7ECA6},  // 166, 236, 167
      {"tint 0 keeps the colour", TintColor(kGreen, 0), kGreen},
      {"tint 255 is white", TintColor(kGreen, 255), kWhite},
      {"tint 100 of black", TintColor(0, 100), 0x646464},
      {"tint 100 of white", TintColor(kWhite, 100), kWhite},
      {"tint above 255 is white", TintColor(kGreen, 300), kWhite},
      {"tint below 0 keeps the colour", TintColor(kGreen, -40), kGreen},
      {"blend 200 with black darkens", BlendColors(kGreen, 0, 200), 0x22A51F},  // 31, 165, 34
      {"blend 255 is the first", BlendColors(kGreen, 0x123456, 255), kGreen},
      {"blend 0 is the second", BlendColors(kGreen, 0x123456, 0), 0x123456},
      {"blend above 255 is the first", BlendColors(kGreen, 0x123456, 900), kGreen},
      {"blend below 0 is the second", BlendColors(kGreen, 0x123456, -1), 0x123456},
      {"blend translates", BlendColors(kHighlight, 0, 255), GetSysColor(COLOR_HIGHLIGHT)},
  };
  for (const auto& c : cases) {
    // Names the failing row, since every row shares the single EXPECT below.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.result, c.expected);
  }
}

TEST(XpPrimitives, LinesLeaveTheirEndPointAndRectanglesTheirFarEdges) {
  platform::Canvas canvas(10, 10, kUnpainted);
  // The line covers x = 1 to 4 and leaves its end point x = 5 unpainted.
  DrawLine(1, 1, 5, 1, canvas.dc(), kHighlight);
  for (int x = 1; x < 5; ++x) EXPECT_EQ(GetPixel(canvas.dc(), x, 1), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(GetPixel(canvas.dc(), 5, 1), kUnpainted);

  // The right and bottom edges are exclusive: RECT{2, 3, 4, 5} fills only columns 2..3 and rows
  // 3..4.
  FillRectangle(RECT{2, 3, 4, 5}, kWindowColour, canvas.dc());
  EXPECT_EQ(GetPixel(canvas.dc(), 3, 4), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(GetPixel(canvas.dc(), 4, 4), kUnpainted);
  EXPECT_EQ(GetPixel(canvas.dc(), 3, 5), kUnpainted);

  // Only the outer ring of RECT{5, 5, 9, 9} is painted, from 5 to 8 on each side, so (6, 6) inside
  // keeps the ground.
  FrameRectangle(RECT{5, 5, 9, 9}, kGreen, canvas.dc());
  EXPECT_EQ(GetPixel(canvas.dc(), 5, 5), kGreen);
  EXPECT_EQ(GetPixel(canvas.dc(), 8, 8), kGreen);
  EXPECT_EQ(GetPixel(canvas.dc(), 6, 6), kUnpainted);
}

TEST(XpPrimitives, GradientRunsFromTheEndColourOneLinePerStep) {
  platform::Canvas canvas(260, 4, kUnpainted);
  Color end = 0;
  Color start = kWhite;
  // The gradient runs from the end colour black at x = 0 to the start colour white at x = 255, one
  // grey level per column. With the direction flag set, each column is a vertical line from y = 0
  // down to just above Y2 = 2.
  DrawGradient(end, start, 0, 0, 255, 2, canvas.dc(), true);
  for (int x = 0; x <= 255; ++x) {
    ASSERT_EQ(GetPixel(canvas.dc(), x, 1), RGB(x, x, x)) << "column " << x;
  }
  // X2 is the last painted column; column 256 is untouched.
  EXPECT_EQ(GetPixel(canvas.dc(), 256, 1), kUnpainted);
  EXPECT_EQ(GetPixel(canvas.dc(), 0, 2), kUnpainted);  // the lines end before Y2
}

TEST(XpPrimitives, GradientWithoutDirectionDrawsRowsAndCountsLinesBeyondTheFirst) {
  const struct {
    int32_t Y2;
    int paintedRows;
  } cases[] = {{2, 3}, {0, 1}, {-1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("Y2 " + std::to_string(c.Y2));
    platform::Canvas canvas(8, 6, kUnpainted);
    Color end = kGreen;
    Color start = 0;
    DrawGradient(end, start, 1, 1, 5, c.Y2, canvas.dc());
    // Without the direction flag the lines are horizontal, each running from x = 1 to just before
    // x = 5.
    for (int y = 1; y < 5; ++y) {
      EXPECT_EQ(GetPixel(canvas.dc(), 2, y) != kUnpainted, y <= c.paintedRows) << "row " << y;
    }
    if (c.paintedRows > 0) {
      // The first row carries the end colour.
      EXPECT_EQ(GetPixel(canvas.dc(), 1, 1), kGreen);
    }
    EXPECT_EQ(GetPixel(canvas.dc(), 5, 1), kUnpainted);
  }
}

TEST(XpPrimitives, GradientHandsBackTheTranslatedColours) {
  platform::Canvas canvas(4, 4);
  Color end = kHighlight;
  Color start = kWindowColour;
  // end and start are taken by reference and are rewritten with their translated system colours.
  DrawGradient(end, start, 0, 0, 3, 0, canvas.dc());
  EXPECT_EQ(end, GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(start, GetSysColor(COLOR_WINDOW));
}

// The state of a buffer that holds nothing: both handles null and both sizes zero.
void ExpectNoBuffer(const XpBackBuffer& buffer) {
  EXPECT_EQ(buffer.MemoryDC(), nullptr);
  EXPECT_EQ(buffer.Bitmap(), nullptr);
  EXPECT_EQ(buffer.PreviousBitmap(), nullptr);
  EXPECT_EQ(buffer.Width(), 0);
  EXPECT_EQ(buffer.Height(), 0);
}

// Reads the size from the GDI bitmap itself, so the checks cover the real object and not just the
// buffer's fields.
SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  return SIZE{info.bmWidth, info.bmHeight};
}

TEST(XpBackBuffer, IsMadeAtTheAskedSizeWhenTheControlGrowsAndKeptWhenItShrinks) {
  XpBackBuffer buffer;
  // A zero width or height returns null and creates nothing.
  EXPECT_EQ(buffer.EnsureBackBuffer(0, 0), nullptr);
  EXPECT_EQ(buffer.EnsureBackBuffer(200, 0), nullptr);
  ExpectNoBuffer(buffer);

  HDC first = buffer.EnsureBackBuffer(200, 66);
  ASSERT_NE(first, nullptr);
  // The new bitmap is selected into the memory DC, and PreviousBitmap keeps the DC's earlier
  // bitmap, a different object.
  EXPECT_EQ(GetCurrentObject(first, OBJ_BITMAP), buffer.Bitmap());
  EXPECT_NE(buffer.PreviousBitmap(), nullptr);
  EXPECT_NE(buffer.PreviousBitmap(), buffer.Bitmap());

  // The buffer is rebuilt at exactly the asked size whenever either dimension exceeds the current
  // one, and is kept otherwise. That is why 300 x 40, narrower but taller than 361 x 17, is
  // rebuilt.
  const struct {
    int32_t width, height;
    int32_t bufferWidth, bufferHeight;
  } steps[] = {
      {361, 17, 361, 17},  // wider: exactly the asked size, lower than before
      {100, 10, 361, 17},  // smaller: kept
      {361, 17, 361, 17},
      {300, 40, 300, 40},  // taller and narrower
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
    // Each call returns the memory DC, whether the buffer was kept or rebuilt.
    HDC dc = buffer.EnsureBackBuffer(s.width, s.height);
    EXPECT_EQ(dc, buffer.MemoryDC());
    EXPECT_EQ(buffer.Width(), s.bufferWidth);
    EXPECT_EQ(buffer.Height(), s.bufferHeight);
    const SIZE size = BitmapSize(buffer.Bitmap());
    EXPECT_EQ(size.cx, s.bufferWidth);
    EXPECT_EQ(size.cy, s.bufferHeight);
  }

  HBITMAP bitmap = buffer.Bitmap();
  // Freeing deletes the bitmap (GetObjectType then reports 0), and freeing again changes nothing.
  buffer.FreeBackBuffer();
  ExpectNoBuffer(buffer);
  EXPECT_EQ(GetObjectType(bitmap), 0u);  // deleted
  buffer.FreeBackBuffer();
  ExpectNoBuffer(buffer);
}

TEST(XpBackBuffer, ABufferTheSystemRefusesLeavesNone) {
  XpBackBuffer buffer;
  ASSERT_NE(buffer.EnsureBackBuffer(50, 5), nullptr);
  // Far beyond what any bitmap may measure: the system refuses it every time.
  EXPECT_EQ(buffer.EnsureBackBuffer(0x8000000, 5), nullptr);
  // The refused size also drops the buffer that was already there, and the next ordinary size
  // builds a new one.
  ExpectNoBuffer(buffer);
  EXPECT_NE(buffer.EnsureBackBuffer(50, 5), nullptr);
}

TEST(XpBackBuffer, CopiesTheWholeBufferOrThePartAsked) {
  XpBackBuffer buffer;
  platform::Canvas target(40, 30, kUnpainted);
  // With no buffer, pDraw paints nothing.
  buffer.pDraw(target.dc());  // no buffer: nothing
  EXPECT_EQ(GetPixel(target.dc(), 0, 0), kUnpainted);

  ASSERT_NE(buffer.EnsureBackBuffer(20, 10), nullptr);
  FillRectangle(RECT{0, 0, 20, 10}, kGreen, buffer.MemoryDC());
  // The default arguments copy the whole 20 x 10 buffer to the target's origin and no further.
  buffer.pDraw(target.dc());
  EXPECT_EQ(GetPixel(target.dc(), 0, 0), kGreen);
  EXPECT_EQ(GetPixel(target.dc(), 19, 9), kGreen);
  EXPECT_EQ(GetPixel(target.dc(), 20, 9), kUnpainted);
  EXPECT_EQ(GetPixel(target.dc(), 19, 10), kUnpainted);

  // These arguments place a 3 by 2 block at (30, 20): columns 30..32 and rows 20..21 turn green.
  buffer.pDraw(target.dc(), 5, 5, 3, 2, 30, 20);
  EXPECT_EQ(GetPixel(target.dc(), 30, 20), kGreen);
  EXPECT_EQ(GetPixel(target.dc(), 32, 21), kGreen);
  EXPECT_EQ(GetPixel(target.dc(), 33, 21), kUnpainted);
  EXPECT_EQ(GetPixel(target.dc(), 32, 22), kUnpainted);
}

}  // namespace
