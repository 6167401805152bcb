#pragma once
// The wizard's wait animation: a ring of dots whose dark dot goes round while it plays.
#include <windows.h>

#include "platform/Handles.h"
#include "platform/Units.h"
#include "platform/Window.h"

namespace updater {

class ucFirefoxWait : private platform::Window {
 public:
  bool Create(HWND parent, const platform::Place& place);
  using platform::Window::hwnd;

  void PlayWait();
  void StopWait();
  bool Playing() const { return playing_; }

 private:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(HDC dc);

  platform::OwnedTimer stepTimer_;
  bool playing_ = false;
  int step_ = 0;
};

}  // namespace updater
