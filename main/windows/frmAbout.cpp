/*
 * Runs the about window: a borderless, rounded, centred window whose background is painted when
 * its controls are made from their designs, with the maker's mail addresses filled in. Clicking
 * the bottom label closes it, and dragging the title label with the left button moves it. A left
 * click on the support address asks the shell to open a mail link to it. One instance serves the
 * whole program and is shown on demand. Its rounded frame is made on load, painted with the
 * container and dropped when the window is destroyed.
 */
#include "main/windows/frmAbout.h"

#include "main/windows/HandPointer.h"
#include "main/windows/WindowPictures.h"
#include "main/windows/frmAboutDesign.h"
#include "platform/ShellOpen.h"

namespace sarvinel {
namespace {

namespace design = frmAboutDesign;

constexpr int16_t kCornerSize = 12;
constexpr double kBorderWidth = 1.0;

platform::FormDesign WindowDesign() {
  return {.caption = design::kCaption,
          .width = design::kWidth,
          .height = design::kHeight,
          .border = false,
          .showInTaskbar = false,
          .centred = true,
          .backColor = 0x00FFFFFF,
          .font = design::kVerdana};
}

}  // namespace

frmAbout::frmAbout() : Form(WindowDesign()) {
  UseHandPointer();
  Label1.Click = [this] { Label1_Click(); };
  Label2.MouseDown = [this](int button, int shift, int x, int y) {
    Label2_MouseDown(button, shift, x, y);
  };
  Label5.MouseDown = [this](int button, int shift, int x, int y) {
    Label5_MouseDown(button, shift, x, y);
  };
}

void frmAbout::CreateControls() {
  // The addresses are loaded before the labels that show them are made, and are kept for the mail
  // link.
  makerAddresses = LoadMakerAddresses();
  SetPicture(PaintAboutBackground());
  Make(Label2, *this, design::Label2);
  Make(Label3, *this, design::Label3);
  Make(Line1, *this, design::Line1);
  Make(Label4, *this, design::Label4);
  Make(Label5, *this, design::Label5);
  Label5.SetCaption(makerAddresses.SupportMailAddress);
  Make(Label6, *this, design::Label6);
  Make(Label7, *this, design::Label7);
  Label7.SetCaption(makerAddresses.WebmasterMailAddress);
  Make(Line2, *this, design::Line2);
  Make(Label8, *this, design::Label8);
  Make(Label1, *this, design::Label1);
}

void frmAbout::Form_Load() { frmAbout_Load(); }

void frmAbout::frmAbout_Load() {
  // A new frame is made on each load, so the window gets its rounded frame back when it is shown
  // again after an Unload has let OnDestroyed drop the old one.
  roundForm_ = std::make_unique<ROUND_FORM>();
  roundForm_->RoundForm(hWnd(), kCornerSize, kBorderWidth, kBorderWidth);
}

void frmAbout::Label1_Click() { Unload(); }

void frmAbout::Label2_MouseDown(int Button, int, int, int) {
  if (Button == platform::kLeftButton) DragWithMouse();
}

void frmAbout::Label5_MouseDown(int Button, int, int, int) {
  if (Button != platform::kLeftButton) return;
  // The shell's answer is not looked at: a mail link that fails says nothing here.
  platform::ShellOpenRequest mail;
  mail.owner = hWnd();
  mail.verb = "Open";
  mail.file = "mailto:" + makerAddresses.SupportMailAddress;
  platform::ShellOpen(mail);
}

void frmAbout::PaintContainer(HDC dc) const {
  Form::PaintContainer(dc);
  if (roundForm_) roundForm_->PaintFrame(dc);
}

void frmAbout::OnDestroyed() {
  Form::OnDestroyed();
  roundForm_.reset();
}

frmAbout& AboutWindow() {
  static frmAbout window;
  return window;
}

void ShowAboutWindow() { AboutWindow().Show(); }

}  // namespace sarvinel
