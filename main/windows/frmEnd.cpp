/*
 * Builds the closing window on the splash design and drives its bar. Each Timer1 tick steps pg2
 * through StepSplashBar; once that reports true, the timer stops and the handed-on endProgram_
 * runs, if one was given. Destruction also stops the timer.
 */
#include "main/windows/frmEnd.h"

#include "main/windows/Splash.h"
#include "main/windows/SplashDesign.h"
#include "main/windows/WindowPictures.h"

namespace sarvinel {
namespace {

namespace design = frmEndDesign;

}  // namespace

frmEnd::frmEnd() : Form(SplashFormDesign(design::kWidth, design::kHeight)) {
  Timer1.Timer = [this] { Timer1_Timer(); };
}

void frmEnd::CreateControls() {
  Make(Image1, *this, design::Image1, PaintMakerLogo());
  Make(Label1, *this, design::Label1);
  Make(pg2, *this, design::pg2);
  Make(Timer1, design::Timer1);
}

void frmEnd::Timer1_Timer() {
  if (!StepSplashBar(pg2)) return;
  // Where ending is left to the caller (tests), the window does not end twice.
  Timer1.SetEnabled(false);
  if (auto end = endProgram_) end();
}

void frmEnd::Form_QueryUnload(bool& cancel, platform::UnloadMode mode) {
  // Any unload that code did not start, such as the user's close, is cancelled.
  cancel = mode != platform::UnloadMode::Code;
}

void frmEnd::OnDestroyed() {
  Form::OnDestroyed();
  Timer1.SetEnabled(false);
}

}  // namespace sarvinel
