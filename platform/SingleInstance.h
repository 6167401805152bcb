#pragma once
// Whether another instance of the same program runs: each instance holds a named mutex for its
// whole life, and an instance that finds the mutex already there is not the first.
#include <windows.h>

#include <string>

#include "platform/Handles.h"

namespace platform {

class InstanceMutex {
 public:
  explicit InstanceMutex(const std::string& name);

  // Another holder of the same name existed when this one was made.
  bool OtherInstanceRunning() const { return other_; }

 private:
  OwnedHandle mutex_;
  bool other_ = false;
};

// Another instance of this program (same executable name) was running when the program first
// asked; later calls give the same answer, and the mutex is held until the process ends.
bool AnotherInstanceRunning();

}  // namespace platform
