#pragma once
// Where an item of the update list may be installed: its Location names a file inside the
// program folder, whatever the list says.
#include <string_view>

namespace updater {

// True when the program folder followed by `location` names a file inside the program folder:
// the location begins with a backslash, "." and ".." segments resolved and doubled separators
// ("\" or "/") read as one never leave the folder, and no segment is a device name, an
// alternate data stream or a name the file system would silently change.
bool LocationStaysInside(std::string_view location);

}  // namespace updater
