/*
 * These tests drive a self-drawn control through Swatch, a subclass with one colour property,
 * hosted on a TestForm whose maker function creates the controls. They check which handler runs
 * for a new control and for one made from stored design data, and that a class-name mismatch
 * refuses creation. They also check change notification, that the window paints the control's
 * surface, and how the surface follows resizes. Swatch's handlers vector records the order in
 * which the overrides run. The last test covers PropertySet reads with defaults and writes that
 * drop values equal to the default.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/CaughtExceptions.h"
#include "platform/Design.h"
#include "platform/PropertySet.h"
#include "platform/SelfDrawnControl.h"
#include "tests/platform/TestForm.h"
#include "tests/support/CaughtExceptions.h"

using namespace platform;

namespace {

// These are COLORREF values (0x00BBGGRR), so they compare directly with what GetPixel returns.
constexpr Color kRed = 0x000000FF;
constexpr Color kBlue = 0x00FF0000;

// A self-drawn control with one stored property: a swatch of its colour.
class Swatch : public SelfDrawnControl {
 public:
  // The entry's class is compared with this name, and the test below shows "test.swatch" is
  // accepted, so the match ignores letter case.
  Swatch() : SelfDrawnControl("Test.Swatch") {}

  Color Colour() const { return colour_; }
  // The value is stored before the notification and before the drawing, so a PropertyChanged
  // handler or the drawing already sees the new colour.
  void SetColour(Color colour) {
    colour_ = colour;
    NotifyPropertyChanged("Colour");
    Draw();
  }
  // The names of the handlers that ran, in order; the tests compare whole sequences.
  std::vector<std::string> handlers;

 protected:
  void UserControl_InitProperties() override {
    handlers.push_back("InitProperties");
    // A new control takes red through SetColour, so it is drawn and announced as well.
    SetColour(kRed);
  }
  void UserControl_ReadProperties(const PropertySet& stored) override {
    handlers.push_back("ReadProperties");
    // ReadColor gives the default red for a missing name, and nothing for a value of another kind;
    // in that case colour_ keeps its 0.
    if (const auto colour = stored.ReadColor("Colour", kRed)) SetColour(*colour);
  }
  void UserControl_WriteProperties(PropertySet& stored) const override {
    // With red as the default, a red swatch stores nothing, which is why a newly placed swatch
    // saves an empty set.
    stored.WriteColor("Colour", colour_, kRed);
  }
  // Draws nothing, so that a test sees what the surface kept.
  void UserControl_Resize() override { handlers.push_back("Resize"); }

 private:
  void Draw() {
    // Without a surface there is no DC to fill, so drawing waits.
    if (!SurfaceDC()) return;
    ClearSurface();
    const OwnedBrush brush(CreateSolidBrush(colour_));
    // The area spans the whole scaled surface; the tests' 600 x 300 control gives a 40 x 20
    // surface.
    const RECT area{0, 0, ScaleWidth(), ScaleHeight()};
    FillRect(SurfaceDC(), &area, brush.get());
    // Refresh is needed for the window to show the new surface picture, which PaintedPixel checks.
    Refresh();
  }
  // The colour stays 0 until one of the property handlers sets it.
  Color colour_ = 0;
};

// What the window shows when it is painted.
COLORREF PaintedPixel(HWND window, int x, int y) {
  // The 100 x 100 canvas is larger than the 40 x 20 control, so the pixel at (5, 5) lies inside
  // what the window prints.
  Canvas picture(100, 100);
  SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture.dc()), PRF_CLIENT);
  return GetPixel(picture.dc(), x, y);
}

}  // namespace

// Three creation paths are tested. CreateNew runs only InitProperties. Create from an entry runs
// only ReadProperties, and the lower-case class and property names in that entry still match. An
// entry of another class refuses creation.
TEST(SelfDrawnControl, ReadsItsStoredSetOrTakesTheDefaultsOfANewControl) {
  Swatch placed, loaded, foreign;
  TestForm form([&](TestForm& f) {
    ASSERT_TRUE(placed.CreateNew(f, {0, 0, 600, 300}, "Swatch1"));
    ASSERT_TRUE(
        loaded.Create(f, {"test.swatch", "Swatch2", {0, 450, 600, 300}, {{"colour", 0x00FF0000}}}));
    EXPECT_FALSE(foreign.Create(f, {"Test.Other", "Swatch3", {0, 900, 600, 300}, {}}));
  });
  form.ShowAndPaint();

  EXPECT_EQ(placed.handlers, std::vector<std::string>{"InitProperties"});
  EXPECT_EQ(placed.Colour(), kRed);
  EXPECT_EQ(placed.DisplayName(), "Swatch1");
  EXPECT_EQ(placed.AmbientFont(), TestForm::Design().font);
  // The colour equals the red default, so nothing is saved.
  EXPECT_TRUE(placed.SaveProperties().empty());

  EXPECT_EQ(loaded.handlers, std::vector<std::string>{"ReadProperties"});
  EXPECT_EQ(loaded.Colour(), kBlue);
  EXPECT_EQ(loaded.DisplayName(), "Swatch2");
  const PropertySet saved = loaded.SaveProperties();
  ASSERT_NE(saved.Find("Colour"), nullptr);
  // A colour is saved as an int32 property value.
  EXPECT_EQ(*saved.Find("Colour"), PropertyValue(static_cast<int32_t>(kBlue)));

  EXPECT_FALSE(foreign.Created());
}

// Made from the host's design data, an entry that names another class leaves its place empty;
// the host goes on and the failure is reported.
TEST(SelfDrawnControl, MadeFromAnEntryOfAnotherClassItIsReported) {
  Swatch swatch;
  uint64_t before = 0;
  TestForm form([&](TestForm& f) {
    // The count is taken during control creation, so only failures from Make itself add to it.
    before = FailureCount();
    Make(swatch, f, {"Test.Other", "Swatch", {0, 0, 600, 300}, {}});
  });
  // The form still loads although one control failed.
  ASSERT_TRUE(form.Load());
  EXPECT_FALSE(swatch.Created());
  // Exactly one failure is reported, and its message names the self-drawn control.
  EXPECT_EQ(FailureCount(), before + 1);
  EXPECT_NE(LastFailure().find("self-drawn control"), std::string::npos) << LastFailure();
  testsupport::AcceptFailures();
}

TEST(SelfDrawnControl, TellsTheHostWhichPropertyChanged) {
  Swatch swatch;
  TestForm form([&](TestForm& f) { ASSERT_TRUE(swatch.CreateNew(f, {0, 0, 600, 300}, "S")); });
  ASSERT_TRUE(form.Load());
  std::vector<std::string> changed;
  // The handler is attached after Load, so only the later change is counted, not the red set by
  // InitProperties.
  swatch.PropertyChanged = [&](std::string_view name) { changed.emplace_back(name); };
  swatch.SetColour(kBlue);
  EXPECT_EQ(changed, std::vector<std::string>{"Colour"});
}

TEST(SelfDrawnControl, TheWindowShowsTheSurfacesPicture) {
  Swatch swatch;
  TestForm form([&](TestForm& f) { ASSERT_TRUE(swatch.CreateNew(f, {0, 0, 600, 300}, "S")); });
  form.ShowAndPaint();
  // After the first paint, the window shows the red drawn by InitProperties.
  EXPECT_EQ(PaintedPixel(swatch.hWnd(), 5, 5), kRed);
  swatch.SetColour(kBlue);
  EXPECT_EQ(PaintedPixel(swatch.hWnd(), 5, 5), kBlue);
  // The point (39, 19) is the last pixel of the 40 x 20 surface, so Draw filled the whole area.
  EXPECT_EQ(GetPixel(swatch.SurfaceDC(), 39, 19), kBlue);
}

TEST(SelfDrawnControl, SurfaceIsMadeAnewOnlyWhenTheControlGrows) {
  Swatch swatch;
  TestForm form([&](TestForm& f) { ASSERT_TRUE(swatch.CreateNew(f, {0, 0, 600, 300}, "S")); });
  ASSERT_TRUE(form.Load());
  // 600 x 300 gives a surface of 40 x 20.
  EXPECT_EQ(swatch.SurfaceWidth(), 40);
  EXPECT_EQ(swatch.SurfaceHeight(), 20);

  // Wider and lower: made anew at exactly the new size, with the picture it had.
  swatch.Move({0, 0, 900, 150});
  // 900 x 150 gives 60 x 10. The width grew, so the surface is made anew at exactly that size,
  // though the height shrank.
  EXPECT_EQ(swatch.SurfaceWidth(), 60);
  EXPECT_EQ(swatch.SurfaceHeight(), 10);
  // The pixel at (39, 9) is still red because the old picture is carried over and Resize draws
  // nothing.
  EXPECT_EQ(GetPixel(swatch.SurfaceDC(), 39, 9), kRed);

  // Smaller in both directions: kept.
  swatch.Move({0, 0, 300, 75});
  // 300 x 75 would give 20 x 5, which is no larger in either direction, so the 60 x 10 surface is
  // kept.
  EXPECT_EQ(swatch.SurfaceWidth(), 60);
  EXPECT_EQ(swatch.SurfaceHeight(), 10);
  // Resize runs on both moves, including the one that kept the surface.
  EXPECT_EQ(swatch.handlers, (std::vector<std::string>{"InitProperties", "Resize", "Resize"}));
}

TEST(PropertySet, ReadsDefaultsForMissingNamesAndStoresOnlyWhatDiffers) {
  // The set starts with four names, and the later size checks trace from that.
  PropertySet stored{{"Max", 10}, {"ENABLED", 0}, {"Text", "MOMENAT"}, {"Font", Font{"Arial", 9}}};
  EXPECT_EQ(stored.ReadInteger("max", 100), 10);
  EXPECT_EQ(stored.ReadInteger("Min", 7), 7);
  // The stored 0 is read as false even though the default is true.
  EXPECT_EQ(stored.ReadTruth("Enabled", true), false);  // any number but 0 is true
  EXPECT_EQ(stored.ReadText("text", ""), "MOMENAT");
  EXPECT_EQ(stored.ReadFont("Font", Font{}), (Font{"Arial", 9}));
  // A value of another kind cannot be read.
  EXPECT_EQ(stored.ReadInteger("Text", 0), std::nullopt);
  EXPECT_EQ(stored.ReadFont("Max", Font{}), std::nullopt);
  EXPECT_EQ(stored.ReadText("Max", ""), std::nullopt);

  stored.WriteInteger("MAX", 100, 100);  // the default: the name goes
  stored.WriteText("Text", "other", "");
  stored.WriteColor("Color", 0x8000000Du, 0);
  // Writing 100 with a default of 100 removes "Max". The count goes 4 to 3, then back to 4 when
  // Color is added; Text only changes.
  EXPECT_EQ(stored.Find("Max"), nullptr);
  EXPECT_EQ(stored.ReadText("Text", ""), "other");
  EXPECT_EQ(stored.ReadColor("Color", 0), 0x8000000Du);
  EXPECT_EQ(stored.size(), 4u);

  // A picture is the same picture when it shares the bitmap; a font without a default is
  // always stored.
  Canvas canvas(2, 2);
  const Picture picture = canvas.Finish();
  stored.WritePicture("Image", picture, Picture{});
  stored.WritePicture("Empty", Picture{}, Picture{});
  stored.WriteFont("Font", Font{});
  EXPECT_EQ(stored.ReadPicture("image", Picture{}), picture);
  // "Empty" equalled its default and was never stored, so the default given here comes back.
  EXPECT_EQ(stored.ReadPicture("Empty", picture), picture);
  EXPECT_EQ(stored.ReadFont("Font", Font{"Arial", 9}), Font{});
  EXPECT_EQ(stored.ReadPicture("Text", Picture{}), std::nullopt);
  // Image is added, giving 5. Empty is not added, and Font only replaces its value.
  EXPECT_EQ(stored.size(), 5u);
}
