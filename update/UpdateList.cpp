#include "update/UpdateList.h"

#include <windows.h>

#include <cctype>
#include <cstdint>
#include <vector>

#include "platform/Files.h"
#include "platform/MessagePump.h"
#include "update/Settings.h"
#include "update/frmMain1.h"
#include "update/modINI.h"

namespace updater {
namespace {

// The most items with every value at its longest fit more than twice over; a larger file is no
// list, and is not read into memory.
constexpr uint64_t kLargestList = 128ull << 20;
// Rows added between two looks at the window's messages.
constexpr size_t kRowsBetweenPumps = 1000;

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

std::vector<UpdateItem> OfferedItems(const platform::PrivateProfile& list, int count) {
  std::vector<UpdateItem> items;
  for (int i = 1; i <= count; ++i) {
    const std::string key = ItemKey(i);
    UpdateItem item;
    item.Name = ReadINI(list, "UpdateNAME", key);
    item.Description = ReadINI(list, "UpdateDESCRIPTION", key);
    item.Location = ReadINI(list, "UpdateLOCATION", key);
    item.Address = ReadINI(list, "UpdateADDRESS", key);
    item.ProcessName = ReadINI(list, "ProcessName", key);
    item.Signature = ReadINI(list, "UpdateSIGNATURE", key);
    // Whatever the list says, nothing outside the program folder is ever offered.
    if (LocationStaysInside(item.Location)) items.push_back(std::move(item));
  }
  return items;
}

void frmMain1::ReadUpdateList() {
  const std::string listFile = TempListFile();
  const std::string stored = SettingsFile();
  // Read once: every value below comes from memory, however long the list.
  const platform::PrivateProfile list(
      platform::ReadWholeFile(listFile, kLargestList).value_or(std::string()));
  const std::string Count = ReadINI(list, kListSection, "Count");
  const std::string StoredStamp = ReadINI(kStampSection, kDateKey, stored);
  const std::string ListStamp = ReadINI(list, kStampSection, kDateKey);

  // An empty count means no list arrived; a count that is no number, or one that no list can
  // hold, is no list either.
  const std::optional<long long> items = WholeNumber(Count);
  if (!items || *items < 0 || *items > kMostItems) {
    ShowFinishPage(FinishOutcome::FinishServerNotFound);
    return;
  }
  if (ListStamp == StoredStamp || Count == "0") {
    ShowFinishPage(FinishOutcome::FinishNoUpdates);
    return;
  }

  offered_ = OfferedItems(list, static_cast<int>(*items));
  AddOfferedRows();
  lblUpdateMessage.SetCaption(ReadINI(list, "UpdateMessage", "Message"));
  WriteINI(kStampSection, kDateKey, ReadINI(list, kStampSection, kDateKey), stored);
  WriteINI(kExpirySection, kDateKey, ReadINI(list, kExpirySection, kDateKey), stored);
  platform::RemoveFile(listFile);
  EnterChoosing();
}

void frmMain1::AddOfferedRows() {
  // Drawn once at the end; the window answers between every few rows.
  lvData.SetRedraw(false);
  for (size_t i = 0; i < offered_.size(); ++i) {
    if (i > 0 && i % kRowsBetweenPumps == 0) platform::PumpPendingMessages();
    const UpdateItem& item = offered_[i];
    lvData.AddRow(item.Name, {item.Description, item.Location, item.ProcessName}, item.Address);
  }
  lvData.SetRedraw(true);
}

}  // namespace updater
