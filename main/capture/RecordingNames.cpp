#include "main/capture/RecordingNames.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/Text.h"

namespace sarvinel {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Decimal digits plus one, without leading zeros; any length, so no number is too large.
std::string IncrementDecimal(std::string_view digits) {
  std::string number(digits.substr(std::min(digits.find_first_not_of('0'), digits.size())));
  if (number.empty()) return "1";
  for (size_t i = number.size(); i-- > 0;) {
    if (number[i] != '9') {
      ++number[i];
      return number;
    }
    number[i] = '0';
  }
  return "1" + number;
}

// What stands in for a character that a file name cannot hold.
constexpr char kStandIn = '#';

bool CannotBeInFileName(char c) {
  return static_cast<unsigned char>(c) < 32 ||
         std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos;
}

// The room that numbering a taken name may need: the first number before every ".mp3", and the
// last one up to ten digits.
constexpr char kFirstNumber[] = "{2}";
constexpr size_t kNumberRoom = sizeof "{4294967295}" - 1;

bool IsDeviceName(std::string_view base) {
  // Windows takes these as devices in any folder, with any extension, and ignores spaces after
  // them; "\xB9\xB2\xB3" are the superscript digits one to three that it counts as well.
  static constexpr std::array<std::string_view, 6> kPlain = {"con", "prn",    "aux",
                                                             "nul", "conin$", "conout$"};
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  for (std::string_view device : kPlain) {
    if (EqualsIgnoringCase(base, device)) return true;
  }
  if (base.size() == 4 && (EqualsIgnoringCase(base.substr(0, 3), "com") ||
                           EqualsIgnoringCase(base.substr(0, 3), "lpt"))) {
    const char n = base[3];
    return (n >= '0' && n <= '9') || n == '\xB9' || n == '\xB2' || n == '\xB3';
  }
  return false;
}

// How many bytes a character of the system's ANSI code page takes in UTF-8.
size_t Utf8Length(char c) {
  const std::wstring wide = platform::ToWide(std::string_view(&c, 1));
  // A byte of a single-byte code page is one character of the Basic Multilingual Plane; one
  // that the system cannot convert counts as the most such a character takes.
  const unsigned unit = wide.size() == 1 ? static_cast<unsigned>(wide[0]) : 0xFFFF;
  return unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
}

// The longest start of `name` that fits when its file is numbered: after a folder of
// `folderLength` characters, with "{2}" before every ".mp3" in it and the largest number and
// ".mp3" after it, within the longest path in characters and the longest name in bytes.
size_t FittingLength(std::string_view name, size_t folderLength) {
  const std::string_view extension = kRecordingExtension;
  const size_t reserved = kNumberRoom + extension.size();
  size_t bytes = 0;
  size_t numbers = 0;
  for (size_t length = 0; length < name.size(); ++length) {
    bytes += Utf8Length(name[length]);
    const size_t end = length + 1;
    if (end >= extension.size() &&
        EqualsIgnoringCase(name.substr(end - extension.size(), extension.size()), extension)) {
      numbers += sizeof kFirstNumber - 1;
    }
    if (folderLength + end + reserved + numbers > kLongestPath ||
        bytes + reserved + numbers > kLongestNameBytes) {
      return length;
    }
  }
  return name.size();
}

}  // namespace

std::string TitleFileName(std::string_view title, size_t folderLength) {
  std::string name;
  name.reserve(title.size());
  for (char c : title) name += CannotBeInFileName(c) ? kStandIn : c;

  // Every title keeps at least its first character, however little room there is.
  name.resize(std::max(FittingLength(name, folderLength), std::min<size_t>(name.size(), 1)));
  const std::string_view base = std::string_view(name).substr(0, name.find('.'));
  if (IsDeviceName(base)) {
    const size_t after = base.size();
    name.insert(after, 1, kStandIn);
    name.resize(std::max(FittingLength(name, folderLength), after + 1));
  }
  if (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.back() = kStandIn;
  return name;
}

std::string NextNumberedPath(std::string_view path) {
  constexpr std::string_view kExtension = kRecordingExtension;
  if (path.size() > kExtension.size() &&
      EqualsIgnoringCase(path.substr(path.size() - kExtension.size()), kExtension)) {
    const std::string_view stem = path.substr(0, path.size() - kExtension.size());
    const size_t open = stem.rfind('{');
    if (stem.size() >= 3 && stem.back() == '}' && open != std::string_view::npos &&
        open + 2 < stem.size()) {
      const std::string_view digits = stem.substr(open + 1, stem.size() - open - 2);
      if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::string(stem.substr(0, open + 1)) + IncrementDecimal(digits) + "}" +
               std::string(path.substr(stem.size()));
      }
    }
  }
  std::string numbered;
  size_t from = 0;
  while (from < path.size()) {
    const size_t remaining = path.size() - from;
    if (remaining >= kExtension.size() &&
        EqualsIgnoringCase(path.substr(from, kExtension.size()), kExtension)) {
      numbered += "{2}";
      numbered += kExtension;
      from += kExtension.size();
    } else {
      numbered += path[from++];
    }
  }
  return numbered;
}

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name.back() == '.' || name.back() == ' ') return false;
  if (std::any_of(name.begin(), name.end(), CannotBeInFileName)) return false;
  return !IsDeviceName(name.substr(0, name.find('.')));
}

bool IsPlainFileIn(std::string_view path, std::string_view folder) {
  return path.size() > folder.size() && path.substr(0, folder.size()) == folder &&
         IsPlainFileName(path.substr(folder.size()));
}

}  // namespace sarvinel
