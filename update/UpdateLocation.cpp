#include "update/UpdateLocation.h"

#include <cctype>
#include <optional>
#include <string>

namespace updater {
namespace {

bool IsDeviceName(std::string_view segment) {
  // The file system reads a device name with any extension as the device itself.
  std::string base(segment.substr(0, segment.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"};
  for (const char* device : kDevices)
    if (base == device) return true;
  // The system takes the superscript one, two and three for digits too: in the Western code
  // page they are 0xB9, 0xB2 and 0xB3, which elsewhere are letters rarely put after COM or LPT.
  return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
         std::string_view("0123456789\xB9\xB2\xB3").find(base[3]) != std::string_view::npos;
}

bool IsPlainName(std::string_view segment) {
  // Trailing dots and blanks are dropped by the file system, which would turn "..." or ".. "
  // into something else than what was checked.
  if (segment.back() == '.' || segment.back() == ' ') return false;
  for (const char c : segment)
    if (static_cast<unsigned char>(c) < 32 ||
        std::string_view("<>:\"|?*").find(c) != std::string_view::npos)
      return false;
  return !IsDeviceName(segment);
}

// The segments of the path of the file that `location` names inside the program folder, its own
// name last, with "." and ".." resolved and doubled separators read as one; nothing when the
// location names no such file.
std::optional<std::vector<std::string_view>> FileSegments(std::string_view location) {
  if (location.empty() || location[0] != '\\') return std::nullopt;
  // A location ending in a separator names a folder, not a file to replace.
  if (location.back() == '\\' || location.back() == '/') return std::nullopt;
  std::vector<std::string_view> segments;
  size_t start = 0;
  while (start <= location.size()) {
    size_t end = location.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = location.size();
    const std::string_view segment = location.substr(start, end - start);
    start = end + 1;
    if (segment.empty() || segment == ".") continue;
    if (segment == "..") {
      if (segments.empty()) return std::nullopt;
      segments.pop_back();
      continue;
    }
    if (!IsPlainName(segment)) return std::nullopt;
    segments.push_back(segment);
  }
  // The folder itself is no file inside it.
  if (segments.empty()) return std::nullopt;
  return segments;
}

}  // namespace

bool LocationStaysInside(std::string_view location) { return FileSegments(location).has_value(); }

std::vector<std::string> LocationFolders(std::string_view location) {
  std::vector<std::string> folders;
  const auto segments = FileSegments(location);
  if (!segments) return folders;
  std::string folder;
  for (size_t i = 0; i + 1 < segments->size(); ++i) {
    folder += "\\";
    folder += (*segments)[i];
    folders.push_back(folder);
  }
  return folders;
}

}  // namespace updater
