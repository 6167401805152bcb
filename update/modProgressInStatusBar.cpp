#include "update/modProgressInStatusBar.h"

#include "platform/Numbers.h"

namespace updater {

// Places a progress bar centred on a status-bar panel.
platform::Place CentredOnPanel(const RECT& panel, int width, int height) {
  const double left = platform::PixelsToTwips(panel.left);
  const double top = platform::PixelsToTwips(panel.top);
  const double x = left + (platform::PixelsToTwips(panel.right) - left) / 2;
  const double y = top + (platform::PixelsToTwips(panel.bottom) - top) / 2;
  // At 15 twips a pixel, a panel from pixel 10 to 110 has its centre at 150 + 1500 / 2 = 900, so a
  // 600-twip bar gets left 600.
  return {static_cast<int>(platform::RoundHalfEven(x - width / 2.0)),
          static_cast<int>(platform::RoundHalfEven(y - height / 2.0)), width, height};
}

}  // namespace updater
