/*
 * Checks forms and how their controls draw: the conversion of twips to pixels, colour lookup, the
 * order of Load, QueryUnload, Unload and Activate, and how labels, lines and shapes paint. Drawing
 * is checked by asking a control to print its client area into a memory bitmap and reading its
 * pixels back. One test reads a saved screenshot file byte by byte. Places are given in twips,
 * fifteen to a pixel, so {150, 150, …} lands at pixel (10, 10).
 */
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <algorithm>

#include "platform/Controls.h"
#include "platform/Form.h"
#include "tests/platform/TestForm.h"
#include "tests/support/FileText.h"
#include "tests/support/Foreground.h"
#include "tests/support/Screenshot.h"

using namespace platform;

namespace {

// Makes a bitmap compatible with the screen and fills it with one colour. Selecting the old object
// back frees the bitmap from the memory DC before it is handed to Picture::FromBitmap.
Picture SolidPicture(int width, int height, COLORREF color) {
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, width, height};
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return Picture::FromBitmap(bitmap);
}

// What a control draws, as WM_PRINTCLIENT gives it, read pixel by pixel.
class Rendering {
 public:
  // Sizes a memory bitmap to the control's client area and has the control print its client part
  // into it, so pixels can be read without the control being on screen.
  explicit Rendering(HWND control) {
    RECT r{};
    GetClientRect(control, &r);
    width_ = r.right;
    height_ = r.bottom;
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, width_, height_);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_, bitmap_);
    SendMessageA(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc_), PRF_CLIENT);
  }
  // The bitmap is deselected before it is deleted, since GDI does not delete an object while it is
  // selected into a DC.
  ~Rendering() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }
  // Scans every pixel and returns true at the first exact match.
  bool Contains(COLORREF color) const {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        if (At(x, y) == color) return true;
      }
    }
    return false;
  }

 private:
  int width_, height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

// A press and a release at the same point, which the controls take as a click.
void PressLeft(HWND hwnd, int x, int y) {
  SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

}  // namespace

