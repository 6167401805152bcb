#pragma once
#include <cstdint>

namespace updater {

// The update program: shows the wizard and runs until one of its ways of ending the program.
int Main();

// Waits `Seconds` seconds in rounds of 100 ms, handling the window messages that came after
// each. Nothing in the program calls it. Throws std::overflow_error when the number of rounds
// leaves 16 bits (more than 3,276 seconds either way).
void WaitSeconds(int16_t Seconds);

// Ends the process with the id when its image file lies in the program folder, and waits a
// little for it to be gone. Returns whether the process was one of the program folder's
// (whether or not it could be ended); a process that cannot be examined is not, and neither is
// the update program's own, which is never ended.
bool KillProcessById(int32_t processId);

}  // namespace updater
