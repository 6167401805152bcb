#pragma once
// What the start window and the closing window share: their frame and the step of their bars.
#include "main/progressbar/ProgressBar.h"
#include "platform/Form.h"

namespace sarvinel {

// A small window with the fixed frame of a dialog and nothing else: no title bar, no buttons,
// out of the taskbar, centred on the screen, white.
platform::FormDesign SplashFormDesign(int widthTwips, int heightTwips);

// One step of a splash window's bar: a bar that is not full yet fills by one (false); a full bar
// goes back to 0 (true), and the window's work is done.
bool StepSplashBar(ProgressBar& bar);

}  // namespace sarvinel
