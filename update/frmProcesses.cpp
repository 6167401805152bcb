#include "update/frmProcesses.h"

#include "platform/Design.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "update/modMain.h"

namespace updater {
namespace {

// ---- the design: never shown, so places and sizes are for the record ----------------------

constexpr char kCaption[] = "Processes";
constexpr int kWidth = 4620;  // twips
constexpr int kHeight = 1035;

const platform::ControlDesign lblInfoDesign{
    .place = {120, 120, 4260, 495},
    .caption =
        "This is a temporary window that terminates processes which keep files from "
        "being updated.",
    .alignment = platform::Alignment::Center};
// Far below the client area.
const platform::ControlDesign lvProcessesDesign{.place = {120, 9000, 5220, 2940}, .visible = false};
// The list's own default width of a column.
constexpr int kDefaultColumnWidth = 1440;
// The last column takes what the first three leave, less a margin.
constexpr int kUserColumnWidth = 5220 - 3 * kDefaultColumnWidth - 300;
constexpr char kProcessIdKey[] = "ProcessID";
constexpr char kProcessNameKey[] = "ProcessName";
const platform::ColumnDesign kColumns[] = {{"Session ID", kDefaultColumnWidth, "SessionID"},
                                           {"Process ID", kDefaultColumnWidth, kProcessIdKey},
                                           {"Process Name", kDefaultColumnWidth, kProcessNameKey},
                                           {"User ID", kUserColumnWidth, "UserID"}};

constexpr char kIdleProcessName[] = "System Idle Process";
constexpr char kEnumerationFailed[] =
    "Error occurred calling WTSEnumerateProcesses.  Check the Platform SDK error codes in the "
    "MSDN Documentation for more information.";

// The account buffers' size, in characters.
constexpr DWORD kNameChars = 255;

BOOL EnumerateAllSessions(PWTS_PROCESS_INFOW* records, DWORD* count) {
  // The ANSI form of the call lists nothing on some systems; the wide one lists every process.
  return WTSEnumerateProcessesW(WTS_CURRENT_SERVER_HANDLE, 0, 1, records, count);
}

constexpr ProcessEnumeration kSystemEnumeration{&EnumerateAllSessions, &WTSFreeMemory};

ProcessEnumeration& Enumeration() {
  static ProcessEnumeration enumeration = kSystemEnumeration;
  return enumeration;
}

platform::FormDesign ProcessesDesign() {
  return {.caption = kCaption,
          .width = kWidth,
          .height = kHeight,
          .minButton = false,
          .showInTaskbar = false};
}

}  // namespace

void frmProcesses::SetEnumerationForTesting(ProcessEnumeration enumeration) {
  Enumeration() = enumeration.enumerate ? enumeration : kSystemEnumeration;
}

frmProcesses::frmProcesses(std::string processName, std::string& killedProcessFlag)
    : platform::Form(ProcessesDesign()),
      processName_(std::move(processName)),
      killedProcessFlag_(killedProcessFlag) {
  lvProcesses.ColumnClick = [this](int column) { lvProcesses_ColumnClick(column); };
}

frmProcesses::~frmProcesses() { Destroy(); }

void frmProcesses::CreateControls() {
  Make(lblInfo, *this, lblInfoDesign);
  Make(lvProcesses, *this, lvProcessesDesign, kColumns);
}

void frmProcesses::Form_Load() {
  FillProcessList();
  const int nameColumn = lvProcesses.ColumnIndex(kProcessNameKey);
  const int idColumn = lvProcesses.ColumnIndex(kProcessIdKey);
  for (int row = 0; row < lvProcesses.RowCount(); ++row) {
    // Exactly the name: letter case counts, nothing is trimmed.
    if (lvProcesses.SubItem(row, nameColumn) != processName_) continue;
    lvProcesses.SetSelectedRow(row);
    const auto id = static_cast<int32_t>(std::stoul(lvProcesses.SubItem(row, idColumn)));
    // Only a program of the program folder is ended, and only then is the flag raised: a list
    // that names any other program stops nothing.
    if (KillProcessById(id)) {
      killedProcessFlag_ = kKilledProcessFlag;
      foundProcess_ = true;
    }
  }
  Unload();
}

void frmProcesses::RefreshProcesses() { FillProcessList(); }

void frmProcesses::FillProcessList() {
  lvProcesses.RemoveAllRows();
  PWTS_PROCESS_INFOW records = nullptr;
  DWORD count = 0;
  const ProcessEnumeration enumeration = Enumeration();
  const BOOL listed = enumeration.enumerate(&records, &count);
  const DWORD error = GetLastError();
  if (!listed) {
    platform::ShowMessageBox(hwnd(), kEnumerationFailed, "Error " + std::to_string(error),
                             MB_OK | MB_ICONERROR);
    return;
  }
  lvProcesses.SetRedraw(false);
  for (DWORD i = 0; i < count; ++i) {
    const WTS_PROCESS_INFOW& record = records[i];
    const std::string name =
        record.ProcessId == 0 ? kIdleProcessName : StringFromPointer(record.pProcessName);
    lvProcesses.AddRow(std::to_string(record.SessionId),
                       {std::to_string(record.ProcessId), name, GetUserName(record.pUserSid)}, "");
  }
  lvProcesses.SetRedraw(true);
  enumeration.free(records);
}

std::string frmProcesses::StringFromPointer(const wchar_t* text) {
  return text ? platform::ToAnsi(text) : std::string();
}

std::string frmProcesses::GetUserName(PSID sID) {
  std::string name(kNameChars, '\0');
  std::string domain(kNameChars, '\0');
  DWORD nameChars = kNameChars;
  DWORD domainChars = kNameChars;
  SID_NAME_USE use{};
  if (!sID || !LookupAccountSidA(nullptr, sID, name.data(), &nameChars, domain.data(), &domainChars,
                                 &use)) {
    // An unresolved account leaves both buffers empty.
    name.assign(kNameChars, '\0');
    domain.assign(kNameChars, '\0');
  }
  name.resize(name.find('\0'));
  domain.resize(domain.find('\0'));
  return domain + "\\" + name;
}

void frmProcesses::lvProcesses_ColumnClick(int column) { lvProcesses.SortByColumn(column); }

}  // namespace updater
