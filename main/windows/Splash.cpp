#include "main/windows/Splash.h"

#include "main/windows/SplashDesign.h"

namespace sarvinel {

platform::FormDesign SplashFormDesign(int widthTwips, int heightTwips) {
  platform::FormDesign form;
  form.width = widthTwips;
  form.height = heightTwips;
  form.border = false;
  form.dialogFrame = true;
  form.minButton = false;
  form.showInTaskbar = false;
  form.centred = true;
  form.backColor = splashDesign::kWhite;
  form.font = splashDesign::kMsSansSerif;
  return form;
}

bool StepSplashBar(ProgressBar& bar) {
  if (bar.Value() < bar.Max()) {
    bar.SetValue(bar.Value() + 1);
    return false;
  }
  bar.SetValue(0);
  return true;
}

}  // namespace sarvinel
