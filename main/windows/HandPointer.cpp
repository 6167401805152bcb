/*
 * Builds the program's hand pointer at run time from a text picture instead of a resource file.
 * Planes converts the picture into the AND and XOR bit masks that a monochrome cursor needs, one
 * bit per pixel and the most significant bit leftmost. HandPointer builds the cursor from these
 * masks on its first call and keeps it in a function-local static, so each later call returns the
 * same handle. UseHandPointer hands that handle to the platform layer.
 */
#include "main/windows/HandPointer.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/Control.h"
#include "platform/Handles.h"

namespace sarvinel {
namespace {

// The picture, row by row: 'X' black, 'o' white, '.' the screen shows through.
constexpr std::array<std::string_view, 23> kHand = {
    "........XX......................",  //
    ".......XooX.....................",  //
    ".......XooX.....................",  //
    ".......XooX.....................",  //
    ".......XooX.....................",  //
    ".......XooXXX...................",  //
    ".......XooXooXXX................",  //
    ".......XooXooXooXX..............",  //
    ".......XooXooXooXoX.............",  //
    "...XX..XooXooXooXooX............",  //
    "...XoX.XoooooooooooX............",  //
    "...XooXXoooooooooooX............",  //
    "....XooXoooooooooooX............",  //
    ".....XoXoooooooooooX............",  //
    ".....XooooooooooooooX...........",  //
    "......XoooooooooooooX...........",  //
    "......XooooooooooooX............",  //
    ".......XoooooooooooX............",  //
    ".......XooooooooooX.............",  //
    "........XoooooooooX.............",  //
    "........XoooooooooX.............",  //
    "........XXXXXXXXXXX.............",  //
    "................................",  //
};

// Every row must be exactly 32 characters, or the column index in Planes would read past a row or
// leave pixels unset.
static_assert(std::all_of(kHand.begin(), kHand.end(),
                          [](std::string_view row) { return row.size() == kHandPointerSize; }));

using Plane = std::array<BYTE, kHandPointerSize * kHandPointerSize / 8>;

// The two planes of a monochrome pointer: where the AND plane is 1 the screen shows through,
// and the XOR plane then turns the pixels white (1) or leaves them black (0).
void Planes(Plane& andPlane, Plane& xorPlane) {
  // Every pixel starts as screen-shows-through; only rows present in the picture are touched, so
  // the nine rows below its 23 stay transparent.
  andPlane.fill(0xFF);
  xorPlane.fill(0);
  constexpr int kBytesPerRow = kHandPointerSize / 8;
  for (size_t y = 0; y < kHand.size(); ++y) {
    for (int x = 0; x < kHandPointerSize; ++x) {
      const char pixel = kHand[y][x];
      if (pixel == '.') continue;
      // Each 32-pixel row takes 4 bytes; for example, y = 2 and x = 10 gives byte 9 and bit 0x80
      // >> 2 = 0x20.
      const size_t byte = y * kBytesPerRow + x / 8;
      const BYTE bit = static_cast<BYTE>(0x80 >> (x % 8));
      // Clearing the AND bit makes the pixel opaque; its XOR bit then chooses white ('o') or
      // leaves it black ('X').
      andPlane[byte] &= static_cast<BYTE>(~bit);
      if (pixel == 'o') xorPlane[byte] |= bit;
    }
  }
}

}  // namespace

HCURSOR HandPointer() {
  // Initialising a function-local static runs only once, even with concurrent first calls, so the
  // cursor is created a single time.
  static const platform::OwnedIcon pointer = [] {
    Plane andPlane, xorPlane;
    Planes(andPlane, xorPlane);
    return platform::OwnedIcon(CreateCursor(GetModuleHandleA(nullptr), kHandPointerTip.x,
                                            kHandPointerTip.y, kHandPointerSize, kHandPointerSize,
                                            andPlane.data(), xorPlane.data()));
  }();
  return pointer.get();
}

void UseHandPointer() { platform::SetHandPointer(HandPointer()); }

}  // namespace sarvinel
