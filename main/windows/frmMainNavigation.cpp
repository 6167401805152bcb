// The main window's hot spots over its painted buttons: the four views of its right half made
// of the overlay panels, the about window, and dragging the window by its top strip.
#include <initializer_list>

#include "main/windows/frmAbout.h"
#include "main/windows/frmMain.h"

namespace sarvinel {
namespace {

using Panels = std::initializer_list<platform::PictureBox*>;

// Shows the panels of `shown` and hides those of `hidden`; the others stay as they are.
void SetPanels(Panels shown, Panels hidden) {
  for (platform::PictureBox* panel : shown) panel->SetVisible(true);
  for (platform::PictureBox* panel : hidden) panel->SetVisible(false);
}

}  // namespace

void frmMain::ConnectNavigationHandlers() {
  Label17.Click = [this] { Label17_Click(); };
  Label29.Click = [this] { Label29_Click(); };
  Label9.Click = [this] { Label9_Click(); };
  Label5.Click = [this] { Label5_Click(); };
  Label10.Click = [this] { Label10_Click(); };
  Label11.Click = [this] { Label11_Click(); };
  Label12.Click = [this] { Label12_Click(); };
  Label13.Click = [this] { Label13_Click(); };
  Label8.MouseDown = [this](int button, int shift, int x, int y) {
    Label8_MouseDown(button, shift, x, y);
  };
}

// From the collapsed options page pic4 stays over pic3's header, with its expand arrow on top.
void frmMain::Label17_Click() { SetPanels({&pic3}, {&pic1, &pic2}); }
void frmMain::Label29_Click() { ShowAboutWindow(); }
void frmMain::Label9_Click() { SetPanels({&pic1, &pic2}, {}); }
void frmMain::Label5_Click() { SetPanels({&pic3}, {&pic1, &pic2}); }
void frmMain::Label10_Click() { SetPanels({}, {&pic1, &pic2}); }
void frmMain::Label11_Click() { SetPanels({}, {&pic1, &pic2, &pic3, &pic4}); }
void frmMain::Label12_Click() { SetPanels({&pic1, &pic4}, {&pic2, &pic3}); }
void frmMain::Label13_Click() { SetPanels({&pic3}, {&pic4, &pic1}); }

void frmMain::Label8_MouseDown(int Button, int, int, int) {
  if (Button == platform::kLeftButton) DragWithMouse();
}

}  // namespace sarvinel
