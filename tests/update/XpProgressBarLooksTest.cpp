// The ten looks of the progress bar: where each fill ends, and chosen pixels of each look drawn
// onto a memory bitmap of the wizard's size (361 x 17) or standing (40 x 100).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Handles.h"
#include "tests/update/XpBarTestSupport.h"
#include "update/XP_ProgressBarDrawing.h"
#include "update/XP_ProgressBarLooks.h"

namespace {

using namespace updater;
using xpbartest::DrawnBar;
using xpbartest::kBlack;
using xpbartest::kGreen;
using xpbartest::kWhite;
using xpbartest::Look;

// The wizard's bar size in pixels, used by most draws below.
constexpr int kW = 361;
constexpr int kH = 17;

// Shade(w) keeps w/255 of the green and blends the rest toward black.
Color Tint(int32_t amount) { return TintColor(kGreen, amount); }
Color Shade(int32_t weight) { return BlendColors(kGreen, 0, weight); }

struct Pixel {
  int x, y;
  Color colour;
  const char* what;
};

// On a mismatch, prints the label, the place and the actual colour in hex.
void ExpectPixels(const DrawnBar& bar, const std::vector<Pixel>& pixels) {
  for (const Pixel& p : pixels) {
    EXPECT_EQ(bar.At(p.x, p.y), p.colour)
        << p.what << " at (" << p.x << ", " << p.y << ") is 0x" << std::hex << bar.At(p.x, p.y);
  }
}

// What the platform's edge drawing alone puts on a white ground of the bar's size.
Color EdgePixel(UINT edge, int x, int y) {
  // Draws on a fresh white canvas on every call, so the expected edge colours come from the
  // system's own DrawEdge rather than from fixed values.
  platform::Canvas reference(kW, kH);
  RECT r{0, 0, kW, kH};
  DrawEdge(reference.dc(), &r, edge, BF_RECT);
  return GetPixel(reference.dc(), x, y);
}

TEST(XpLooks, FillEndsOfEveryLookOnTheWizardsWidth) {
  const struct {
    int32_t scrolling;
    int32_t atMinusOne, atZero, atHalf, atFull;
  } cases[] = {
      {XPBlocks, 3, 3, 179, 363},  // 186 and 368 snapped down to whole blocks from x = 3
      {XPContinuous, 3, 3, 185, 367},
      {XPSearching, 3, 3, 185, 367},
      {Flat, -4, 0, 180, 361},
      {EtchedGradient, -2, 2, 180, 359},
      {LayeredGradient, -4, 0, 179, 357},
      {Dark, -2, 2, 180, 358},
      {Hatched, -4, 0, 179, 357},
      {Patterned, -4, 0, 179, 357},
      {Glossy, -4, 0, 178, 357},
      {12, 3, 3, 185, 367},  // drawn as XPContinuous
  };
  // Flat spreads 0..100 % over 0..361: 361 × 50 / 100 = 180.5 gives 180 and 361 × -1 / 100 = -3.61
  // gives -4. Halves therefore go to the even neighbour, and the non-XP looks let negative
  // percentages through. XP blocks snap down to 3 plus whole 8-pixel steps (a 6-pixel block and a
  // 2-pixel gap), so 186 becomes 3 + 22 × 8 = 179.
  for (const auto& c : cases) {
    SCOPED_TRACE("look " + std::to_string(c.scrolling));
    EXPECT_EQ(FillEnd(c.scrolling, kW, -1), c.atMinusOne);
    EXPECT_EQ(FillEnd(c.scrolling, kW, 0), c.atZero);
    EXPECT_EQ(FillEnd(c.scrolling, kW, 50), c.atHalf);
    EXPECT_EQ(FillEnd(c.scrolling, kW, 100), c.atFull);
  }
  // A percentage of INT_MIN overflows the fill arithmetic, and that is reported as
  // std::overflow_error rather than wrapping.
  EXPECT_THROW(FillEnd(LayeredGradient, kW, INT_MIN), std::overflow_error);
}

TEST(XpLooks, StandingXPLooksSnapTheirTopToBlocksFromTheBottom) {
  const struct {
    int32_t scrolling, percent, top;
  } cases[] = {
      {XPBlocks, 35, 68},  // 64 moved down to 100 - 4 x 8
      {XPContinuous, 35, 64}, {XPBlocks, 0, 100}, {XPBlocks, -5, 100}, {XPBlocks, 100, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.scrolling) + " at " + std::to_string(c.percent));
    BarDrawing drawing;
    drawing.ClientRect = RECT{0, 0, 40, 100};
    // Orientation 1 moves ClientRect.left in to 3 and grows BarRect up from the bottom at 100. For
    // blocks, the 36 pixels above the bottom at 35 % keep only whole 8-pixel blocks: 4 × 8 = 32
    // gives a top of 68. At 0 % or below, no block is left and the top stays at 100.
    LayoutXP(drawing, c.scrolling, 1, c.percent);
    EXPECT_EQ(drawing.BarRect.top, c.top);
    EXPECT_EQ(drawing.BarRect.bottom, 100);
    EXPECT_EQ(drawing.ClientRect.left, 3);
  }
}

