#pragma once
// The names of the recording files: which names a title from the stream may give, and how a
// taken name is numbered. Values in, values out.
#include <cstddef>
#include <string>
#include <string_view>

namespace sarvinel {

// The recordings folder's name inside the program folder, and the default single file in it.
inline constexpr char kRecordingsFolderName[] = "Snimci";
inline constexpr char kDefaultRecordingName[] = "Snimak";
inline constexpr char kRecordingExtension[] = ".mp3";

// The longest path the system opens: MAX_PATH less its terminating zero.
inline constexpr size_t kLongestPath = 259;

// The longest file name that file systems store, in bytes of UTF-8: a host under Wine keeps at
// most 255 bytes a name, and a name that fits them fits Windows' 255 UTF-16 units as well.
inline constexpr size_t kLongestNameBytes = 255;

// The name of a title's own file inside a folder whose path is `folderLength` characters long,
// without the extension. A title that is a plain file name keeps it; any other is made one, so
// that no title is lost to its name: "/" and every other character that a file name cannot
// hold become "#", a name whose part before the first dot names a device (CON, NUL, COM1, ...)
// gets "#" after that part, and a trailing dot or space becomes "#". A title too long is
// shortened at a character boundary, so that the folder, the name, a number "{n}" and ".mp3"
// fit in kLongestPath, and the name with its number and ".mp3" in kLongestNameBytes of UTF-8.
// Names are in the system's ANSI code page, one character a byte, as the stream's titles are.
std::string TitleFileName(std::string_view title, size_t folderLength);

// The next name in the numbering of a taken recording path: a path that ends in "{n}.mp3" (the
// extension in any letter case) gets n + 1; any other gets "{2}" before every ".mp3" in it.
std::string NextNumberedPath(std::string_view path);

// Whether `name` names a plain file that stays where it is put: no folder separators, drive or
// stream colons, wildcards or control characters, no device name (CON, NUL, COM1, ...) with or
// without an extension, and no trailing dot or space that the file system would strip.
bool IsPlainFileName(std::string_view name);

// Whether `path` is a plain file directly inside `folder` (which ends in a backslash).
bool IsPlainFileIn(std::string_view path, std::string_view folder);

}  // namespace sarvinel
