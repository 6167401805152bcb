#pragma once
// The version numbers that a program file carries in its version resource.
#include <optional>
#include <string>

namespace platform {

struct VersionNumbers {
  int major = 0;
  int minor = 0;
  int revision = 0;
};

// The file version of a program file: the first three of its four numbers; nothing when the
// file carries no version resource.
std::optional<VersionNumbers> FileVersion(const std::string& path);

// The file version of the running program's executable.
std::optional<VersionNumbers> ProgramVersion();

}  // namespace platform
