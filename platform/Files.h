#pragma once
// Every file and folder that the programs open, look for, delete, copy or move goes through
// here. Paths are the programs' texts in the system's ANSI code page; they reach the system's
// wide calls, and a path too long for the plain form reaches them in its extended form
// ("\\?\" and the full path), so that a long path works the same for every kind of access.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Handles.h"

namespace platform {

// Opens an existing file for reading while others may read and write it (an editor may hold
// it). Empty when the system refuses; GetLastError tells why.
[[nodiscard]] OwnedHandle OpenFileForReading(const std::string& path);

// Creates `path` (or empties it when it exists) for writing that nobody else shares.
[[nodiscard]] OwnedHandle OpenFileForWriting(const std::string& path);

// Creates `path` (or empties it when it exists) for writing, while others may open it for
// reading: a recording that is played while it grows.
[[nodiscard]] OwnedHandle OpenFileForSharedWriting(const std::string& path);

// Opens an existing file for writing that nobody else may open, while anyone may still delete
// it: a temporary file that one thread fills and another may give up at any moment.
[[nodiscard]] OwnedHandle OpenTemporaryFileForWriting(const std::string& path);

// Opens `path` for reading while a writer keeps appending to it; the file can still be
// deleted or renamed by others while this handle is open.
[[nodiscard]] OwnedHandle OpenFileForSharedReading(const std::string& path);

// Opens an existing file for reading while others may read it too but neither write, rename
// nor delete it: what was read stays what is there as long as the handle lives.
[[nodiscard]] OwnedHandle OpenFileHeldForReading(const std::string& path);

// The whole content of a file; nothing when it cannot be read or holds more than `mostBytes`.
std::optional<std::string> ReadWholeFile(const std::string& path, uint64_t mostBytes);

// Whether a file or folder of that name exists.
bool PathExists(const std::string& path);

// The following return false when the system refuses (GetLastError tells why).
bool RemoveFile(const std::string& path);
// Removes a file that an earlier run left at `path`, read-only or not; true when nothing is
// there any more (nothing was there either). False when it stays: held open, a folder, refused.
bool RemoveLeftoverFile(const std::string& path);
// A file at `to` is replaced only when `replace` is set.
bool CopyFileTo(const std::string& from, const std::string& to, bool replace);
// Moves across volumes too; a file at `to` is replaced only when `replace` is set.
bool MoveFileTo(const std::string& from, const std::string& to, bool replace);
// Makes one folder; false also when it exists already.
bool CreateFolder(const std::string& path);
// Removes a folder that is empty; false when it holds anything, is missing or is refused.
bool RemoveEmptyFolder(const std::string& path);

// Makes a new empty file in the user's folder for temporary files, its name beginning with
// `prefix` (up to three characters), and returns its path; empty when none can be made.
[[nodiscard]] std::string CreateTemporaryFile(const char* prefix);

}  // namespace platform
