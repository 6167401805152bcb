/*
 * Runs the start window. The constructor ties each timer's tick to its handler. The load starts
 * the first status text, or, when another instance runs, stops every timer, shows the refusal and
 * closes. The status timers chain through NextStatus, each stopping itself and starting the next.
 * The bar timer hands over to a new main window once the bar is full.
 */
#include "main/windows/frmStart.h"

#include <memory>

#include "main/windows/Splash.h"
#include "main/windows/SplashDesign.h"
#include "main/windows/WindowPictures.h"

namespace sarvinel {
namespace {

namespace design = frmStartDesign;

}  // namespace

frmStart::frmStart() : Form(SplashFormDesign(design::kWidth, design::kHeight)) {
  Timer1.Timer = [this] { Timer1_Timer(); };
  tim1.Timer = [this] { tim1_Timer(); };
  tim2.Timer = [this] { tim2_Timer(); };
  tim3.Timer = [this] { tim3_Timer(); };
  tim4.Timer = [this] { tim4_Timer(); };
  tim5.Timer = [this] { tim5_Timer(); };
}

void frmStart::CreateControls() {
  Make(Image1, *this, design::Image1, PaintMakerLogo());
  Make(leb1, *this, design::leb1);
  Make(pg1, *this, design::pg1);
  Make(Frame1, *this, design::Frame1);
  Make(Timer1, design::Timer1);
  for (platform::IntervalTimer* status : {&tim1, &tim2, &tim3, &tim4, &tim5}) {
    Make(*status, design::statusTimer);
  }
}

void frmStart::Form_Load() { frmStart_Load(); }

void frmStart::frmStart_Load() {
  tim1.SetEnabled(true);
  if (!anotherInstanceRunning_()) return;
  // Nothing goes on while the refusal waits for the user: no text changes, and no hand-over
  // to a main window that would only refuse again.
  StopTimers();
  ShowAlreadyRunning(hWnd());
  Unload();
  if (auto end = endProgram_) end();
}

void frmStart::NextStatus(platform::IntervalTimer& done, const char* caption,
                          platform::IntervalTimer* next) {
  leb1.SetCaption(caption);
  done.SetEnabled(false);
  if (next) next->SetEnabled(true);
}

void frmStart::tim1_Timer() { NextStatus(tim1, "Pregledam listu stanica ..", &tim2); }
void frmStart::tim2_Timer() { NextStatus(tim2, "Ucitavam naslove ..", &tim3); }
void frmStart::tim3_Timer() { NextStatus(tim3, "Pregledam internet konekciju ..", &tim4); }
void frmStart::tim4_Timer() { NextStatus(tim4, "Pregledam online update ..", &tim5); }
void frmStart::tim5_Timer() { NextStatus(tim5, "Ucitavam program ..", nullptr); }

void frmStart::Timer1_Timer() {
  // StepSplashBar gives true only once the bar is full; until then each tick just fills it by one
  // more step.
  if (!StepSplashBar(pg1)) return;
  // For a moment no window is open; the program ends only through what ends it.
  Unload();
  // The main window is owned by mainWindow, not by this window, so it lives on after the unload
  // above; the switches and the ending hook are given to it before it is shown.
  mainWindow = std::make_unique<frmMain>();
  mainWindow->commandLine = commandLine;
  mainWindow->SetEndProgram(endProgram_);
  mainWindow->Show();
}

void frmStart::Form_QueryUnload(bool& cancel, platform::UnloadMode mode) {
  // Any unload the code does not ask for itself, such as the user closing the window, is
  // cancelled.
  cancel = mode != platform::UnloadMode::Code;
}

void frmStart::StopTimers() {
  for (platform::IntervalTimer* timer : {&Timer1, &tim1, &tim2, &tim3, &tim4, &tim5}) {
    timer->SetEnabled(false);
  }
}

void frmStart::OnDestroyed() {
  Form::OnDestroyed();
  // The timers are stopped here too, so that none of them ticks into a window that is already
  // destroyed.
  StopTimers();
}

}  // namespace sarvinel
