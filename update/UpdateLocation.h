#pragma once
// Where an item of the update list may be installed: its Location names a file inside the
// program folder, whatever the list says.
#include <string>
#include <string_view>
#include <vector>

namespace updater {

// True when the program folder followed by `location` names a file inside the program folder:
// the location begins with a backslash, "." and ".." segments resolved and doubled separators
// ("\" or "/") read as one never leave the folder, and no segment is a device name, an
// alternate data stream or a name the file system would silently change.
bool LocationStaysInside(std::string_view location);

// The folders that hold the file a location names, relative to the program folder in the same
// form as a location ("\Plugins", then "\Plugins\x"), outermost first, with "." and ".."
// resolved; none for a location that does not stay inside.
std::vector<std::string> LocationFolders(std::string_view location);

}  // namespace updater