TEST(XpLooks, SearchingBlocksTravelAcrossTheBar) {
  const struct {
    int32_t barRight, percent;
    int32_t left[3];
  } cases[] = {
      {12, 0, {-33, -21, -9}},  // all before the frame
      {185, 50, {162, 174, 186}},
      {367, 100, {367, 379, 391}},  // all beyond the right edge
  };
  for (const auto& c : cases) {
    for (int32_t i = 0; i < 3; ++i) {
      // By the table, the first block starts 45 left of barRight at 0 % and at barRight at 100 %,
      // with each further block 12 to the right. At 50 %, 185 − 45 + 22.5 = 162.5 gives 162.
      EXPECT_EQ(SearchingBlockLeft(c.barRight, i, c.percent), c.left[i]) << c.percent << "%";
    }
  }
}

TEST(XpLooks, TextRectIsCentredAndTheTextNamesThePercentage) {
  // The text is centred on both axes, with halves going to even: (100 − 31) / 2 = 34.5 gives left
  // 34, and (20 − 13) / 2 = 3.5 gives top 4.
  EXPECT_EQ(CenteredTextRect(kW, kH, SIZE{20, 13}), (RECT{170, 2, 190, 15}));  // 170.5 to even
  EXPECT_EQ(CenteredTextRect(100, 20, SIZE{31, 13}), (RECT{34, 4, 65, 17}));
  // The percentage is shown as given, negative values included, while the searching look shows a
  // fixed text instead.
  EXPECT_EQ(BarText(XPBlocks, 35), "35 %");
  EXPECT_EQ(BarText(LayeredGradient, -1), "-1 %");
  EXPECT_EQ(BarText(XPSearching, 35), "Searching..");
}

// The XP frame of every XP look and of Glossy.
std::vector<Pixel> XPFrame(int w, int h) {
  // The column 100 % w keeps the sampled outline pixels inside a 40-pixel standing bar (column
  // 20).
  return {{0, 8, 0x686868, "outline"},        {w - 1, 8, 0x686868, "outline"},
          {100 % w, 0, 0x686868, "outline"},  {100 % w, h - 1, 0x686868, "outline"},
          {1, 8, 0xBEBEBE, "left line"},      {2, 8, 0xEFEFEF, "inner left line"},
          {w - 2, 8, 0xEFEFEF, "right line"}, {0, 0, kWhite, "corner"},
          {1, 1, 0x777777, "corner"},         {w - 2, 1, 0x686868, "corner"},
          {w - 1, h - 1, kWhite, "corner"}};
}

