#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/progressbar/ProgressBar.h"
#include "main/progressbar/ProgressBarProperties.h"
#include "main/windows/SplashDesign.h"
#include "tests/progressbar/BarTestSupport.h"

using namespace sarvinel;
using bartest::PixelPlace;
using platform::Font;
using platform::PropertySet;

namespace {

constexpr Color kWhite = 0x00FFFFFF;
constexpr Color kGrey200 = 0x00C8C8C8;
const Font kMsSansSerif{"MS Sans Serif", 8.25};

// The closing window's bar as its design stores it: no TextStyle, so it shows a plain number.
platform::SelfDrawnDesign ClosingWindowBar() {
  platform::SelfDrawnDesign bar = frmEndDesign::pg2;
  bar.place = PixelPlace(0, 0, 273, 17);
  return bar;
}

// The defaults that a new bar and a bar read from an empty set share; the colour table is the
// bar's own.
ProgressBarProperties SharedDefaults(const ProgressBar& bar) {
  ProgressBarProperties defaults = bar.Properties();
  defaults.Max = 100;
  defaults.Min = 0;
  defaults.Value = 50;
  defaults.RoundedValue = 5;
  defaults.Enabled = true;
  defaults.Theme = 1;
  defaults.Orientations = 1;
  defaults.TextAlignment = 5;
  defaults.TextForeColor = 0;
  defaults.TextFont = TestForm::Design().font;
  defaults.PBSCustomeColor1 = 0;
  defaults.PBSCustomeColor2 = 0;
  return defaults;
}

}  // namespace

TEST(ProgressBarRules, MinValueAndMaxAreHeldConsistent) {
  struct Case {
    int32_t newValue, min, max, value, maxStored, minStored;
  };
  // value: what setting Value stores; maxStored: setting Max (against min); minStored: setting
  // Min (against max).
  const Case cases[] = {
      {150, 0, 100, 100, 150, 99},  // above Max
      {-5, 0, 100, 0, 1, 0},        // below Min and below 0
      {0, 0, 100, 0, 1, 0},         // Max 0 becomes 1
      {5, 10, 100, 10, 11, 5},      // Max at or below Min becomes Min + 1
      {100, 0, 100, 100, 100, 99},  // Min at Max stays below it
      {-3, 0, 100, 0, 1, 0},        // Min never negative
      {50, 50, 100, 50, 51, 50},    // Min only bounds Value
      {7, 0, 0, 0, 7, 0},           // before Max was set, Min cannot rise above 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "new " << c.newValue << ", min " << c.min << ", max " << c.max);
    EXPECT_EQ(ClampedValue(c.newValue, c.min, c.max), c.value);
    EXPECT_EQ(ClampedMax(c.newValue, c.min), c.maxStored);
    EXPECT_EQ(ClampedMin(c.newValue, c.max), c.minStored);
  }
}

TEST(ProgressBar, MaxAndMinMoveValueAlongThroughItsOwnSetter) {
  ProgressBar bar;
  TestForm form(
      [&](TestForm& f) { ASSERT_TRUE(bar.CreateNew(f, PixelPlace(0, 0, 200, 20), "pg")); });
  ASSERT_TRUE(form.Load());
  std::vector<std::string> changed;
  bar.PropertyChanged = [&](std::string_view name) { changed.emplace_back(name); };

  bar.SetValue(80);
  bar.SetMax(60);
  EXPECT_EQ(bar.Value(), 60);
  EXPECT_EQ(bar.Max(), 60);

  bar.SetValue(5);
  bar.SetMin(20);
  EXPECT_EQ(bar.Value(), 20);
  EXPECT_EQ(bar.Min(), 20);
  EXPECT_EQ(changed, (std::vector<std::string>{"Value", "Value", "Max", "Value", "Value", "Min"}));

  bar.SetMax(5);  // not above Min
  EXPECT_EQ(bar.Max(), 21);
  EXPECT_EQ(bar.Value(), 20);

  // A Value just one past the new limit is moved as well.
  bar.SetMin(0);
  bar.SetMax(100);
  bar.SetValue(61);
  bar.SetMax(60);
  EXPECT_EQ(bar.Value(), 60);
  bar.SetValue(19);
  bar.SetMin(20);
  EXPECT_EQ(bar.Value(), 20);
}

TEST(ProgressBar, TheOrderOfSettingDecidesWhatIsHeld) {
  // A bar that has not been initialised holds 0 everywhere: Max 0 holds Value and Min at 0.
  ProgressBar fresh;
  fresh.SetValue(30);
  fresh.SetMin(20);
  EXPECT_EQ(fresh.Value(), 0);
  EXPECT_EQ(fresh.Min(), 0);
  fresh.SetMax(10);
  fresh.SetValue(30);
  EXPECT_EQ(fresh.Value(), 10);

  // Reading a stored set takes Max first, so Min and Value are held within the stored Max.
  ProgressBar loaded;
  TestForm form([&](TestForm& f) {
    ASSERT_TRUE(loaded.Create(f, {kProgressBarClassName,
                                  "pg",
                                  PixelPlace(0, 0, 200, 20),
                                  {{"Value", 30}, {"Min", 20}, {"Max", 10}}}));
  });
  ASSERT_TRUE(form.Load());
  EXPECT_EQ(loaded.Max(), 10);
  EXPECT_EQ(loaded.Min(), 9);
  EXPECT_EQ(loaded.Value(), 10);
}

TEST(ProgressBar, NewBarTakesItsOwnDefaults) {
  ProgressBar bar;
  TestForm form(
      [&](TestForm& f) { ASSERT_TRUE(bar.CreateNew(f, PixelPlace(0, 0, 200, 20), "pg1")); });
  ASSERT_TRUE(form.Load());
  ProgressBarProperties expected = SharedDefaults(bar);
  expected.TextStyle = 3;
  expected.Text = "Q72B ProgressBar";
  expected.TextEffectColor = kWhite;
  expected.TextEffect = 5;
  EXPECT_EQ(bar.Properties(), expected);
}

