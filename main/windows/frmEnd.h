#pragma once
// The closing window: shown once the main window has gone, it fills its bar in about three
// seconds and then ends the program. The user cannot close it.
#include <functional>
#include <utility>

#include "main/progressbar/ProgressBar.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Timer.h"

namespace sarvinel {

class frmEnd : public platform::Form {
 public:
  frmEnd();

  platform::Image Image1;  // the maker's logo
  platform::Label Label1;  // "Zatvaram program .."
  ProgressBar pg2;
  // The bar's step, every 30 ms from the window's creation.
  platform::IntervalTimer Timer1;

  // Fills the bar by one; with the bar full it sets it back to 0 and ends the program (once).
  void Timer1_Timer();

  // What ends the program; the main window hands on its own.
  void SetEndProgram(std::function<void()> endProgram) { endProgram_ = std::move(endProgram); }

 protected:
  void CreateControls() override;
  // Only the program closes it.
  void Form_QueryUnload(bool& cancel, platform::UnloadMode mode) override;
  void OnDestroyed() override;

 private:
  std::function<void()> endProgram_;
};

}  // namespace sarvinel
