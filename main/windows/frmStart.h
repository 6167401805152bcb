#pragma once
// The start window, the program's first window: it refuses a second instance of the program,
// and otherwise shows five status texts in turn while its bar fills for about 12 seconds, then
// closes itself and makes and shows the main window. The texts are for the eye only: the main
// window reads the lists and settings itself.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "main/progressbar/ProgressBar.h"
#include "main/windows/frmMain.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/SingleInstance.h"
#include "platform/Timer.h"

namespace sarvinel {

class frmStart : public platform::Form {
 public:
  frmStart();

  platform::Image Image1;  // the maker's logo
  platform::Label leb1;    // the status line
  ProgressBar pg1;
  platform::Frame Frame1;  // hidden; holds the status timers in the design
  // The bar's step, every 120 ms from the window's creation.
  platform::IntervalTimer Timer1;
  // The status texts, each 2 seconds after the one before; tim1 starts at the load.
  platform::IntervalTimer tim1;
  platform::IntervalTimer tim2;
  platform::IntervalTimer tim3;
  platform::IntervalTimer tim4;
  platform::IntervalTimer tim5;

  // Starts the status texts, or refuses a second instance of the program and ends it.
  void frmStart_Load();
  void tim1_Timer();
  void tim2_Timer();
  void tim3_Timer();
  void tim4_Timer();
  void tim5_Timer();
  // Fills the bar by one; with the bar full it closes the start window and hands over to the
  // main window.
  void Timer1_Timer();

  // The program's switches and what ends the program, both handed on to the main window.
  std::optional<std::string> commandLine;
  void SetEndProgram(std::function<void()> endProgram) { endProgram_ = std::move(endProgram); }
  // The main window, made at the hand-over.
  std::unique_ptr<frmMain> mainWindow;
  // Whether another instance of the program runs, which the loading refuses
  // (platform::AnotherInstanceRunning).
  void SetInstanceCheckForTesting(std::function<bool()> anotherInstanceRunning) {
    anotherInstanceRunning_ = std::move(anotherInstanceRunning);
  }

 protected:
  void CreateControls() override;
  void Form_Load() override;
  // Only the program closes it.
  void Form_QueryUnload(bool& cancel, platform::UnloadMode mode) override;
  void OnDestroyed() override;

 private:
  // Shows `caption`, stops `done` and starts `next` (none after the last text).
  void NextStatus(platform::IntervalTimer& done, const char* caption,
                  platform::IntervalTimer* next);
  void StopTimers();

  std::function<void()> endProgram_;
  std::function<bool()> anotherInstanceRunning_ = platform::AnotherInstanceRunning;
};

}  // namespace sarvinel
