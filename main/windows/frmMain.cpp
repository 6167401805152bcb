/*
 * Builds the main window. The constructor hands the design to Form, builds the tray menu items,
 * sets each item's visibility from its design entry and makes the timers. CreateControls then
 * makes the controls in groups over the painted background, with later ones lying over earlier
 * ones. It shows painted symbols on buttons whose font lacks the symbol letters, and then connects
 * each area's handlers. Painting adds the frame of session.roundForm when one exists. Destruction
 * drops the unhook guard, and the destructor drops the tray icon while the window is still whole.
 */
#include "main/windows/frmMain.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "main/services/ROUND_FORM.h"
#include "main/services/modlSubClass.h"
#include "main/windows/WindowPictures.h"
#include "main/windows/frmMainDesign.h"
#include "platform/Handles.h"

namespace sarvinel {
namespace {

namespace design = frmMainDesign;

// The program's icon in its resources (main/Sarvinel.rc).
constexpr int kProgramIconId = 1;

// Tries icon resource 1 of the program's own module first. If that fails, it falls back to the
// system's generic application icon, so the window design does not lose its icon for want of the
// resource.
HICON ProgramIcon() {
  if (HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kProgramIconId))) {
    return icon;
  }
  return LoadIconA(nullptr, IDI_APPLICATION);
}

// Whether the control's font has a glyph for every character of `text`.
bool FontHasGlyphs(HWND control, const std::string& text) {
  // Measures with the control's own font, taken through WM_GETFONT, so the answer matches what the
  // control would draw.
  const platform::WindowDC dc(control);
  const platform::Selection font(
      dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)));
  // One slot per byte of the text, because the ANSI call maps each character to one glyph index.
  std::vector<WORD> glyphs(text.size());
  const DWORD found = GetGlyphIndicesA(dc.get(), text.c_str(), static_cast<int>(text.size()),
                                       glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
  // With GGI_MARK_NONEXISTING_GLYPHS, GDI writes this value in place of any character the font
  // cannot draw. So a single missing symbol, or a GDI_ERROR, makes the result false.
  constexpr WORD kMissing = 0xFFFF;
  return found != GDI_ERROR && std::find(glyphs.begin(), glyphs.end(), kMissing) == glyphs.end();
}

// A button whose caption is a letter of a symbol font shows that symbol painted when the
// system's font has no such symbol (Wine's own Wingdings has none at these letters), instead
// of an empty box. The caption and font stay as designed.
void ShowSymbolIfFontLacksIt(platform::CommandButton& button, const platform::Picture& symbol) {
  HWND hwnd = button.hWnd();
  // If the button has no window yet, or its font draws the caption, the button keeps its text
  // caption and nothing changes.
  if (!hwnd || FontHasGlyphs(hwnd, button.Caption())) return;
  // BS_BITMAP is ORed into the existing style, keeping the other style bits, so the button draws
  // the image given next instead of its caption.
  SetWindowLongPtrA(hwnd, GWL_STYLE, GetWindowLongPtrA(hwnd, GWL_STYLE) | BS_BITMAP);
  // The button only borrows the bitmap. The Picture must outlive this call, which is why
  // ShowMissingSymbols keeps it in a member.
  SendMessageA(hwnd, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(symbol.Bitmap()));
}

// Borderless and kept out of the taskbar, because the title bar and close box are part of the
// painted face. The icon is still given for the window and the tray.
platform::FormDesign WindowDesign() {
  return {.caption = design::kCaption,
          .width = design::kWidth,
          .height = design::kHeight,
          .border = false,
          .showInTaskbar = false,
          .centred = true,
          .backColor = design::kWhite,
          .font = design::kTahoma,
          .icon = ProgramIcon()};
}

}  // namespace

