#pragma once
// The hidden window that ends the running programs of the program folder that would keep a
// file from being replaced. Its load does the whole job: it lists every process in every
// session, ends each one whose image name is exactly the one handed over and whose image file
// lies in the program folder, raises the flag for the wizard when it found such a process, and
// unloads itself again.
#include <windows.h>
// After windows.h, which it needs.
#include <wtsapi32.h>

#include <string>

#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/ListView.h"

namespace updater {

// What the process list is made from: the system's records of every process, version 1, and
// how that block is given back.
struct ProcessEnumeration {
  BOOL (*enumerate)(PWTS_PROCESS_INFOW* records, DWORD* count);
  void (*free)(PVOID records);
};

// The text the flag holds once a process with the image name was found and asked to end.
inline constexpr char kKilledProcessFlag[] = "killprocess=true";

class frmProcesses : public platform::Form {
 public:
  // `processName`: the image name to end (the wizard's Tag). `killedProcessFlag`: where the
  // flag goes (the Tag of the wizard's list); it is set, never cleared.
  frmProcesses(std::string processName, std::string& killedProcessFlag);
  ~frmProcesses() override;

  platform::ListView lvProcesses;
  platform::Label lblInfo;

  // Lists the processes anew.
  void RefreshProcesses();
  // Whether the load found a process of the name in the program folder and asked it to end,
  // raising the flag: the flag alone cannot tell, as it stays raised from earlier items.
  bool FoundProcess() const { return foundProcess_; }
  // The account of a SID as domain, "\" and name; "\" alone when it cannot be resolved.
  static std::string GetUserName(PSID sID);
  // Sorts the rows by the texts of the clicked column.
  void lvProcesses_ColumnClick(int column);

  // Tests make the list from records of their own or let the enumeration fail; an empty
  // enumeration brings the system's back.
  static void SetEnumerationForTesting(ProcessEnumeration enumeration);

 protected:
  void CreateControls() override;
  void Form_Load() override;

 private:
  void FillProcessList();
  // The image name of a record as ANSI text; empty for none.
  static std::string StringFromPointer(const wchar_t* text);

  std::string processName_;
  std::string& killedProcessFlag_;
  bool foundProcess_ = false;
};

}  // namespace updater
