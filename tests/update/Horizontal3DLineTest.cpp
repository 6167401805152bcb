// The etched separator at any size.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/platform/TestForm.h"
#include "update/ucHorizontal3DLine.h"

namespace {

// Checks that the separator keeps a fixed height of two pixel rows, grey above white, across
// whatever width it is given.
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);

}  // namespace

TEST(Horizontal3DLine, AnySizeGivesTwoRowsAcrossTheFullWidth) {
  updater::ucHorizontal3DLine line;
  TestForm form([&](TestForm& f) {
    ASSERT_TRUE(
        line.Create(f, {updater::kHorizontal3DLineClassName, "Line", {0, 600, 3000, 600}, {}}));
  });
  ASSERT_TRUE(form.Load());
  const struct {
    int width, height;  // twips, as asked for
  } sizes[] = {{3000, 600}, {4500, 15}, {1500, 30}, {225, 31}};
  bool first = true;
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    if (!first) line.Move({0, 600, size.width, size.height});
    first = false;  // the first size is the one it was placed with
    // The height comes back as 30 whatever was asked, from 600 down to 15.
    EXPECT_EQ(line.Height(), 30);
    EXPECT_EQ(line.Width(), size.width);
    const int width = platform::TwipsToPixels(size.width);
    ASSERT_EQ(line.ScaleWidth(), width);
    EXPECT_EQ(line.ScaleHeight(), 2);
    // The left edge, the middle and the last column are each checked for both rows.
    for (const int x : {0, width / 2, width - 1}) {
      EXPECT_EQ(GetPixel(line.SurfaceDC(), x, 0), kGrey) << x;
      EXPECT_EQ(GetPixel(line.SurfaceDC(), x, 1), kWhite) << x;
    }
  }
}
