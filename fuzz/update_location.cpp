// Where an update list may install an item, against any Location. A Location that is accepted,
// put after the program folder and resolved as the file system resolves a path, names a file
// inside the folder and never the folder itself; none of the names on the way is a device; and
// it holds no ":", so it names neither a drive nor an alternate data stream.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/Check.h"
#include "platform/Text.h"
#include "update/UpdateLocation.h"

namespace {

using fuzz::Check;

constexpr std::string_view kProgramFolder = "C:\\Programs\\Sarvinel";

std::vector<std::string> NamesOf(std::string_view path) {
  std::vector<std::string> names(1);
  for (const char c : path) {
    if (c == '\\' || c == '/') {
      names.emplace_back();
    } else {
      names.back() += c;
    }
  }
  return names;
}

// The names of the path from its drive on, as the file system resolves them: empty names and
// "." stay where they are, ".." goes up but never above the drive, and trailing dots and blanks
// are dropped. A name of nothing but dots and blanks is taken as going up: whether a layer reads
// "..." or ".. " as "..", no path that only stays inside that way counts as inside.
std::vector<std::string> Resolved(std::string_view path) {
  std::vector<std::string> resolved;
  for (const std::string& name : NamesOf(path)) {
    if (name.empty() || name == ".") continue;
    const size_t kept = name.find_last_not_of(". ");
    if (kept == std::string::npos) {
      if (resolved.size() > 1) resolved.pop_back();
      continue;
    }
    resolved.push_back(name.substr(0, kept + 1));
  }
  return resolved;
}

// Whether the system opens a device for the name, with or without an extension: the part before
// the first dot, blanks after it dropped, is a device's name. "COM" and "LPT" take a digit or a
// superscript one, two or three (the Western code page's 0xB9, 0xB2 and 0xB3).
bool NamesDevice(const std::string& name) {
  std::string base = platform::UpperCaseAnsi(name.substr(0, name.find('.')));
  base.erase(base.find_last_not_of(' ') + 1);
  for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
    if (base == device) return true;
  if (base.size() != 4 || (base.rfind("COM", 0) != 0 && base.rfind("LPT", 0) != 0)) return false;
  return std::string_view("0123456789\xB9\xB2\xB3").find(base[3]) != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view location(reinterpret_cast<const char*>(data), size);
  if (!updater::LocationStaysInside(location)) return 0;

  Check(location.find(':') == std::string_view::npos, "an accepted Location holds no colon");
  const std::vector<std::string> folder = Resolved(kProgramFolder);
  const std::vector<std::string> target =
      Resolved(std::string(kProgramFolder) + std::string(location));
  Check(target.size() > folder.size(), "an accepted Location names something below the folder");
  for (size_t i = 0; i < folder.size(); ++i)
    Check(platform::LowerCaseAnsi(target[i]) == platform::LowerCaseAnsi(folder[i]),
          "an accepted Location stays inside the program folder");
  for (size_t i = folder.size(); i < target.size(); ++i)
    Check(!NamesDevice(target[i]), "an accepted Location names no device");

  // The folders made for it before its file arrives are those that hold the file, no others.
  const std::vector<std::string> folders = updater::LocationFolders(location);
  Check(folders.size() == target.size() - folder.size() - 1,
        "an accepted Location's folders are the ones that hold its file");
  for (size_t i = 0; i < folders.size(); ++i) {
    const std::vector<std::string> made = Resolved(std::string(kProgramFolder) + folders[i]);
    const std::vector<std::string> holder(
        target.begin(), target.begin() + static_cast<std::ptrdiff_t>(made.size()));
    Check(made.size() == folder.size() + i + 1 && made == holder,
          "each folder of an accepted Location holds its file, outermost first");
  }
  return 0;
}
