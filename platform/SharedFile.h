#pragma once
// Files that one part of the program writes while another part (or another program) reads
// them, such as a recording that is played while it grows.
#include <windows.h>

#include <string>

#include "platform/Handles.h"

namespace platform {

// Creates `path` (or empties it when it exists) for writing, while others may open it for
// reading. An empty handle when the system refuses; GetLastError tells why.
OwnedHandle OpenFileForSharedWriting(const std::string& path);

// Opens `path` for reading while a writer keeps appending to it; the file can still be
// deleted or renamed by others while this handle is open.
OwnedHandle OpenFileForSharedReading(const std::string& path);

}  // namespace platform
