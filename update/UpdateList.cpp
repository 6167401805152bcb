#include "update/UpdateList.h"

#include <windows.h>

#include <cctype>
#include <vector>

#include "platform/Files.h"
#include "update/Settings.h"
#include "update/frmMain1.h"
#include "update/modINI.h"

namespace updater {
namespace {

// The rows of the list view are counted in 16 bits.
constexpr long long kMostRows = 32767;

bool IsDeviceName(std::string_view segment) {
  // The file system reads a device name with any extension as the device itself.
  std::string base(segment.substr(0, segment.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"};
  for (const char* device : kDevices)
    if (base == device) return true;
  return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
         base[3] >= '0' && base[3] <= '9';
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

}  // namespace

std::string ItemKey(int i) { return "C:" + std::to_string(i); }

std::optional<long long> WholeNumber(std::string_view text) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
  if (i == text.size()) return std::nullopt;
  long long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    if (value < 1000000000000LL) value = value * 10 + (text[i] - '0');  // large is large enough
  }
  return negative ? -value : value;
}

bool LocationStaysInside(std::string_view location) {
  if (location.empty() || location[0] != '\\') return false;
  // A location ending in a separator names a folder, not a file to replace.
  if (location.back() == '\\' || location.back() == '/') return false;
  int depth = 0;
  size_t start = 0;
  while (start <= location.size()) {
    size_t end = location.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = location.size();
    const std::string_view segment = location.substr(start, end - start);
    start = end + 1;
    if (segment.empty() || segment == ".") continue;
    if (segment == "..") {
      if (--depth < 0) return false;
      continue;
    }
    if (!IsPlainName(segment)) return false;
    ++depth;
  }
  return depth > 0;  // the folder itself is no file inside it
}

void frmMain1::ReadUpdateList() {
  const std::string list = TempListFile();
  const std::string stored = SettingsFile();
  const std::string Count = ReadINI(kListSection, "Count", list);
  const std::string StoredStamp = ReadINI(kStampSection, kDateKey, stored);
  const std::string ListStamp = ReadINI(kStampSection, kDateKey, list);

  const std::optional<long long> items = WholeNumber(Count);
  // An empty count means no list arrived; any other text that is no number is no list either.
  if (!items) {
    ShowFinishPage(FinishOutcome::FinishServerNotFound);
    return;
  }
  if (ListStamp == StoredStamp || Count == "0") {
    ShowFinishPage(FinishOutcome::FinishNoUpdates);
    return;
  }

  if (*items <= kMostRows) {
    for (int i = 1; i <= *items; ++i) {
      const std::string key = ItemKey(i);
      UpdateItem item;
      item.Name = ReadINI("UpdateNAME", key, list);
      item.Description = ReadINI("UpdateDESCRIPTION", key, list);
      item.Location = ReadINI("UpdateLOCATION", key, list);
      item.Address = ReadINI("UpdateADDRESS", key, list);
      item.ProcessName = ReadINI("ProcessName", key, list);
      // Whatever the list says, nothing outside the program folder is ever offered.
      if (!LocationStaysInside(item.Location)) continue;
      lvData.AddRow(item.Name, {item.Description, item.Location, item.ProcessName}, item.Address);
    }
  }
  lblUpdateMessage.SetCaption(ReadINI("UpdateMessage", "Message", list));
  WriteINI(kStampSection, kDateKey, ReadINI(kStampSection, kDateKey, list), stored);
  WriteINI(kExpirySection, kDateKey, ReadINI(kExpirySection, kDateKey, list), stored);
  platform::RemoveFile(list);
  EnterChoosing();
}

}  // namespace updater
