/*
 * Starts the list editor as a separate process and waits for it to end while the thread's window
 * messages keep being handled. StartListEditor reports a failed start in a message box and returns
 * the process wrapped in an EditorProcess. WaitForEditorToEnd blocks on that process handle and on
 * the message queue together.
 */
#include "main/windows/ListEditor.h"

#include "platform/MessageBox.h"
#include "platform/MessagePump.h"

namespace sarvinel {
namespace {

bool QuitRequested() {
  MSG msg;
  // PM_NOREMOVE leaves the quit message in the queue, so the program's own message loop still sees
  // it and ends.
  return PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
}

}  // namespace

std::string EditorFailureMessage(const std::string& listPath) {
  return "Lista se ne moze otvoriti za uredjivanje:\r\n" + listPath;
}

std::optional<EditorProcess> StartListEditor(HWND owner, const std::string& listPath,
                                             const char* editorProgram) {
  // Quoted, so that a program folder with spaces stays one argument.
  std::string commandLine = std::string(editorProgram) + " \"" + listPath + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION started{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &started)) {
    platform::ShowMessageBox(owner, EditorFailureMessage(listPath), "Greska",
                             MB_OK | MB_ICONEXCLAMATION);
    return std::nullopt;
  }
  // Only the process handle is kept; the thread handle goes into an owned handle at once rather
  // than staying with the caller.
  const platform::OwnedHandle thread(started.hThread);
  return EditorProcess(started.hProcess, started.dwProcessId);
}

bool WaitForEditorToEnd(const EditorProcess& editor, HWND owner) {
  HANDLE process = editor.handle();
  for (;;) {
    const DWORD woke =
        MsgWaitForMultipleObjectsEx(1, &process, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woke == WAIT_OBJECT_0) return true;
    if (woke == WAIT_FAILED) return false;
    // Any return other than the process ending or a failure means messages are waiting; they are
    // handled before the next wait.
    platform::PumpPendingMessages();
    if (!IsWindow(owner) || QuitRequested()) return false;
  }
}

}  // namespace sarvinel