TEST(XpLooks, BlocksAreSixPixelsWideWithWhiteGaps) {
  // Blocks begin at x = 4 inside the frame and the tube is lighter at its top and bottom rows. At
  // 35 %, the last block ends at column 129.
  DrawnBar bar(kW, kH, Look(XPBlocks, 35));
  ExpectPixels(bar, XPFrame(kW, kH));
  ExpectPixels(bar, {
                        {5, 3, Tint(150), "tube top"},
                        {5, 7, kGreen, "tube middle"},
                        {5, 13, Tint(150), "tube bottom"},
                        {9, 7, kGreen, "first block's last column"},
                        {10, 7, kWhite, "gap"},
                        {11, 7, kWhite, "gap"},
                        {12, 7, kGreen, "second block"},
                        {129, 7, kGreen, "last block"},
                        {130, 7, kWhite, "gap after the last block"},
                        {200, 7, kWhite, "unfilled"},
                        {100, 1, 0xBEBEBE, "top line"},
                        {100, 2, 0xEFEFEF, "inner top line"},
                        {100, 15, 0xEFEFEF, "bottom line"},
                    });
  DrawnBar empty(kW, kH, Look(XPBlocks, 0));  // one block even at 0 percent
  ExpectPixels(empty, {{4, 7, kGreen, "block"},
                       {9, 7, kGreen, "block"},
                       {10, 7, kWhite, "gap"},
                       {11, 7, kWhite, "gap"},
                       {12, 7, kWhite, "unfilled"}});
  // BarRect may reach 363, past the control's width, but the body stops at 358 and the frame's
  // right line at 359 stays visible.
  DrawnBar full(kW, kH, Look(XPBlocks, 100));
  EXPECT_EQ(full.drawing().BarRect.right, 363);
  ExpectPixels(full, {{358, 7, kGreen, "the body's end"}, {359, 7, 0xEFEFEF, "right line"}});
}

TEST(XpLooks, ContinuousAndSearchingBars) {
  // The continuous fill has no gaps and reaches column 130 at 35 %.
  DrawnBar continuous(kW, kH, Look(XPContinuous, 35));
  ExpectPixels(continuous, XPFrame(kW, kH));
  ExpectPixels(continuous, {{10, 7, kGreen, "no gaps"},
                            {130, 7, kGreen, "fill"},
                            {131, 7, kWhite, "unfilled"},
                            {130, 3, Tint(150), "tube top"}});

  // At 50 %, the blocks start at SearchingBlockLeft(185, i, 50): 162, 174 and 186. Each is 10
  // columns wide and shaded from a lighter left to a darker right, with the tint falling from 220
  // to 120 across the three blocks.
  DrawnBar searching(kW, kH, Look(XPSearching, 50));
  ExpectPixels(searching, XPFrame(kW, kH));
  ExpectPixels(searching, {{5, 8, kWhite, "no body"},
                           {161, 8, kWhite, "before the blocks"},
                           {162, 8, Tint(220), "first block, left"},
                           {171, 8, Tint(200), "first block, right"},
                           {162, 3, Tint(220), "first block, top row"},
                           {162, 14, Tint(220), "first block, bottom row"},
                           {172, 8, kWhite, "between blocks"},
                           {174, 8, Tint(180), "second block"},
                           {186, 8, Tint(140), "third block"},
                           {195, 8, Tint(120), "third block, right"},
                           {196, 8, kWhite, "after the blocks"}});
}

TEST(XpLooks, StandingXPLooksFillFromTheBottom) {
  // Standing blocks are 6 rows high with 2-row gaps. The tube's lighter edges run down the left
  // and right sides instead of the top and bottom.
  DrawnBar blocks(40, 100, Look(XPBlocks, 35, 1));
  ExpectPixels(blocks, XPFrame(40, 100));
  ExpectPixels(blocks, {{20, 66, kWhite, "unfilled"},
                        {20, 68, kGreen, "top block"},
                        {20, 73, kGreen, "top block"},
                        {20, 74, kWhite, "gap"},
                        {20, 75, kWhite, "gap"},
                        {20, 76, kGreen, "next block"},
                        {4, 70, Tint(150), "tube left"},
                        {36, 70, Tint(150), "tube right"},
                        {9, 70, kGreen, "body"}});

  DrawnBar continuous(40, 100, Look(XPContinuous, 35, 1));
  ExpectPixels(continuous,
               {{20, 63, kWhite, "unfilled"}, {20, 64, kGreen, "fill"}, {20, 74, kGreen, "fill"}});

  // Standing searching blocks travel vertically and span the full inner width, from x = 3 to 37.
  DrawnBar searching(40, 100, Look(XPSearching, 35, 1));
  ExpectPixels(searching, {{20, 63, kWhite, "above the blocks"},
                           {20, 64, Tint(220), "first block, top"},
                           {20, 73, Tint(200), "first block, bottom"},
                           {3, 64, Tint(220), "first block, left end"},
                           {37, 64, Tint(220), "first block, right end"},
                           {20, 74, kWhite, "between blocks"},
                           {20, 76, Tint(180), "second block"},
                           {20, 97, Tint(120), "third block, bottom"}});
}

