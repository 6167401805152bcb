#pragma once
// Design data of the update program's windows are in twips: 15 make a pixel at 96 dots per inch.
#include "platform/Numbers.h"

namespace updater {

constexpr int kTwipsPerPixel = 15;

inline int Px(int twips) {
  return static_cast<int>(platform::RoundHalfEven(static_cast<double>(twips) / kTwipsPerPixel));
}

}  // namespace updater
