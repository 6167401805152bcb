/*
 * Checks where a progress bar puts its caption, what text it shows and how each look draws it.
 * CaptionPosition and CaptionText are tested as plain functions. The drawing tests use CaptionBar,
 * whose flat inside lets Marks gather every non-background pixel as the caption's picture. The
 * plain look's pixels become the text's shape. Each other look is then predicted by stamping
 * shifted copies of that shape in order, so later copies cover earlier ones where they overlap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "main/progressbar/ProgressBar.h"
#include "main/progressbar/ProgressBarCaption.h"
#include "main/progressbar/ProgressBarThemes.h"
#include "platform/Numbers.h"
#include "tests/progressbar/BarTestSupport.h"

using namespace sarvinel;
using bartest::PixelOf;
using bartest::PixelPlace;
using bartest::Rgb;

namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 30;
// The fore, effect and mid-grey colours all differ, so each copy's pixels can be told apart in
// Marks.
constexpr Color kFore = Rgb(0, 0, 160);
constexpr Color kEffect = Rgb(220, 0, 0);
constexpr Color kMidGrey = Rgb(128, 128, 128);

using Point = std::pair<int, int>;

// A bar without gradients: its inside is one colour, with the caption over it. The test's Wine
// draws text without smoothing, so every pixel of a copy has that copy's colour (the plain look's
// check says so first).
class CaptionBar {
 public:
  CaptionBar()
      : form_([this](TestForm& f) {
          ASSERT_TRUE(bar.CreateNew(f, PixelPlace(0, 0, kWidth, kHeight), "pg"));
        }) {
    EXPECT_TRUE(form_.Load());
    bar.SetOrientations(0);
    bar.SetTextForeColor(kFore);
    bar.SetTextEffectColor(kEffect);
    bar.SetTextFont(platform::Font{"Tahoma", 12, true});
    // Style 3 shows the string given to SetText, and effect 1 draws it as a single copy in kFore.
    bar.SetTextStyle(3);
    bar.SetText("H8");
    bar.SetTextEffect(1);
  }

  // The colours inside the outline that differ from the background, by place.
  std::map<Point, Color> Marks() const {
    const Color background = platform::ToColorRef(platform::kButtonFace);
    std::map<Point, Color> marks;
    // Row and column 0, and the last two rows and columns, are skipped because the outline is
    // drawn along them.
    for (int y = 1; y < kHeight - 2; ++y) {
      for (int x = 1; x < kWidth - 2; ++x) {
        const Color colour = PixelOf(bar, x, y);
        if (colour != background) marks[{x, y}] = colour;
      }
    }
    return marks;
  }

  ProgressBar bar;

 private:
  TestForm form_;
};

std::set<Point> PlacesOf(const std::map<Point, Color>& marks) {
  std::set<Point> places;
  for (const auto& [place, colour] : marks) places.insert(place);
  return places;
}

// The text's pixels moved by (dx, dy), in `colour`, drawn over `picture`.
void DrawCopy(std::map<Point, Color>& picture, const std::set<Point>& text, int dx, int dy,
              Color colour) {
  // Every copy writes over whatever an earlier copy left at the same place, so the order of copies
  // decides each pixel's colour.
  for (const auto& [x, y] : text) picture[{x + dx, y + dy}] = colour;
}

}  // namespace

TEST(ProgressBarCaption, PositionOfEachPlace) {
  // A bar 273 x 17 pixels with a text 22 x 13.
  const struct {
    int32_t alignment;
    POINT at;
  } cases[] = {
      {1, {1, 0}},   {2, {1, 1}},   {3, {1, 3}},   {4, {124, 0}}, {5, {124, 1}},  // 124.5
      {6, {124, 3}}, {7, {248, 0}}, {8, {248, 1}}, {9, {248, 3}}, {0, {0, 0}},
      {10, {0, 0}},  {-1, {0, 0}},
  };
  // Places 1 to 3 run down the left column, 4 to 6 down the middle and 7 to 9 down the right. The
  // left edge is x = 1 and the right edge is 273 - 22 - 3 = 248. The middle is halfway between
  // them, 124.5, which lands on 124. Any alignment outside 1 to 9 gives (0, 0).
  for (const auto& c : cases) {
    const POINT at = CaptionPosition(c.alignment, 273, 17, SIZE{22, 13});
    EXPECT_EQ(at.x, c.at.x) << c.alignment;
    EXPECT_EQ(at.y, c.at.y) << c.alignment;
  }
  // Wider than the bar: it starts left of it.
  EXPECT_EQ(CaptionPosition(5, 273, 17, SIZE{300, 13}).x, -14);  // -14.5
}

TEST(ProgressBarCaption, TextOfEachStyle) {
  const std::string point = platform::DecimalSeparator();
  // Style 2 shows the value with "%", style 1 the bare value and style 3 the given text. One third
  // prints every digit, with the locale's decimal separator. Percentage(0, 0) has no value, so
  // style 2 leaves only the "%". Styles 0 and 4 show no caption.
  EXPECT_EQ(CaptionText(2, 57, Percentage(57, 100), "MOMENAT"), "57%");
  EXPECT_EQ(CaptionText(1, 57, Percentage(57, 100), "MOMENAT"), "57");
  EXPECT_EQ(CaptionText(3, 57, Percentage(57, 100), "MOMENAT"), "MOMENAT");
  EXPECT_EQ(CaptionText(2, 1, Percentage(1, 3), ""), "33" + point + "3333333333333%");
  EXPECT_EQ(CaptionText(2, 0, Percentage(0, 0), ""), "%");  // no percentage without a Max
  EXPECT_EQ(CaptionText(0, 57, Percentage(57, 100), "MOMENAT"), std::nullopt);
  EXPECT_EQ(CaptionText(4, 57, Percentage(57, 100), "MOMENAT"), std::nullopt);
}

TEST(ProgressBarCaption, EachLookDrawsItsCopiesInOrder) {
  CaptionBar plain;
  const std::set<Point> text = PlacesOf(plain.Marks());
  ASSERT_FALSE(text.empty());
  for (const auto& [place, colour] : plain.Marks()) EXPECT_EQ(colour, kFore);

  struct Copy {
    int dx, dy;
    Color colour;
  };
  const struct {
    int32_t effect;
    std::vector<Copy> copies;
  } looks[] = {
      {2, {{-1, -1, kEffect}, {1, 1, kMidGrey}, {0, 0, kFore}}},
      {3, {{1, 1, kEffect}, {-1, 0, kMidGrey}, {0, 0, kFore}}},
      {4, {{1, 0, kEffect}, {-1, 0, kEffect}, {0, -1, kEffect}, {0, 1, kEffect}, {0, 0, kFore}}},
      {5, {{1, 1, kEffect}, {0, 0, kFore}}},
  };
  for (const auto& look : looks) {
    SCOPED_TRACE(look.effect);
    std::map<Point, Color> expected;
    for (const Copy& copy : look.copies) DrawCopy(expected, text, copy.dx, copy.dy, copy.colour);
    plain.bar.SetTextEffect(look.effect);
    EXPECT_EQ(plain.Marks(), expected);
  }
  // Effects 0 and 6 leave the inside with no caption pixels at all.
  for (int32_t none : {0, 6}) {
    plain.bar.SetTextEffect(none);
    EXPECT_TRUE(plain.Marks().empty()) << none;
  }
}

TEST(ProgressBarCaption, GreyedBarGreysTheColoursButNotTheMidGrey) {
  CaptionBar bar;
  bar.bar.SetTextEffect(2);
  const std::map<Point, Color> enabled = bar.Marks();
  bar.bar.SetEnabled(false);
  std::map<Point, Color> expected;
  for (const auto& [place, colour] : enabled) {
    // On a greyed bar the mid-grey copy keeps its colour, while every other colour becomes GreyOf
    // of itself.
    expected[place] = colour == kMidGrey ? kMidGrey : GreyOf(colour);
  }
  EXPECT_EQ(bar.Marks(), expected);

  // Black and white are their own greys.
  bar.bar.SetTextForeColor(Rgb(0, 0, 0));
  bar.bar.SetTextEffect(1);
  for (const auto& [place, colour] : bar.Marks()) EXPECT_EQ(colour, Rgb(0, 0, 0));
}

TEST(ProgressBarCaption, ValueAndPercentageAreDrawnAsTheirTexts) {
  CaptionBar shown, written;
  shown.bar.SetValue(57);
  // A value shown through styles 1 and 2 must give the very same pixels as typing its text with
  // style 3.
  for (const auto& [style, text] : {std::pair{1, "57"}, std::pair{2, "57%"}}) {
    shown.bar.SetTextStyle(style);
    written.bar.SetText(text);
    EXPECT_EQ(shown.Marks(), written.Marks()) << style;
  }
}

TEST(ProgressBarCaption, PlacesGoDownEachColumnFromLeftToRight) {
  CaptionBar bar;
  std::vector<RECT> bounds;  // of the caption at places 1 to 9
  for (int32_t alignment = 1; alignment <= 9; ++alignment) {
    bar.bar.SetTextAlignment(alignment);
    // The box starts inverted, so the first mark sets all four of its edges.
    RECT box{kWidth, kHeight, 0, 0};
    for (const auto& [place, colour] : bar.Marks()) {
      box.left = std::min<LONG>(box.left, place.first);
      box.top = std::min<LONG>(box.top, place.second);
      box.right = std::max<LONG>(box.right, place.first);
      box.bottom = std::max<LONG>(box.bottom, place.second);
    }
    bounds.push_back(box);
  }
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 3; ++row) {
      const RECT& box = bounds[static_cast<size_t>(column * 3 + row)];
      const RECT& first = bounds[static_cast<size_t>(row)];  // the same row, left column
      // Captions in the same row of places share one top edge. Each column lies to the right of
      // the one before, and each row lies lower than the one above.
      EXPECT_EQ(box.top, first.top) << column << row;
      if (column > 0) {
        EXPECT_GT(box.left, bounds[static_cast<size_t>((column - 1) * 3 + row)].left);
      }
      if (row > 0) {
        EXPECT_GT(box.top, bounds[static_cast<size_t>(column * 3 + row - 1)].top);
      }
    }
  }
}