TEST(XpLooks, FlatEtchedLayeredAndDark) {
  DrawnBar flat(kW, kH, Look(Flat, 35));  // the fill ends at round(126.35)
  // The frame is Tint(100) on the outermost ring, and the fill is Tint(180) starting at (1, 1).
  ExpectPixels(flat, {{0, 8, Tint(100), "frame"},
                      {100, 0, Tint(100), "frame"},
                      {360, 8, Tint(100), "frame"},
                      {1, 1, Tint(180), "fill"},
                      {125, 15, Tint(180), "fill"},
                      {126, 8, kWhite, "unfilled"}});
  DrawnBar fullFlat(kW, kH, Look(Flat, 100));
  // A full fill ends at 361 and paints over the frame's right line.
  ExpectPixels(fullFlat, {{360, 8, Tint(180), "the fill over the right frame line"}});

  DrawnBar etched(kW, kH, Look(EtchedGradient, 35));  // 126 columns from x = 2
  // The columns shade from Tint(140) at the left to Tint(200) at the fill's last column, inside a
  // system etched edge.
  ExpectPixels(etched, {{0, 8, EdgePixel(EDGE_ETCHED, 0, 8), "edge"},
                        {1, 8, EdgePixel(EDGE_ETCHED, 1, 8), "edge"},
                        {359, 8, EdgePixel(EDGE_ETCHED, 359, 8), "edge"},
                        {100, 16, EdgePixel(EDGE_ETCHED, 100, 16), "edge"},
                        {2, 2, Tint(140), "darker at the left"},
                        {2, 13, Tint(140), "darker at the left"},
                        {2, 14, kWhite, "the columns end above H - 3"},
                        {127, 8, Tint(200), "lighter at the fill end"},
                        {128, 8, kWhite, "unfilled"}});

  DrawnBar layered(kW, kH, Look(LayeredGradient, 35));  // the bar ends at round(125.1)
  // A track band, green at the top fading to Tint(100) at the bottom, runs the whole width. The
  // bar overlays it from row 3, running from Tint(250) at its top to green at row 14, and is
  // closed by a Tint(25) line at its end.
  ExpectPixels(layered, {{0, 8, Tint(10), "frame"},
                         {200, 2, kGreen, "track top"},
                         {200, 14, Tint(100), "track bottom"},
                         {200, 15, kWhite, "below the track"},
                         {50, 2, kGreen, "track top over the bar"},
                         {50, 3, Tint(250), "bar top"},
                         {50, 14, kGreen, "bar bottom"},
                         {125, 8, Tint(25), "end line"}});

  DrawnBar dark(kW, kH, Look(Dark, 35));  // 126 columns from x = 2
  // The fill brightens from black at the left to Tint 10 of Shade(100) at its end, on a black
  // ground inside a Shade(200) frame.
  ExpectPixels(dark, {{0, 8, Shade(200), "frame"},
                      {2, 8, kBlack, "black at the left"},
                      {127, 8, TintColor(Shade(100), 10), "brightest at the fill end"},
                      {127, 14, TintColor(Shade(100), 10), "the columns end above H - 2"},
                      {200, 8, kBlack, "the black ground"}});
}