// Members are built in declaration order, and the header declares each parent before its children.
// So mnuTray is whole before its items take it as parent, and mnuBalloons is whole before its two
// items.
frmMain::frmMain()
    : Form(WindowDesign()),
      mnuTray(*this, design::mnuTray.name, design::mnuTray.caption),
      mnuDefault(mnuTray, design::mnuDefault.name, design::mnuDefault.caption),
      mnusep0(mnuTray, design::mnusep0.name, design::mnusep0.caption),
      mnuStartStop(mnuTray, design::mnuStartStop.name, design::mnuStartStop.caption),
      mnuKill(mnuTray, design::mnuKill.name, design::mnuKill.caption),
      mnuRestart(mnuTray, design::mnuRestart.name, design::mnuRestart.caption),
      mnuBalloons(mnuTray, design::mnuBalloons.name, design::mnuBalloons.caption),
      mnuSuppBalloons(mnuBalloons, design::mnuSuppBalloons.name, design::mnuSuppBalloons.caption),
      mnuEnaBallons(mnuBalloons, design::mnuEnaBallons.name, design::mnuEnaBallons.caption),
      mnuExit(mnuTray, design::mnuExit.name, design::mnuExit.caption),
      mnusep1(mnuTray, design::mnusep1.name, design::mnusep1.caption),
      mnuSendMail(mnuTray, design::mnuSendMail.name, design::mnuSendMail.caption),
      mnusep3(mnuTray, design::mnusep3.name, design::mnusep3.caption),
      mnuDummy(mnuTray, design::mnuDummy.name, design::mnuDummy.caption) {
  frmMain_Initialize();

  // Pairs each menu item with its design entry so that one loop applies every visibility. An item
  // left out of this table keeps whatever visibility it was built with.
  const std::pair<platform::MenuItem*, const design::MenuDesign*> menus[] = {
      {&mnuTray, &design::mnuTray},
      {&mnuDefault, &design::mnuDefault},
      {&mnusep0, &design::mnusep0},
      {&mnuStartStop, &design::mnuStartStop},
      {&mnuKill, &design::mnuKill},
      {&mnuRestart, &design::mnuRestart},
      {&mnuBalloons, &design::mnuBalloons},
      {&mnuSuppBalloons, &design::mnuSuppBalloons},
      {&mnuEnaBallons, &design::mnuEnaBallons},
      {&mnuExit, &design::mnuExit},
      {&mnusep1, &design::mnusep1},
      {&mnuSendMail, &design::mnuSendMail},
      {&mnusep3, &design::mnusep3},
      {&mnuDummy, &design::mnuDummy}};
  for (const auto& [item, entry] : menus) item->SetVisible(entry->visible);
  SetUpTimers();
}

frmMain::~frmMain() {
  // The tray icon lets go of its owner while the owner is whole.
  session.Systray.reset();
}

void frmMain::CreateControls() {
  // The painted face is set before any control, so every control lies over it.
  SetPicture(PaintMainBackground());
  CreateFace();
  CreateLeftColumn();
  CreateMainPage();
  CreateHiddenControls();
  // The overlay panels lie over everything else, pic4 on top.
  CreatePanels();
  // Needs btEdit and btSave to exist already, because it reads their windows and captions. That is
  // why it comes after CreateMainPage.
  ShowMissingSymbols();
  // The handlers are connected only after every control they refer to has been made.
  ConnectCloseCommands();
  ConnectSessionHandlers();
  ConnectListHandlers();
  ConnectOutputHandlers();
  ConnectStatisticsHandlers();
  ConnectTrayHandlers();
  ConnectTermsHandlers();
  ConnectNavigationHandlers();
  ConnectLinkHandlers();
}

void frmMain::CreateFace() {
  // The drag strip first, so that the hot spots and the banner lie over it.
  Make(Label8, *this, design::Label8);
  // The two banner pictures, indexes 0 and 1, that the banner rotation uses.
  Make(ban1, *this, design::ban1, PaintBanner(0));
  Make(ban2, *this, design::ban2, PaintBanner(1));
  Make(Label16, *this, design::Label16);
  Make(Label14, *this, design::Label14);
  Make(Label17, *this, design::Label17);
  Make(Label29, *this, design::Label29);
  Make(Label30, *this, design::Label30);
}

