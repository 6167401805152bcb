/*
 * Gives the start and closing windows their shared frame and steps their progress bars one unit
 * per call.
 */
#include "main/windows/Splash.h"

#include "main/windows/SplashDesign.h"

namespace sarvinel {

platform::FormDesign SplashFormDesign(int widthTwips, int heightTwips) {
  return {.width = widthTwips,
          .height = heightTwips,
          .border = false,
          .dialogFrame = true,
          .minButton = false,
          .showInTaskbar = false,
          .centred = true,
          .backColor = splashDesign::kWhite,
          .font = splashDesign::kMsSansSerif};
}

bool StepSplashBar(ProgressBar& bar) {
  if (bar.Value() < bar.Max()) {
    bar.SetValue(bar.Value() + 1);
    return false;
  }
  // With Max 3, calls from 0 give 1, 2 and 3, each returning false, then 0 and true.
  bar.SetValue(0);
  return true;
}

}  // namespace sarvinel