TEST(XpLooks, HatchedAndPatternedFills) {
  // Only the set of colours in each column is compared, so the check holds whichever rows the
  // hatch lines fall on.
  const std::set<Color> hatchColours{kGreen, Tint(140)};
  auto columnColours = [](const DrawnBar& bar, int x) {
    std::set<Color> colours;
    for (int y = 2; y < kH - 2; ++y) colours.insert(bar.At(x, y));
    return colours;
  };
  BarLook look = Look(Hatched, 35);
  look.BrushStyle = HS_HORIZONTAL;
  DrawnBar hatched(kW, kH, look);  // the fill ends at round(125.1)
  EXPECT_EQ(columnColours(hatched, 50), hatchColours);
  EXPECT_EQ(columnColours(hatched, 124), hatchColours);
  EXPECT_EQ(columnColours(hatched, 125), std::set<Color>{kWhite});
  EXPECT_EQ(hatched.At(0, 8), EdgePixel(EDGE_BUMP, 0, 8));
  EXPECT_EQ(hatched.At(1, 8), EdgePixel(EDGE_BUMP, 1, 8));

  // Once a text was drawn the target stays transparent: the hatch's spaces show the ground.
  look.ShowText = true;
  BarDrawing again;
  DrawBar(hatched.dc(), RECT{0, 0, kW, kH}, look, again);
  look.ShowText = false;
  DrawBar(hatched.dc(), RECT{0, 0, kW, kH}, look, again);
  EXPECT_EQ(columnColours(hatched, 50), (std::set<Color>{kGreen, kWhite}));

  look.BrushStyle = 40000;  // beyond 16 bits
  BarDrawing failed;
  // A brush style that does not fit in 16 bits throws std::overflow_error instead of being cut
  // down.
  EXPECT_THROW(DrawBar(hatched.dc(), RECT{0, 0, kW, kH}, look, failed), std::overflow_error);

  // The 8 x 8 blue image is tiled over the fill, from x = 2 to 126.
  platform::Canvas pattern(8, 8, RGB(0, 0, 255));
  const platform::Picture image = pattern.Finish();
  BarLook patternedLook = Look(Patterned, 35);
  patternedLook.Image = image.Bitmap();
  DrawnBar patterned(kW, kH, patternedLook);  // x = 2, 125 pixels wide
  EXPECT_EQ(patterned.At(2, 2), RGB(0, 0, 255));
  EXPECT_EQ(patterned.At(126, 14), RGB(0, 0, 255));
  EXPECT_EQ(patterned.At(127, 8), kWhite);
  EXPECT_EQ(patterned.At(50, 16), EdgePixel(BDR_SUNKENOUTER, 50, 16));
  EXPECT_EQ(patterned.At(0, 8), EdgePixel(BDR_SUNKENOUTER, 0, 8));

  // Without an image, the fill area stays white, but the sunken edge is still drawn.
  DrawnBar withoutImage(kW, kH, Look(Patterned, 35));
  EXPECT_EQ(withoutImage.At(50, 8), kWhite);
  EXPECT_EQ(withoutImage.At(0, 8), EdgePixel(BDR_SUNKENOUTER, 0, 8));
}

TEST(XpLooks, GlossyHalvesInsideTheXPFrame) {
  DrawnBar glossy(kW, kH, Look(Glossy, 35));  // h = 7; the bar ends at round(124.95)
  ExpectPixels(glossy, XPFrame(kW, kH));
  // The track has a near-white upper half and a grey lower half. The bar's upper half steps from
  // Tint(150) toward Shade(180) in 7 rows, and its lower half darkens from Shade(190) to green.
  ExpectPixels(glossy, {{200, 3, RGB(246, 246, 246), "track, upper half"},
                        {200, 7, 0xC0C0C0, "track, lower half"},
                        {200, 14, 0xC0C0C0, "track, lower half"},
                        // A seventh of the way from Tint(150) (166, 236, 167) to Shade(180)
                        // (28, 148, 30).
                        {50, 3, RGB(146, 223, 147), "bar, upper half"},
                        {50, 7, Shade(190), "bar, lower half"},
                        {50, 14, kGreen, "bar, lower half"},
                        {124, 14, kGreen, "the bar's last column"},
                        {125, 14, 0xC0C0C0, "the track after the bar"}});
}

// The colours inside `area` between the columns fromX and toX (excluded).
std::set<Color> ColoursIn(const DrawnBar& bar, const RECT& area, int fromX, int toX) {
  std::set<Color> colours;
  for (int y = area.top; y < area.bottom; ++y) {
    // The columns are clamped to the area, so a range of 0 to kW covers just the text rectangle.
    for (int x = std::max<int>(area.left, fromX); x < std::min<int>(area.right, toX); ++x) {
      colours.insert(bar.At(x, y));
    }
  }
  return colours;
}

