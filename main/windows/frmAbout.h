#pragma once
// The about window: a borderless window with rounded corners whose face is a picture, with the
// program's name, the maker's addresses (the support address a mail link), a drag strip over the
// painted title bar and "Zatvori" over the painted button. The program has only ever one.
#include <memory>

#include "main/services/ROUND_FORM.h"
#include "main/windows/MakerAddresses.h"
#include "platform/Controls.h"
#include "platform/Form.h"

namespace sarvinel {

class frmAbout : public platform::Form {
 public:
  frmAbout();

  platform::Label Label2;  // drag strip over the painted title bar
  platform::Label Label3;  // "Sarvinel 1.0"
  platform::Line Line1;
  platform::Label Label4;  // "Administrator:"
  platform::Label Label5;  // the support address: a mail link
  platform::Label Label6;  // "Webmaster:"
  platform::Label Label7;  // the webmaster's address
  platform::Line Line2;
  platform::Label Label8;  // the maker's name
  platform::Label Label1;  // "Zatvori"

  // Rounds the window.
  void frmAbout_Load();
  // Closes the window.
  void Label1_Click();
  // The left button drags the window.
  void Label2_MouseDown(int Button, int Shift, int X, int Y);
  // The left button opens a mail to the support address.
  void Label5_MouseDown(int Button, int Shift, int X, int Y);

  // The addresses shown, read when the window is made.
  MakerAddresses makerAddresses;

 protected:
  void CreateControls() override;
  void Form_Load() override;
  // The frame along the rounded outline is part of every painting.
  void PaintContainer(HDC dc) const override;
  void OnDestroyed() override;

 private:
  // Kept while the window is loaded; each load rounds the window anew.
  std::unique_ptr<ROUND_FORM> roundForm_;
};

// The program's one about window; showing it while it is open shows the same window again.
frmAbout& AboutWindow();
void ShowAboutWindow();

}  // namespace sarvinel