TEST(ProgressBar, StoredSetHoldsOnlyWhatDiffersAndMissingValuesReadAsTheReadDefaults) {
  ProgressBar placed, reloaded, empty;
  TestForm form([&](TestForm& f) {
    ASSERT_TRUE(placed.CreateNew(f, PixelPlace(0, 0, 200, 20), "pg1"));
    ASSERT_TRUE(empty.Create(f, {kProgressBarClassName, "pg3", PixelPlace(0, 60, 200, 20), {}}));
  });
  ASSERT_TRUE(form.Load());

  // A new bar differs from the stored defaults in these four only.
  const PropertySet saved = placed.SaveProperties();
  EXPECT_EQ(saved.size(), 4u);
  EXPECT_EQ(saved.ReadInteger("TextStyle", 0), 3);
  EXPECT_EQ(saved.ReadInteger("TextEffect", 0), 5);
  EXPECT_EQ(saved.ReadColor("TextEffectColor", 0), kWhite);
  EXPECT_EQ(saved.ReadText("Text", ""), "Q72B ProgressBar");

  // An empty text is not stored and comes back as the display name.
  placed.SetText("");
  ASSERT_TRUE(reloaded.Create(
      form, {kProgressBarClassName, "pg2", PixelPlace(0, 30, 200, 20), placed.SaveProperties()}));
  EXPECT_EQ(reloaded.Text(), "pg2");
  EXPECT_EQ(reloaded.TextStyle(), 3);
  EXPECT_EQ(reloaded.TextEffect(), 5);

  ProgressBarProperties readDefaults = SharedDefaults(empty);
  readDefaults.TextStyle = 1;
  readDefaults.Text = "pg3";
  readDefaults.TextEffectColor = kGrey200;
  readDefaults.TextEffect = 1;
  EXPECT_EQ(empty.Properties(), readDefaults);
}

TEST(ProgressBar, EveryPropertySurvivesASaveAndALoad) {
  ProgressBar original, copy;
  TestForm form(
      [&](TestForm& f) { ASSERT_TRUE(original.CreateNew(f, PixelPlace(0, 0, 200, 20), "a")); });
  ASSERT_TRUE(form.Load());
  original.SetMax(250);
  original.SetMin(3);
  original.SetValue(77);
  original.SetRoundedValue(0);
  original.SetEnabled(false);
  original.SetTheme(10);
  original.SetTextStyle(2);
  original.SetOrientations(2);
  original.SetTextAlignment(9);
  original.SetText("MOMENAT");
  original.SetTextEffectColor(0x00123456);
  original.SetTextEffect(4);
  original.SetTextForeColor(0x000000C0);
  original.SetTextFont(Font{"Arial", 10, true});
  original.SetPBSCustomeColor1(0x0000A0FF);
  original.SetPBSCustomeColor2(0x00402010);

  const PropertySet saved = original.SaveProperties();
  EXPECT_EQ(saved.size(), 16u);
  ASSERT_TRUE(copy.Create(form, {kProgressBarClassName, "b", PixelPlace(0, 30, 200, 20), saved}));
  EXPECT_EQ(copy.Properties(), original.Properties());
}

TEST(ProgressBar, ValueThatCannotBeReadLeavesItsPropertyAndTheRestAreRead) {
  ProgressBar bar;
  TestForm form([&](TestForm& f) {
    ASSERT_TRUE(bar.Create(f, {kProgressBarClassName,
                               "pg",
                               PixelPlace(0, 0, 200, 20),
                               {{"Max", "many"}, {"TextFont", 12}, {"Enabled", 0}, {"Theme", 4}}}));
  });
  ASSERT_TRUE(form.Load());
  EXPECT_EQ(bar.Max(), 0);  // stays as a bar holds it before it is read
  EXPECT_EQ(bar.Value(), 0);
  EXPECT_FALSE(bar.TextFont().has_value());
  EXPECT_FALSE(bar.Enabled());  // a stored number 0 is false
  EXPECT_EQ(bar.Theme(), 4);
  EXPECT_EQ(bar.Text(), "pg");
}

TEST(ProgressBar, ClosingWindowBarReadsAsItsDesignSays) {
  ProgressBar pg2, misnamed;
  platform::SelfDrawnDesign other = ClosingWindowBar();
  other.className = "Sarvinel.ProgressBar2";
  TestForm form([&](TestForm& f) {
    ASSERT_TRUE(pg2.Create(f, ClosingWindowBar()));
    EXPECT_FALSE(misnamed.Create(f, other));
  });
  ASSERT_TRUE(form.Load());
  EXPECT_EQ(pg2.TextStyle(), 1);
  EXPECT_EQ(pg2.Theme(), 7);
  EXPECT_EQ(pg2.Value(), 0);
  EXPECT_EQ(pg2.Max(), 100);
  EXPECT_EQ(pg2.Text(), "MOMENAT");
  EXPECT_EQ(pg2.TextFont(), kMsSansSerif);
  EXPECT_EQ(pg2.TextEffect(), 5);
  EXPECT_EQ(pg2.TextEffectColor(), kWhite);
  EXPECT_FALSE(misnamed.Created());
}

TEST(ProgressBar, AboutCallsWhatTheProgramGave) {
  ProgressBar bar;
  bar.About();  // nothing given: nothing happens
  int shown = 0;
  ProgressBar::SetAboutWindow([&] { ++shown; });
  bar.About();
  ProgressBar::SetAboutWindow(nullptr);
  EXPECT_EQ(shown, 1);
}