TEST(Twips, FifteenMakeAPixel) {
  const struct {
    int twips, pixels;
  } cases[] = {
      {0, 0}, {15, 1}, {7, 0}, {8, 1}, {255, 17}, {10470, 698}, {7965, 531}, {-15, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(TwipsToPixels(c.twips), c.pixels) << c.twips;
  EXPECT_EQ(PixelsToTwips(698), 10470);
  // 9750 / 15 = 650 on the left. The right edge is (9750 + 585) / 15 = 689 and the bottom is 255 /
  // 15 = 17.
  const RECT r = ToPixels(Place{9750, 0, 585, 255});
  EXPECT_EQ(r.left, 650);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 689);
  EXPECT_EQ(r.bottom, 17);
}

TEST(Colors, SystemColorsAreLookedUp) {
  EXPECT_EQ(ToColorRef(0x00400040), RGB(0x40, 0, 0x40));
  // A value with the high bit set is a system colour index: 0x80000005 looks up COLOR_WINDOW (5).
  EXPECT_EQ(ToColorRef(0x80000005), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(ToColorRef(kButtonFace), GetSysColor(COLOR_BTNFACE));
}

TEST(Form, LoadMakesTheControlsThenRaisesLoadAndHasTheDesignedSize) {
  FormDesign design = TestForm::Design();
  design.width = 10470;
  design.height = 7965;
  class Big : public Form {
   public:
    // A form made straight from Form with the enlarged design.
    explicit Big(FormDesign d) : Form(std::move(d)) {}
  } form(design);
  ASSERT_TRUE(form.Load());
  RECT r{};
  GetWindowRect(form.hWnd(), &r);
  // 10470 twips wide gives 698 pixels and 7965 high gives 531, as in the Twips cases.
  EXPECT_EQ(r.right - r.left, 698);
  EXPECT_EQ(r.bottom - r.top, 531);
  EXPECT_EQ(form.Width(), 10470);
  EXPECT_EQ(form.ScaleWidth(), 698);  // no frame: the drawing area is the whole window
  // Loading makes the window but does not show it.
  EXPECT_FALSE(form.IsVisible());
  EXPECT_EQ(Form::FromHandle(form.hWnd()), &form);

  TestForm test;
  ASSERT_TRUE(test.Load());
  // The controls are made before Load is raised.
  EXPECT_EQ(test.events, (std::vector<std::string>{"CreateControls", "Load"}));
}

TEST(Form, ClosingAsksQueryUnloadWhichMayKeepTheFormOpen) {
  TestForm form;
  form.ShowAndPaint();
  form.cancelQueryUnload = true;
  form.events.clear();
  SendMessageA(form.hWnd(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(form.Loaded());
  // A cancelled QueryUnload keeps the form loaded. The number is 0 for a close by message and 1
  // for Unload from code, as the two event lists show.
  EXPECT_EQ(form.events, (std::vector<std::string>{"QueryUnload 0"}));

  form.cancelQueryUnload = false;
  form.events.clear();
  EXPECT_TRUE(form.Unload());
  EXPECT_FALSE(form.Loaded());
  EXPECT_EQ(form.events, (std::vector<std::string>{"QueryUnload 1", "Unload"}));

  // A form loads again after it was unloaded.
  form.ShowAndPaint();
  EXPECT_TRUE(form.IsVisible());
}

TEST(Form, UnloadingInsideLoadEndsTheLoad) {
  TestForm form;
  form.onLoad = [&] { form.Unload(); };
  // Load returns false when the form was unloaded during its own Load.
  EXPECT_FALSE(form.Load());
  EXPECT_FALSE(form.Loaded());
}

TEST(Form, ActivateComesWhenAnotherFormOfTheProgramGaveWayOnly) {
  TestForm first, second;
  const auto activations = [](const TestForm& form) {
    return std::count(form.events.begin(), form.events.end(), "Activate");
  };
  first.ShowAndPaint();
  ASSERT_TRUE(testsupport::MakeForeground(first.hWnd()));
  EXPECT_EQ(activations(first), 1);
  second.ShowAndPaint();
  ASSERT_TRUE(testsupport::MakeForeground(second.hWnd()));
  EXPECT_EQ(activations(second), 1);
  second.Unload();
  first.Show();
  ASSERT_TRUE(testsupport::MakeForeground(first.hWnd()));
  // Activate counts again only after the second form was unloaded and the first came back.
  EXPECT_EQ(activations(first), 2);
  first.Show();  // already the active form
  ASSERT_TRUE(testsupport::MakeForeground(first.hWnd()));
  // Showing the form that is already active raises no further Activate.
  EXPECT_EQ(activations(first), 2);
}

TEST(Label, ChangeFiresWhenTheCaptionTextChanges) {
  Label label;
  TestForm form([&](TestForm& f) { EXPECT_TRUE(label.Create(f, {150, 150, 1500, 255})); });
  ASSERT_TRUE(form.Load());
  std::vector<std::string> seen;
  label.Change = [&] { seen.push_back(label.Caption()); };
  // The same caption twice raises one Change, and setting an empty caption is a change too, giving
  // three entries.
  label.SetCaption(".:: ? ::.");
  label.SetCaption(".:: ? ::.");
  label.SetCaption("Artist - Title");
  label.SetCaption("");
  EXPECT_EQ(seen, (std::vector<std::string>{".:: ? ::.", "Artist - Title", ""}));
}

TEST(Label, OnlyANewCaptionIsPaintedAgainAndItsWindowTextFollows) {
  Label label;
  TestForm form([&](TestForm& f) {
    label.SetTransparent(true);
    EXPECT_TRUE(label.Create(f, {150, 150, 1500, 255}));
  });
  form.ShowAndPaint();
  const auto waitsForPaint = [](HWND hwnd) { return GetUpdateRect(hwnd, nullptr, FALSE) != 0; };
  ASSERT_FALSE(waitsForPaint(label.hWnd()));
  // The caption starts empty, so setting "" changes nothing and asks for no paint.
  label.SetCaption("");
  EXPECT_FALSE(waitsForPaint(label.hWnd()));
  label.SetCaption("12 kB");
  label.SetCaption("13 kB");
  EXPECT_TRUE(waitsForPaint(label.hWnd()));
  // A transparent label paints the form's picture under itself; the form does not paint.
  EXPECT_FALSE(waitsForPaint(form.hWnd()));
  char text[32] = {};
  GetWindowTextA(label.hWnd(), text, sizeof text);
  EXPECT_STREQ(text, "13 kB");
  UpdateWindow(label.hWnd());
  // Once painted, nothing waits, and the next new caption asks for a paint again.
  EXPECT_FALSE(waitsForPaint(label.hWnd()));
  label.SetCaption("14 kB");
  EXPECT_TRUE(waitsForPaint(label.hWnd()));
}

TEST(Label, ReportsButtonsAndClicksWithoutTakingTheFocus) {
  Label label;
  TextBox box;
  TestForm form([&](TestForm& f) {
    EXPECT_TRUE(label.Create(f, {150, 150, 1500, 255}));
    EXPECT_TRUE(box.Create(f, {150, 600, 1500, 300}));
  });
  form.ShowAndPaint();
  int clicks = 0, validations = 0;
  std::vector<int> downs;
  label.Click = [&] { ++clicks; };
  label.MouseDown = [&](int button, int, int x, int y) {
    downs.push_back(button);
    // A press at pixel (5, 3) is reported in twips: 75, 45.
    EXPECT_EQ(x, 5 * kTwipsPerPixel);
    EXPECT_EQ(y, 3 * kTwipsPerPixel);
  };
  box.Validate = [&](bool&) { ++validations; };
  ASSERT_TRUE(testsupport::MakeForeground(form.hWnd()));
  box.SetFocus();
  ASSERT_EQ(GetFocus(), box.hWnd());

  PressLeft(label.hWnd(), 5, 3);
  SendMessageA(label.hWnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 3));
  SendMessageA(label.hWnd(), WM_RBUTTONUP, 0, MAKELPARAM(5, 3));
  // A release away from the label is no click.
  SendMessageA(label.hWnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 3));
  // The release at x = 500 lies outside the label, so only the first left press and release counts
  // as a click.
  SendMessageA(label.hWnd(), WM_LBUTTONUP, 0, MAKELPARAM(500, 3));

  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(downs, (std::vector<int>{kLeftButton, kRightButton, kLeftButton}));
  // The label takes neither the focus nor the validation of the box that had it.
  EXPECT_EQ(GetFocus(), box.hWnd());
  EXPECT_EQ(validations, 0);
}

TEST(Label, TransparentLabelsShowTheContainersPicture) {
  constexpr COLORREF kPainted = RGB(200, 30, 40);
  Label transparent, opaque, disabled;
  TestForm form([&](TestForm& f) {
    f.SetPicture(SolidPicture(300, 200, kPainted));
    transparent.SetTransparent(true);
    EXPECT_TRUE(transparent.Create(f, {150, 150, 600, 255}));
    // A COLORREF-style 0x00FF0000 is blue, read back as RGB(0, 0, 0xFF).
    opaque.SetBackColor(0x00FF0000);
    EXPECT_TRUE(opaque.Create(f, {150, 600, 600, 255}));
    disabled.SetForeColor(0x00000000);
    disabled.SetCaption("WWWW");
    EXPECT_TRUE(disabled.Create(f, {150, 1200, 1200, 255}));
  });
  ASSERT_TRUE(form.Load());
  EXPECT_EQ(Rendering(transparent.hWnd()).At(2, 2), kPainted);
  EXPECT_EQ(Rendering(opaque.hWnd()).At(2, 2), RGB(0, 0, 0xFF));

  EXPECT_TRUE(Rendering(disabled.hWnd()).Contains(RGB(0, 0, 0)));
  disabled.SetEnabled(false);
  // Disabled, the label draws its text in the system's gray text colour instead of its black fore
  // colour.
  EXPECT_FALSE(Rendering(disabled.hWnd()).Contains(RGB(0, 0, 0)));
  EXPECT_TRUE(Rendering(disabled.hWnd()).Contains(GetSysColor(COLOR_GRAYTEXT)));
}

TEST(Label, PropertiesGivenBeforeCreateAreKeptAndTheRestComesFromTheForm) {
  Label label;
  label.SetFontBold(true);
  label.SetCaption(".:: ? ::.");
  label.SetVisible(false);
  label.SetToolTipText("http://example.invalid/");
  TestForm form([&](TestForm& f) { EXPECT_TRUE(label.Create(f, {0, 0, 600, 255})); });
  ASSERT_TRUE(form.Load());
  // The font name comes from the form, while the bold set before Create is kept.
  EXPECT_EQ(label.Font().name, "Tahoma");
  EXPECT_TRUE(label.FontBold());
  EXPECT_FALSE(IsWindowVisible(label.hWnd()));
  // Invisibility set before Create reaches the window's style, not only its shown state.
  EXPECT_FALSE(GetWindowLongPtrA(label.hWnd(), GWL_STYLE) & WS_VISIBLE);
  EXPECT_EQ(label.ToolTipText(), "http://example.invalid/");
  char text[32] = {};
  GetWindowTextA(label.hWnd(), text, sizeof text);
  EXPECT_STREQ(text, ".:: ? ::.");
}

TEST(Screenshot, SavesAPictureOfTheWindowWithItsControlsEvenUnderAnother) {
  Label title;
  CommandButton button;
  CheckBox check;
  TestForm form([&](TestForm& f) {
    f.SetPicture(SolidPicture(300, 200, RGB(40, 90, 160)));
    title.SetTransparent(true);
    title.SetForeColor(0x00FFFFFF);
    title.SetFontBold(true);
    title.SetCaption("Sarvinel platform controls");
    EXPECT_TRUE(title.Create(f, {300, 300, 3600, 300}));
    button.SetCaption("Upali");
    EXPECT_TRUE(button.Create(f, {300, 900, 1500, 450}));
    check.SetCaption(" Koristi moju listu");
    EXPECT_TRUE(check.Create(f, {300, 1650, 2400, 300}));
  });
  form.ShowAndPaint();
  // Another form over the whole of it, with a face of its own colour.
  TestForm cover([](TestForm& f) { f.SetBackColor(0x0000FF00); });
  cover.ShowAndPaint();
  // The covering form is made topmost so it lies over the whole of the form being captured.
  SetWindowPos(cover.hWnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  PumpPendingMessages();
  const std::string path = testsupport::ScreenshotPath("platform-controls");
  ASSERT_TRUE(testsupport::SaveWindowPicture(form.hWnd(), path));

  const std::string file = testsupport::ReadFileText(path);
  ASSERT_GE(file.size(), sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER));
  BITMAPFILEHEADER fileHeader{};
  BITMAPINFOHEADER info{};
  file.copy(reinterpret_cast<char*>(&fileHeader), sizeof fileHeader);
  file.copy(reinterpret_cast<char*>(&info), sizeof info, sizeof fileHeader);
  EXPECT_EQ(fileHeader.bfType, 0x4D42);
  ASSERT_EQ(info.biWidth, 300);
  ASSERT_EQ(info.biHeight, 200);
  ASSERT_EQ(info.biBitCount, 24);
  // Each 300-pixel row takes 900 bytes, a multiple of four, so rows need no padding and the pixel
  // data is 300 * 3 * 200 bytes.
  ASSERT_EQ(file.size(), fileHeader.bfOffBits + 300u * 3 * 200);
  // Rows are kept bottom up, three bytes a pixel in the order blue, green, red.
  const auto pixel = [&](int x, int y) {
    // Row y is stored 199 - y rows from the start, since the file runs bottom up.
    const size_t at = fileHeader.bfOffBits + (199 - y) * 300u * 3 + x * 3u;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(file[at + i]); };
    return RGB(byte(2), byte(1), byte(0));
  };
  EXPECT_EQ(pixel(0, 199), RGB(40, 90, 160));            // the painted background
  // The button spans pixels 20..120 by 60..90 ({300, 900, 1500, 450} / 15), so (25, 65) lies
  // inside it.
  EXPECT_EQ(pixel(25, 65), GetSysColor(COLOR_BTNFACE));  // inside the button
}

TEST(Form, ResizeAndMouseMoveEvents) {
  TestForm form;
  form.ShowAndPaint();
  form.events.clear();
  form.SetWindowState(WindowState::Minimized);
  EXPECT_EQ(form.WindowState(), WindowState::Minimized);
  form.SetWindowState(WindowState::Normal);
  EXPECT_EQ(form.WindowState(), WindowState::Normal);
  // Minimising and restoring each raise one Resize.
  EXPECT_EQ(std::count(form.events.begin(), form.events.end(), "Resize"), 2);

  // The tray icon reports through the owner's mouse moves, its code where x would be.
  form.events.clear();
  // x carries WM_RBUTTONUP in pixels, reported as 15 times that in twips. MK_RBUTTON is reported
  // as button 2.
  SendMessageA(form.hWnd(), WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(WM_RBUTTONUP, 0));
  EXPECT_EQ(form.events,
            (std::vector<std::string>{"MouseMove 2 " + std::to_string(WM_RBUTTONUP * 15)}));
}

TEST(Graphics, LinesAndShapesAreDrawnUnderTransparentLabels) {
  Line line;
  Shape box;
  Label over;
  TestForm form([&](TestForm& f) {
    f.SetBackColor(0x00FFFFFF);
    line.Create(f, 0, 150, 4500, 150);
    line.SetBorderColor(0x000000FF);
    box.Create(f, {1500, 600, 600, 600}, ShapeKind::Rectangle);
    box.SetFillColor(0x0000FF00);
    over.SetTransparent(true);
    EXPECT_TRUE(over.Create(f, {0, 0, 4500, 1500}));
  });
  ASSERT_TRUE(form.Load());
  Rendering picture(over.hWnd());
  // The line lies at 150 / 15 = 10 pixels down and is red; 20 pixels lower is the white back
  // colour.
  EXPECT_EQ(picture.At(50, 10), RGB(0xFF, 0, 0));
  EXPECT_EQ(picture.At(50, 30), RGB(0xFF, 0xFF, 0xFF));
  // The shape covers pixels 100..140 by 40..80, so (120, 60) shows its green fill. Hidden, it
  // shows white.
  EXPECT_EQ(picture.At(120, 60), RGB(0, 0xFF, 0));
  box.SetVisible(false);
  EXPECT_EQ(Rendering(over.hWnd()).At(120, 60), RGB(0xFF, 0xFF, 0xFF));
}

TEST(Label, ToolTipShowsTheTextItWasGiven) {
  Label label;
  TestForm form([&](TestForm& f) { EXPECT_TRUE(label.Create(f, {0, 0, 1500, 255})); });
  ASSERT_TRUE(form.Load());
  label.SetToolTipText("Radio One");
  label.SetToolTipText("http://radio.example/");
  // The tooltip window of the label holds one tool, with the latest text.
  HWND tip = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM found) {
        char name[64] = {};
        GetClassNameA(hwnd, name, sizeof name);
        // Stops the enumeration at the first tooltip window of this thread and hands it back
        // through the LPARAM.
        if (lstrcmpiA(name, TOOLTIPS_CLASSA) == 0) {
          *reinterpret_cast<HWND*>(found) = hwnd;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&tip));
  ASSERT_NE(tip, nullptr);
  // Setting the text twice leaves one tool, not two.
  EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
  char text[80] = {};
  TOOLINFOA tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = form.hWnd();
  // The tool is keyed by the form's window and the label's handle as its id, so the lookup finds
  // the label's tool.
  tool.uId = reinterpret_cast<UINT_PTR>(label.hWnd());
  tool.lpszText = text;
  SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
  EXPECT_STREQ(text, "http://radio.example/");
}
