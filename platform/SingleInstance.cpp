#include "platform/SingleInstance.h"

#include "platform/ProgramFolder.h"

namespace platform {

InstanceMutex::InstanceMutex(const std::string& name) {
  // One name per user session: instances of other users do not count.
  const std::string fullName = "Local\\" + name + ".instance";
  mutex_ = OwnedHandle(CreateMutexA(nullptr, FALSE, fullName.c_str()));
  other_ = mutex_ && GetLastError() == ERROR_ALREADY_EXISTS;
}

bool AnotherInstanceRunning() {
  // Made on the first question and never closed: the mark stays until the process ends.
  static const InstanceMutex* const mark = new InstanceMutex(ProgramName());
  return mark->OtherInstanceRunning();
}

}  // namespace platform
