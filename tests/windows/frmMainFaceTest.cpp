// The main window as it opens: its size, rounded shape and frame, the design state of its
// controls and menu, the stacking of its panels and hot spots, the controls that never react to
// the focus, and the hand pointer.
#include <gtest/gtest.h>
#include <windows.h>
// The common controls header needs the types of windows.h first.
#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "main/services/modlSubClass.h"
#include "main/windows/HandPointer.h"
#include "main/windows/frmMain.h"
#include "platform/Canvas.h"
#include "tests/support/ScopedSettings.h"

namespace {

using sarvinel::frmMain;

// Each test gets a freshly loaded main window. The settings member is declared before the window,
// so it is built first and torn down only after the window is destroyed.
class MainWindowFace : public ::testing::Test {
 protected:
  // ASSERT_TRUE makes a failed load a fatal failure, so the test body never runs against a window
  // that did not load.
  void SetUp() override { ASSERT_TRUE(window.Load()); }
  void TearDown() override { window.Destroy(); }
  testsupport::ScopedSettings settings;  // no terms accepted
  frmMain window;
};

// The label is held by reference, so a table of these rows is only good while `window` lives.
// `name` only labels failures through SCOPED_TRACE.
struct LabelState {
  const char* name;
  const platform::Label& label;
  const char* caption;
  bool visible;
  bool enabled;
};

// With neither a caption nor a sizing frame, the window rectangle is the whole designed face of
// 698 x 531 pixels. The tool-window style keeps it off the taskbar.
TEST_F(MainWindowFace, IsABorderlessWindowOfTheDesignedSizeOutOfTheTaskbar) {
  RECT r{};
  GetWindowRect(window.hWnd(), &r);
  EXPECT_EQ(698, r.right - r.left);
  EXPECT_EQ(531, r.bottom - r.top);
  const LONG style = GetWindowLongA(window.hWnd(), GWL_STYLE);
  EXPECT_FALSE(style & WS_CAPTION);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_TRUE(GetWindowLongA(window.hWnd(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  EXPECT_EQ("Sarvinel", window.Caption());
  EXPECT_NE(nullptr, window.Icon());
  // The background picture is as wide as the window, so it covers the full face.
  EXPECT_FALSE(window.Picture().Empty());
  EXPECT_EQ(698, window.Picture().Width());
}

// Both halves must agree: the region clips the window, and the window's own painting draws the
// frame inside that region.
TEST_F(MainWindowFace, IsRoundedAndItsOwnPaintingFramesItInNavy) {
  platform::OwnedRegion region(CreateRectRgn(0, 0, 0, 0));
  ASSERT_NE(ERROR, GetWindowRgn(window.hWnd(), region.get()));
  // The corner pixel (1, 1) is cut away by the rounding, while (3, 3) is already inside. At mid
  // height, column 696 is the last one the region keeps and 697 is cut off.
  EXPECT_FALSE(PtInRegion(region.get(), 1, 1));
  EXPECT_TRUE(PtInRegion(region.get(), 3, 3));
  EXPECT_TRUE(PtInRegion(region.get(), 696, 265));
  EXPECT_FALSE(PtInRegion(region.get(), 697, 265));
  // Every painting of the window draws the frame again, here into a picture of its own.
  platform::Canvas canvas(698, 531);
  // WM_PRINTCLIENT with PRF_CLIENT asks the window to paint its client area into the given device
  // context. The frame can then be read back with GetPixel without the window being on screen.
  SendMessageA(window.hWnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()), PRF_CLIENT);
  constexpr COLORREF kNavy = RGB(0, 0, 128);
  // Each frame pixel is paired with its neighbour one step inward, so the frame is checked to be
  // exactly one pixel wide: columns 0 against 1, 696 against 695, and rows 529 against 528. Column
  // 696 and row 529 are the last column and row the rounded region shows.
  const struct {
    int x, y;
    bool navy;
  } pixels[] = {{0, 265, true},    {1, 265, false},  {696, 265, true},
                {695, 265, false}, {349, 529, true}, {349, 528, false}};
  for (const auto& p : pixels) {
    // Tags any failure with the coordinates of the pixel being checked.
    SCOPED_TRACE(::testing::Message() << "(" << p.x << ", " << p.y << ")");
    EXPECT_EQ(p.navy, GetPixel(canvas.dc(), p.x, p.y) == kNavy);
  }
}

// The ten controls have the focus filter in front of their own procedures; the others do not.
TEST_F(MainWindowFace, TenControlsNeverReactToTheFocus) {
  // Radio buttons, check boxes and buttons alike are held through their common base, so one loop
  // can check all ten.
  const platform::Control* suppressed[] = {&window.optAllInOneFile, &window.optSeparateFiles,
                                           &window.optBreak[0],     &window.optBreak[1],
                                           &window.ckKill,          &window.ckStick,
                                           &window.ckUseTitleList,  &window.btSave,
                                           &window.btRestart,       &window.btEdit};
  // Reads the procedure the control currently has installed. Subclassing replaces this value, so
  // finding FilterWindowProc here means the filter is the first to see each message.
  auto procedure = [](const platform::Control& control) {
    return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(control.hWnd(), GWLP_WNDPROC));
  };
  for (const platform::Control* control : suppressed) {
    EXPECT_EQ(&sarvinel::FilterWindowProc, procedure(*control));
  }
  // Told that it has the focus, none of them takes notice: no focus mark, and no option that
  // the focus would otherwise select.
  for (const platform::Control* control : suppressed) {
    // The filter answers WM_SETFOCUS with 0 itself. BM_GETSTATE then shows no BST_FOCUS bit, so
    // the button never drew its focus mark.
    EXPECT_EQ(0, SendMessageA(control->hWnd(), WM_SETFOCUS, 0, 0));
    EXPECT_FALSE(SendMessageA(control->hWnd(), BM_GETSTATE, 0, 0) & BST_FOCUS);
  }
  // Both options that were not selected at load are still unselected after each one was told it
  // had the focus.
  EXPECT_FALSE(window.optAllInOneFile.Value());
  EXPECT_FALSE(window.optBreak[1].Value());
  // Every other message still reaches them.
  EXPECT_EQ(BST_CHECKED, SendMessageA(window.optSeparateFiles.hWnd(), BM_GETCHECK, 0, 0));
  // The cast gives the braced list one element type; without it the two different control types
  // could not form an initializer list. These two controls keep their own procedures.
  for (const platform::Control* other : {static_cast<const platform::Control*>(&window.cboStations),
                                         static_cast<const platform::Control*>(&window.txtSave)}) {
    EXPECT_NE(&sarvinel::FilterWindowProc, procedure(*other));
  }
}

// One row per label: caption, visibility and whether it is enabled. Hidden labels such as the
// status messages are checked as well, since they exist from load on.
TEST_F(MainWindowFace, LabelsHaveTheirDesignCaptionsAndStates) {
  const LabelState labels[] = {
      // Loading leaves the start command disabled until the terms are accepted.
      {"btRun", window.btRun, "Upali Sarvinel", true, false},
      {"Label7", window.Label7, "Zatvori Sarvinel", true, true},
      {"lbStream", window.lbStream, ".:: ? ::.", true, true},
      {"lbSong", window.lbSong, ".:: ? ::.", true, true},
      {"lbGenre", window.lbGenre, ".....", true, true},
      {"lbBitrate", window.lbBitrate, "0", true, true},
      {"lbWritten", window.lbWritten, "Sacuvano:", true, true},
      {"lbTime", window.lbTime, "Trajanje:", true, true},
      {"Label6", window.Label6, "Lista", true, true},
      {"Label30", window.Label30, "Banner Reklama", true, true},
      {"lbOut", window.lbOut, "Presli ste limit. Podesi veci limit i pokusaj ponovo ..", false,
       true},
      {"lbInterrupted", window.lbInterrupted,
       "Vi niste konektovani na internet ili je konekcija sa serverom izgubljena ..", false, true},
      {"lbWriting", window.lbWriting, "Presnimavam. Konekcija sa serverom uspjesno spojena ..",
       false, true},
      {"lbBuffering", window.lbBuffering, "Momenat ... Konektujem se na server.", false, true},
      {"lbWillBe", window.lbWillBe, "Will be", false, true},
      {"lbDiscard", window.lbDiscard, "Discarded", false, true},
      // Shown while the terms wait for acceptance.
      {"btAbout", window.btAbout, "O Nama", true, true},
      {"Label20", window.Label20, "Recording limit:", true, true},
      {"Label26", window.Label26, "Sacuvaj Izmjene", true, true},
      {"Label27", window.Label27, "Momenat ..", false, true},
      {"Label18", window.Label18, "X", true, true},
      {"lbLimitUnit[0]", window.lbLimitUnit[0], "minuta.", true, true},
      {"lbLimitUnit[1]", window.lbLimitUnit[1], "MB.", true, true},
      // Hot spots: no captions.
      {"Label16", window.Label16, "", true, true},
      {"Label14", window.Label14, "", true, true},
      {"Label17", window.Label17, "", true, true},
      {"Label29", window.Label29, "", true, true},
      {"Label9", window.Label9, "", true, true},
      {"Label5", window.Label5, "", true, true},
      {"Label8", window.Label8, "", true, true},
  };
  // SCOPED_TRACE names the row, so a failure points at the label rather than at the loop.
  for (const LabelState& expected : labels) {
    SCOPED_TRACE(expected.name);
    EXPECT_EQ(expected.caption, expected.label.Caption());
    EXPECT_EQ(expected.visible, expected.label.Visible());
    EXPECT_EQ(expected.enabled, expected.label.Enabled());
    // Every label, even a hidden one, must already have been created by Load.
    EXPECT_TRUE(expected.label.Created());
  }
  EXPECT_TRUE(window.Label8.Transparent());
  EXPECT_EQ(platform::MousePointer::Hand, window.Label16.MousePointer());
  // The colours are compared as the exact values the design gives.
  EXPECT_EQ(0x00C00000u, window.Label7.ForeColor());
  EXPECT_TRUE(window.Label7.FontBold());
  EXPECT_TRUE(window.Label6.FontItalic());
  EXPECT_TRUE(window.Label30.FontItalic());
  EXPECT_EQ(platform::Alignment::Right, window.Label30.Alignment());
  EXPECT_EQ(0x00008080u, window.lbWillBe.ForeColor());
  // lbDiscard is compared against lbWillBe's colour, so the two stay the same even if that colour
  // changes.
  EXPECT_EQ(window.lbWillBe.ForeColor(), window.lbDiscard.ForeColor());
  EXPECT_EQ(0x000000C0u, window.Label18.ForeColor());
  EXPECT_EQ("Tahoma", window.lbStream.Font().name);
  // The size is a double, and fractional design sizes such as 8.25 are compared with
  // EXPECT_DOUBLE_EQ.
  EXPECT_DOUBLE_EQ(8.25, window.lbStream.Font().size);
}

// Of each pair of options, exactly one starts selected: separate files, and the limit in minutes.
TEST_F(MainWindowFace, OptionsAndBoxesStartAsDesigned) {
  EXPECT_TRUE(window.optSeparateFiles.Value());
  EXPECT_FALSE(window.optAllInOneFile.Value());
  EXPECT_EQ("Sacuvaj u glavnu mapu", window.optSeparateFiles.Caption());
  EXPECT_EQ("Odaberi posebnu mapu", window.optAllInOneFile.Caption());
  EXPECT_TRUE(window.optSeparateFiles.FontBold());

  EXPECT_TRUE(window.optBreak[0].Value());
  EXPECT_FALSE(window.optBreak[1].Value());
  EXPECT_EQ("Limit u minutama", window.optBreak[0].Caption());
  EXPECT_EQ("Limit u megabajtima", window.optBreak[1].Caption());
  // The two limit boxes belong to the two limit options: 60 goes with minutes and 100 with
  // megabytes, matching the units in lbLimitUnit[0] and [1].
  EXPECT_EQ("60", window.txtBreak[0].Text());
  EXPECT_EQ("100", window.txtBreak[1].Text());
  EXPECT_EQ(platform::Alignment::Center, window.txtBreak[0].Alignment());

  // The save path box is read-only in three ways: disabled, locked and without a border. Its text
  // can still be up to 160 characters.
  EXPECT_FALSE(window.txtSave.Enabled());
  EXPECT_TRUE(window.txtSave.Locked());
  EXPECT_FALSE(window.txtSave.Border());
  EXPECT_EQ(160, window.txtSave.MaxLength());
  EXPECT_EQ(0x00400040u, window.txtSave.ForeColor());

  // Captions are compared exactly, including the leading space here and the three spaces in
  // ckKill's caption.
  EXPECT_EQ(" Koristi moju listu", window.ckUseTitleList.Caption());
  EXPECT_FALSE(window.ckUseTitleList.Value());
  EXPECT_TRUE(window.ckUseTitleList.Enabled());
  EXPECT_EQ("Discard Current   Title", window.ckKill.Caption());
  EXPECT_FALSE(window.ckKill.Visible());
  EXPECT_FALSE(window.ckStick.Visible());
  EXPECT_EQ("Discard all Titles", window.ckStick.ToolTipText());

  struct ButtonState {
    const char* name;
    const platform::CommandButton& button;
    const char* caption;
    const char* font;
    bool visible;
    bool enabled;
  };
  // btEdit and btSave show Wingdings symbols through their digit captions and start disabled. The
  // two Tahoma buttons start hidden.
  const ButtonState buttons[] = {
      {"btEdit", window.btEdit, "3", "Wingdings", true, false},
      {"btSave", window.btSave, "1", "Wingdings", true, false},
      {"btRestart", window.btRestart, "Restart", "Tahoma", false, true},
      {"btAbout1", window.btAbout1, "About", "Tahoma", false, true},
  };
  for (const ButtonState& expected : buttons) {
    SCOPED_TRACE(expected.name);
    EXPECT_EQ(expected.caption, expected.button.Caption());
    EXPECT_EQ(expected.font, expected.button.Font().name);
    EXPECT_EQ(expected.visible, expected.button.Visible());
    EXPECT_EQ(expected.enabled, expected.button.Enabled());
  }

  // Bar's range is checked both through the wrapper and in the native progress control.
  EXPECT_TRUE(window.cboStations.Created());
  EXPECT_TRUE(window.cboStations.FontBold());
  EXPECT_EQ(0, window.Bar.Min());
  EXPECT_EQ(100, window.Bar.Max());
  EXPECT_EQ(0, window.Bar.Value());
  // With wParam FALSE, PBM_GETRANGE returns the high limit, so 100 shows the control itself holds
  // the range Max() reports.
  EXPECT_EQ(100, SendMessageA(window.Bar.hWnd(), PBM_GETRANGE, FALSE, 0));
}

// Where each control with a designed place really lies inside its container, in pixels of
// the 15 twips each that the design was made for.
TEST_F(MainWindowFace, ControlsLieWhereDesigned) {
  // Design places are kept in twips, the unit of the design, and converted to pixels only when
  // compared.
  struct Placed {
    const char* name;
    const platform::Control& control;
    int left, top, width, height;  // twips
  };
  const Placed placed[] = {
      {"Label8", window.Label8, 0, 0, 10455, 1935},
      {"Label16", window.Label16, 9750, 0, 585, 255},
      {"Label14", window.Label14, 600, 480, 615, 255},
      {"Label17", window.Label17, 1620, 480, 495, 255},
      {"Label29", window.Label29, 2640, 480, 615, 255},
      {"Label9", window.Label9, 9900, 2160, 255, 135},
      {"Label5", window.Label5, 3630, 2760, 735, 255},
      {"Label7", window.Label7, 360, 6960, 2055, 255},
      {"ban1", window.ban1, 1680, 960, 7020, 900},
      {"ban2", window.ban2, 11040, 9600, 7020, 900},
      // Next to the start command while the terms wait; its design place lies outside.
      {"btAbout", window.btAbout, 1320, 6000, 1095, 255},
      {"pic1", window.pic1, 2640, 2400, 7575, 4995},
      {"pic2", window.pic2, 2745, 2085, 7455, 615},
      {"pic3", window.pic3, 2745, 2085, 7575, 5415},
      {"pic4", window.pic4, 2745, 2085, 7575, 495},
      {"Image1 on pic1", window.Image1, 600, 120, 6330, 2580},
      {"Label10 on pic2", window.Label10, 7200, 120, 135, 135},
      {"Label11 on pic3", window.Label11, 240, 625, 495, 255},
      {"Label12 on pic3", window.Label12, 7200, 120, 135, 135},
      {"Label13 on pic4", window.Label13, 7200, 120, 155, 155},
  };
  // Rounds to the nearest pixel at 15 twips each. For example, 585 twips gives 39 pixels, 625
  // gives 41.67 and so 42, and 155 gives 10.33 and so 10.
  auto pixels = [](int twips) { return static_cast<int>(std::lround(twips / 15.0)); };
  for (const Placed& expected : placed) {
    SCOPED_TRACE(expected.name);
    HWND hwnd = expected.control.hWnd();
    ASSERT_NE(nullptr, hwnd);
    RECT r{};
    GetWindowRect(hwnd, &r);
    // The RECT is passed as its two corner POINTs, mapped from the screen into the parent's client
    // coordinates. Controls on a panel are therefore measured from that panel, not from the main
    // window.
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(pixels(expected.left), r.left);
    EXPECT_EQ(pixels(expected.top), r.top);
    EXPECT_EQ(pixels(expected.width), r.right - r.left);
    EXPECT_EQ(pixels(expected.height), r.bottom - r.top);
  }
  // These parent checks confirm which container each control was measured against in the loop
  // above.
  EXPECT_EQ(window.pic1.hWnd(), GetParent(window.Image1.hWnd()));
  EXPECT_EQ(window.pic2.hWnd(), GetParent(window.Label10.hWnd()));
  EXPECT_EQ(window.pic3.hWnd(), GetParent(window.Label11.hWnd()));
  EXPECT_EQ(window.pic3.hWnd(), GetParent(window.Label12.hWnd()));
  EXPECT_EQ(window.pic4.hWnd(), GetParent(window.Label13.hWnd()));
  EXPECT_EQ(window.Frame1.hWnd(), GetParent(window.Label18.hWnd()));
  // The banner label keeps its designed line and right edge; only its left edge gives way to
  // the wider caption.
  RECT banner{};
  // Label30 is mapped into the main window's client area and only three edges are checked; the
  // left edge is left free.
  GetWindowRect(window.Label30.hWnd(), &banner);
  MapWindowPoints(nullptr, window.hWnd(), reinterpret_cast<POINT*>(&banner), 2);
  // 7560 twips are 504 pixels and 255 twips are 17. The right edge 9000 + 1215 = 10215 twips falls
  // at pixel 681.
  EXPECT_EQ(pixels(7560), banner.top);
  EXPECT_EQ(pixels(255), banner.bottom - banner.top);
  EXPECT_EQ(pixels(9000 + 1215), banner.right);
}

// Fonts, colours, alignment and pointers the design gives; kAny where it names no colour.
TEST_F(MainWindowFace, ControlsLookAsDesigned) {
  // kAny is only a marker meaning the colour is not checked. In the same way, a null font skips
  // all font checks for that row.
  constexpr platform::Color kAny = 0xFFFFFFFFu;
  using platform::MousePointer;
  struct Look {
    const char* name;
    const platform::Control& control;
    const char* font;
    double size;
    bool bold, italic;
    platform::Color foreColor;
    MousePointer pointer;
  };
  // The pointer is checked on every row. Font and colour are checked only where the design names
  // them.
  const Look looks[] = {
      {"Label7", window.Label7, "Tahoma", 8.25, true, false, 0x00C00000, MousePointer::Hand},
      {"Label30", window.Label30, "Tahoma", 8.25, false, true, 0x00800000, MousePointer::Hand},
      {"Label18", window.Label18, "Tahoma", 9, true, false, 0x000000C0, MousePointer::Hand},
      {"Label6", window.Label6, "Tahoma", 8.25, false, true, kAny, MousePointer::Hand},
      {"Label26", window.Label26, "Tahoma", 8.25, true, false, kAny, MousePointer::Hand},
      {"Label27", window.Label27, "Tahoma", 8.25, false, false, 0x000000FF, MousePointer::Default},
      {"Label20", window.Label20, "Tahoma", 8.25, true, false, 0x000000FF, MousePointer::Default},
      {"lbWillBe", window.lbWillBe, "Tahoma", 8.25, false, false, 0x00008080,
       MousePointer::Default},
      {"lbStream", window.lbStream, "Tahoma", 8.25, true, false, kAny, MousePointer::Default},
      {"lbSong", window.lbSong, "Tahoma", 8.25, false, false, kAny, MousePointer::Default},
      {"cboStations", window.cboStations, "Tahoma", 8.25, true, false, kAny, MousePointer::Default},
      {"optSeparateFiles", window.optSeparateFiles, "Tahoma", 8.25, true, false, 0x00800000,
       MousePointer::Default},
      {"optAllInOneFile", window.optAllInOneFile, "Tahoma", 8.25, true, false, 0x00800000,
       MousePointer::Default},
      {"txtSave", window.txtSave, "Tahoma", 8.25, false, false, 0x00400040, MousePointer::Default},
      {"btEdit", window.btEdit, "Wingdings", 11.25, false, false, kAny, MousePointer::Default},
      {"btSave", window.btSave, "Wingdings", 6.75, false, false, kAny, MousePointer::Default},
      {"ban1", window.ban1, nullptr, 0, false, false, kAny, MousePointer::Hand},
      {"Label16", window.Label16, nullptr, 0, false, false, kAny, MousePointer::Hand},
      {"Label14", window.Label14, nullptr, 0, false, false, kAny, MousePointer::Hand},
      {"Label17", window.Label17, nullptr, 0, false, false, kAny, MousePointer::Hand},
      {"Label29", window.Label29, nullptr, 0, false, false, kAny, MousePointer::Hand},
      {"Label9", window.Label9, nullptr, 0, false, false, kAny, MousePointer::Hand},
      {"Label5", window.Label5, nullptr, 0, false, false, kAny, MousePointer::Hand},
      {"Label10", window.Label10, nullptr, 0, false, false, kAny, MousePointer::Hand},
      {"Label11", window.Label11, nullptr, 0, false, false, kAny, MousePointer::Hand},
      {"Label12", window.Label12, nullptr, 0, false, false, kAny, MousePointer::Hand},
      {"Label13", window.Label13, nullptr, 0, false, false, kAny, MousePointer::Hand},
  };
  for (const Look& expected : looks) {
    SCOPED_TRACE(expected.name);
    if (expected.font) {
      EXPECT_EQ(expected.font, expected.control.Font().name);
      EXPECT_DOUBLE_EQ(expected.size, expected.control.Font().size);
      EXPECT_EQ(expected.bold, expected.control.FontBold());
      EXPECT_EQ(expected.italic, expected.control.FontItalic());
      // No control in the table is underlined when the window has just loaded.
      EXPECT_FALSE(expected.control.FontUnderline());
    }
    if (expected.foreColor != kAny) {
      EXPECT_EQ(expected.foreColor, expected.control.ForeColor());
    }
    EXPECT_EQ(expected.pointer, expected.control.MousePointer());
  }
  // Labels over painted buttons and fields let the picture show through.
  for (const platform::Label* label :
       {&window.Label8, &window.Label16, &window.Label14, &window.Label17, &window.Label29,
        &window.Label9, &window.Label5, &window.Label7, &window.Label10, &window.Label11,
        &window.Label12, &window.Label13, &window.btAbout, &window.Label30}) {
    // Besides the hot spots and captionless labels, btAbout and Label30 also draw without a
    // background.
    EXPECT_TRUE(label->Transparent());
  }
  EXPECT_EQ(platform::Alignment::Center, window.Label7.Alignment());
  EXPECT_EQ(platform::Alignment::Center, window.Label18.Alignment());
  // Label7 and Label18 are centred, while btAbout and Label30 are right-aligned.
  EXPECT_EQ(platform::Alignment::Right, window.btAbout.Alignment());
  // The terms are not accepted in this fixture, so the terms label is drawn bold.
  EXPECT_TRUE(window.btAbout.FontBold());
}

// Everything here is hidden at load, and only ban1 shows.
TEST_F(MainWindowFace, PanelsAndHiddenPicturesStartHidden) {
  for (const platform::PictureBox* panel :
       {&window.pic1, &window.pic2, &window.pic3, &window.pic4, &window.picIcon}) {
    EXPECT_FALSE(panel->Visible());
  }
  for (const platform::Image* frame :
       {&window.wait1, &window.wait2, &window.wait3, &window.wait4, &window.ban2}) {
    EXPECT_FALSE(frame->Visible());
    // The hidden images already hold their pictures, so showing one later needs no loading.
    EXPECT_FALSE(frame->Picture().Empty());
  }
  EXPECT_TRUE(window.ban1.Visible());
  EXPECT_FALSE(window.Frame1.Visible());
  EXPECT_FALSE(window.Frame2.Visible());
  EXPECT_FALSE(window.fraAnim.Visible());
  EXPECT_EQ("Opcije", window.Frame1.Caption());
  EXPECT_EQ("Banner", window.Frame2.Caption());
  // pic3 takes the system window colour rather than a fixed one.
  EXPECT_EQ(platform::SystemColor(COLOR_WINDOW), window.pic3.BackColor());
}

// The limits are the form's size in twips, so they equal the 698 x 531 pixel window: 10470 / 15 =
// 698 and 7965 / 15 = 531.
TEST_F(MainWindowFace, ControlsKeptOutOfSightLieOutsideTheWindow) {
  const int width = 10470;
  const int height = 7965;
  const std::vector<const platform::Control*> outside = {
      &window.btAbout1,      &window.btRestart,     &window.lbWillBe, &window.lbDiscard,
      &window.lbCurrTime[0], &window.lbCurrTime[1], &window.ban2,     &window.Frame1,
      &window.Frame2,        &window.ckKill,        &window.ckStick};
  for (const platform::Control* control : outside) {
    // A control counts as out of sight once its left edge is at or past the right edge, or its top
    // is at or past the bottom edge. The failure message prints both coordinates.
    EXPECT_TRUE(control->Left() >= width || control->Top() >= height)
        << control->Left() << ", " << control->Top();
  }
}

// Window handles from the top of the stacking order down.
std::vector<HWND> Stacking(HWND parent) {
  // Collects only the parent's direct children; controls on a panel are not in the list.
  std::vector<HWND> order;
  // GW_CHILD gives one child of the parent, and GW_HWNDFIRST from it gives the topmost sibling.
  // GW_HWNDNEXT then walks down, until it returns null after the bottom one.
  for (HWND child = GetWindow(GetWindow(parent, GW_CHILD), GW_HWNDFIRST); child;
       child = GetWindow(child, GW_HWNDNEXT)) {
    order.push_back(child);
  }
  return order;
}

// Stacking decides which control a click at a shared place reaches.
TEST_F(MainWindowFace, PanelsLieOverTheFaceAndHotSpotsOverTheDragStrip) {
  const std::vector<HWND> order = Stacking(window.hWnd());
  // Depth is the index in the top-down order, so a smaller depth lies higher. A handle that is not
  // a direct child gets order.size(), which ranks it below every real child.
  auto depth = [&](const platform::Control& control) {
    return std::find(order.begin(), order.end(), control.hWnd()) - order.begin();
  };
  // The panels stack pic4 over pic3 over pic2 over pic1. pic1 in turn covers Label9 and
  // cboStations.
  EXPECT_LT(depth(window.pic4), depth(window.pic3));
  EXPECT_LT(depth(window.pic3), depth(window.pic2));
  EXPECT_LT(depth(window.pic2), depth(window.pic1));
  EXPECT_LT(depth(window.pic1), depth(window.Label9));
  EXPECT_LT(depth(window.pic1), depth(window.cboStations));
  // Each of these must lie above Label8, which spans the whole top of the window, so a click there
  // reaches the hot spot and not the strip.
  const platform::Control* hotSpots[] = {&window.Label14, &window.Label16, &window.Label17,
                                         &window.Label29, &window.ban1};
  for (const platform::Control* above : hotSpots) {
    EXPECT_LT(depth(*above), depth(window.Label8));
  }
}

// At load only tmrAnim runs; every other timer waits to be enabled.
TEST_F(MainWindowFace, TimersRunAsDesigned) {
  struct TimerState {
    const char* name;
    const platform::IntervalTimer& timer;
    int interval;
    bool enabled;
  };
  // Each row gives the timer's interval and whether it runs at load.
  const TimerState timers[] = {
      {"tmrAnim", window.tmrAnim, 100, true}, {"tmrOff", window.tmrOff, 500, false},
      {"Timer1", window.Timer1, 300, false},  {"Timer2", window.Timer2, 300, false},
      {"timw1", window.timw1, 500, false},    {"timw4", window.timw4, 500, false},
      {"Timer3", window.Timer3, 500, false},
  };
  for (const TimerState& expected : timers) {
    SCOPED_TRACE(expected.name);
    EXPECT_EQ(expected.interval, expected.timer.Interval());
    EXPECT_EQ(expected.enabled, expected.timer.Enabled());
  }
}

TEST_F(MainWindowFace, TrayMenuIsHiddenWithItsItemsInOrder) {
  // FindMenu by name must return the very member object, not a copy.
  EXPECT_EQ(&window.mnuTray, window.FindMenu("mnuTray"));
  EXPECT_EQ(&window.mnuDefault, window.FindMenu("mnuDefault"));
  EXPECT_FALSE(window.mnuTray.Visible());
  EXPECT_EQ("TrayMenu", window.mnuTray.Caption());

  struct Item {
    const char* name;
    const char* caption;
    bool visible;
  };
  // Expected items in menu order. Only mnuKill starts hidden, and separators are items whose
  // caption is "-".
  const Item expected[] = {
      {"mnuDefault", "Restore", true},
      {"mnusep0", "-", true},
      {"mnuStartStop", "Start Receiving", true},
      {"mnuKill", "Discard Current Title", false},
      {"mnuRestart", "Restart Playback", true},
      {"mnuBalloons", "Balloons", true},
      {"mnuExit", "Exit", true},
      {"mnusep1", "-", true},
      {"mnuSendMail", "Send Mail to Author", true},
      {"mnusep3", "-", true},
      {"mnuDummy", "Hide Menu", true},
  };
  const auto& items = window.mnuTray.Items();
  // The fatal size check stops the test before the loop could index past the end of either list.
  ASSERT_EQ(std::size(expected), items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(expected[i].name, items[i]->Name());
    EXPECT_EQ(expected[i].caption, items[i]->Caption());
    // Beyond the per-row visibility, every item must be enabled and unchecked.
    EXPECT_EQ(expected[i].visible, items[i]->Visible());
    EXPECT_TRUE(items[i]->Enabled());
    EXPECT_FALSE(items[i]->Checked());
  }
  // Balloons is the one item checked here for a submenu, which has exactly two entries.
  const auto& balloons = window.mnuBalloons.Items();
  ASSERT_EQ(2u, balloons.size());
  EXPECT_EQ("Suppress", balloons[0]->Caption());
  EXPECT_EQ("Enable", balloons[1]->Caption());
}

}  // namespace