TEST(XpLooks, TextIsCentredAndTakesItsColourBesideAndOverTheBar) {
  const platform::OwnedFont font = platform::CreateDesignFont(platform::Font{});
  auto withText = [&](int32_t scrolling, int32_t percent) {
    BarLook look = Look(scrolling, percent);
    look.ShowText = true;
    look.Font = font.get();
    return look;
  };
  auto centred = [&](const std::string& text) {
    const platform::Canvas measuring(1, 1);
    const platform::Selection selected(measuring.dc(), font.get());
    RECT measured{};
    // Measures with the same font selected, so the expected rectangle rests on the text metrics
    // the drawing itself uses.
    DrawTextA(measuring.dc(), text.c_str(), static_cast<int>(text.size()), &measured, DT_CALCRECT);
    return CenteredTextRect(kW, kH, SIZE{measured.right, measured.bottom});
  };

  DrawnBar flat(kW, kH, withText(Flat, 0));
  const RECT area = centred("0 %");
  EXPECT_EQ(flat.drawing().TextRect, area);
  // The text's ink: whatever is not the white ground inside the frame (and right of the column
  // that the empty fill's reversed rectangle may touch).
  int inkLeft = kW, inkRight = -1;
  for (int y = 1; y < kH - 1; ++y) {
    for (int x = 2; x < kW - 1; ++x) {
      if (flat.At(x, y) == kWhite) continue;
      EXPECT_TRUE(x >= area.left && x < area.right && y >= area.top && y < area.bottom) << x;
      inkLeft = std::min(inkLeft, x);
      inkRight = std::max(inkRight, x);
    }
  }
  ASSERT_LE(inkLeft, inkRight);
  // Perfectly centred ink has inkLeft + inkRight = 360. Allowing a difference of 3 covers glyph
  // side bearings and the rounding of the text rectangle.
  EXPECT_LE(std::abs(inkLeft + inkRight - (kW - 1)), 3)  // the ink's middle within 1.5 pixels
      << "ink from " << inkLeft << " to " << inkRight;

  // At 50 percent the bar ends at 180.5, under "50 %": "50" lies over the bar.
  const RECT half = centred("50 %");
  // The text must straddle column 180 so that both of its colours can be seen.
  ASSERT_LT(half.left, 178);
  ASSERT_GT(half.right, 182);
  DrawnBar dark(kW, kH, withText(Dark, 50));
  // Over the Dark bar the text is Tint(80); beside it, on the black ground, it is 0xC0C0C0.
  const Color overDark = Tint(80);
  EXPECT_TRUE(ColoursIn(dark, half, 0, 180).contains(overDark));
  EXPECT_FALSE(ColoursIn(dark, half, 0, 180).contains(0xC0C0C0));
  EXPECT_TRUE(ColoursIn(dark, half, 180, kW).contains(0xC0C0C0));
  EXPECT_FALSE(ColoursIn(dark, half, 180, kW).contains(overDark));

  DrawnBar glossy(kW, kH, withText(Glossy, 50));
  // Glossy text is white over the bar and black over the grey track.
  EXPECT_TRUE(ColoursIn(glossy, half, 0, 180).contains(kWhite));
  EXPECT_FALSE(ColoursIn(glossy, half, 0, 180).contains(kBlack));
  EXPECT_TRUE(ColoursIn(glossy, half, 180, kW).contains(kBlack));
  EXPECT_FALSE(ColoursIn(glossy, half, 180, kW).contains(kWhite));

  DrawnBar layered(kW, kH, withText(LayeredGradient, 50));  // black throughout
  EXPECT_TRUE(ColoursIn(layered, half, 0, 179).contains(kBlack));
  EXPECT_TRUE(ColoursIn(layered, half, 180, kW).contains(kBlack));
}

TEST(XpLooks, OnlyTheXPLooksStand) {
  // For these six looks, orientation 1 changes nothing: every pixel of the standing draw equals
  // the lying one.
  for (int32_t scrolling : {Flat, EtchedGradient, LayeredGradient, Dark, Hatched, Glossy}) {
    SCOPED_TRACE("look " + std::to_string(scrolling));
    DrawnBar lying(120, kH, Look(scrolling, 35, 0));
    DrawnBar standing(120, kH, Look(scrolling, 35, 1));
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < 120; ++x) ASSERT_EQ(lying.At(x, y), standing.At(x, y)) << x << ", " << y;
    }
  }
}

}  // namespace