void frmMain::CreateLeftColumn() {
  Make(lbStream, *this, design::lbStream);
  Make(lbSong, *this, design::lbSong);
  Make(lbGenreCaption, *this, design::lbGenreCaption);
  Make(lbGenre, *this, design::lbGenre);
  Make(lbBitrateCaption, *this, design::lbBitrateCaption);
  Make(lbBitrate, *this, design::lbBitrate);
  Make(lbPacketsCaption, *this, design::lbPacketsCaption);
  Make(lbPackets, *this, design::lbPackets);
  Make(lbWritten, *this, design::lbWritten);
  Make(lbTime, *this, design::lbTime);
  Make(Bar, *this, design::Bar);
  Make(Label15, *this, design::Label15);
  Make(btRun, *this, design::btRun);
  Make(Label7, *this, design::Label7);
  Make(lbVersion, *this, design::lbVersion);
}

void frmMain::CreateMainPage() {
  Make(Label9, *this, design::Label9);
  Make(Label5, *this, design::Label5);
  Make(lbStationsCaption, *this, design::lbStationsCaption);
  Make(cboStations, *this, design::cboStations);
  Make(btEdit, *this, design::btEdit);
  Make(lbTitlesCaption, *this, design::lbTitlesCaption);
  Make(ckUseTitleList, *this, design::ckUseTitleList);
  Make(Label6, *this, design::Label6);
  Make(lbOutputCaption, *this, design::lbOutputCaption);
  Make(fraOutput, *this, design::fraOutput);
  // Both options are children of fraOutput rather than of the window, so the frame holds them
  // together as one group.
  Make(optSeparateFiles, fraOutput, design::optSeparateFiles);
  Make(optAllInOneFile, fraOutput, design::optAllInOneFile);
  Make(lbSaveCaption, *this, design::lbSaveCaption);
  Make(txtSave, *this, design::txtSave);
  Make(btSave, *this, design::btSave);
  Make(lbWriting, *this, design::lbWriting);
  Make(lbBuffering, *this, design::lbBuffering);
  Make(lbInterrupted, *this, design::lbInterrupted);
  Make(lbOut, *this, design::lbOut);
}

void frmMain::CreatePanels() {
  Make(pic1, *this, design::pic1, PaintCollapsedPage());
  Make(Image1, pic1, design::Image1, PaintScene());

  // Painted once and shared by pic2 and pic4, which show the same collapsed strip.
  const platform::Picture strip = PaintCollapsedStrip();
  Make(pic2, *this, design::pic2, strip);
  Make(Label10, pic2, design::Label10);

  Make(pic3, *this, design::pic3, PaintOptionsPage());
  Make(Label11, pic3, design::Label11);
  Make(Label12, pic3, design::Label12);
  Make(Label20, pic3, design::Label20);
  // The two limit choices are control arrays. Index i of optBreak, lbLimitPrompt, txtBreak and
  // lbLimitUnit make up one row of the options page.
  for (int i = 0; i < 2; ++i) {
    Make(optBreak[i], pic3, design::optBreak[i]);
    Make(lbLimitPrompt[i], pic3, design::lbLimitPrompt[i]);
    Make(txtBreak[i], pic3, design::txtBreak[i]);
    Make(lbLimitUnit[i], pic3, design::lbLimitUnit[i]);
  }
  Make(Label21, pic3, design::Label21);
  Make(Label26, pic3, design::Label26);
  Make(Label27, pic3, design::Label27);
  platform::Image* waits[4] = {&wait1, &wait2, &wait3, &wait4};
  // All four wait images share the waitFrame place and differ only in the painted frame, 0 to 3.
  // The timw timers step through them so that they show one at a time in one spot.
  for (int i = 0; i < 4; ++i) Make(*waits[i], pic3, design::waitFrame, PaintWaitFrame(i));

  Make(pic4, *this, design::pic4, strip);
  Make(Label13, pic4, design::Label13);
}

