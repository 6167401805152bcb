#pragma once
// The program's own hand pointer: one 32 x 32 pointing hand shared by every clickable label and
// image of its windows, drawn at start instead of being shipped as a file.
#include <windows.h>

namespace sarvinel {

// Width and height of the pointer, and the tip of the finger, where it points.
inline constexpr int kHandPointerSize = 32;
inline constexpr POINT kHandPointerTip{8, 0};

// The pointer, made on first use and kept for the life of the program.
HCURSOR HandPointer();

// Makes the hand the pointer that the program's hand-pointer controls show.
void UseHandPointer();

}  // namespace sarvinel