void frmMain::CreateHiddenControls() {
  Make(btAbout, *this, design::btAbout);
  Make(btAbout1, *this, design::btAbout1);
  Make(btRestart, *this, design::btRestart);
  Make(ckKill, *this, design::ckKill);
  Make(ckStick, *this, design::ckStick);
  Make(lbWillBe, *this, design::lbWillBe);
  Make(lbDiscard, *this, design::lbDiscard);
  for (int i = 0; i < 2; ++i) Make(lbCurrTime[i], *this, design::lbCurrTime[i]);
  Make(Frame1, *this, design::Frame1);
  Make(Label18, Frame1, design::Label18);
  Make(Frame2, *this, design::Frame2);
  Make(fraAnim, *this, design::fraAnim);
  // The three activity pictures share one place inside fraAnim and hold frames 0, 1 and 2.
  for (int i = 0; i < 3; ++i)
    Make(picAnim[i], fraAnim, design::picAnimFrame, PaintActivityFrame(i));
  // The terms box shows the third frame of the wait animation as its icon.
  Make(picIcon, *this, design::picIcon, PaintWaitFrame(2));
}

void frmMain::SetUpTimers() {
  // The timers are made in the constructor, before CreateControls.
  Make(tmrAnim, design::tmrAnim);
  Make(tmrOff, design::tmrOff);
  // Timer1 and Timer2 share the banner timer's design, and the five steps of the "Sacuvaj Izmjene"
  // animation share the wait step design.
  for (platform::IntervalTimer* timer : {&Timer1, &Timer2}) Make(*timer, design::bannerTimer);
  for (platform::IntervalTimer* timer : {&timw1, &timw2, &timw3, &timw4, &Timer3}) {
    Make(*timer, design::waitStepTimer);
  }
  Make(tmrAutoStart, design::tmrAutoStart);
  // Only tmrAutoStart's tick handler is bound here.
  tmrAutoStart.Timer = [this] { tmrAutoStart_Timer(); };
}

void frmMain::ShowMissingSymbols() {
  constexpr int kSymbolSize = 13;  // pixels, inside the buttons' 3-D edges
  // Both symbols are painted and kept whether or not they end up shown. Each button that shows one
  // holds only its bitmap, so the Picture must live as long as the window.
  editSymbol_ = PaintPageSymbol(kSymbolSize);
  folderSymbol_ = PaintFolderSymbol(kSymbolSize);
  ShowSymbolIfFontLacksIt(btEdit, editSymbol_);
  ShowSymbolIfFontLacksIt(btSave, folderSymbol_);
}

void frmMain::ConnectCloseCommands() {
  // The close box, the toolbar's "Zatvori" and the left column's "Zatvori Sarvinel" all
  // unload the window, which runs its closing sequence.
  for (platform::Label* command : {&Label16, &Label14, &Label7}) {
    // Unload goes through the whole closing sequence, where the question about a running recording
    // can still keep the window open.
    command->Click = [this] { Unload(); };
  }
}

void frmMain::PaintContainer(HDC dc) const {
  Form::PaintContainer(dc);
  // The frame is drawn only while session.roundForm exists. Before that, only the base painting
  // happens.
  if (session.roundForm) session.roundForm->PaintFrame(dc);
}

void frmMain::OnDestroyed() {
  // The base class tears down first; the guard is reset only after the controls have gone.
  Form::OnDestroyed();
  // The controls are gone: nothing is left to give back, and the next window's subclassing
  // must not be undone by this one's guard later.
  session.unhookGuard.reset();
}

}  // namespace sarvinel
