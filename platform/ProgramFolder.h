#pragma once
#include <string>

namespace platform {

// The folder of the running program's executable, without a trailing backslash.
std::string ProgramFolder();

// Tests run the programs' code inside a test executable; they point it at a folder of their own.
void SetProgramFolderForTesting(const std::string& folder);

// The executable's file name without folder or extension ("Sarvinel").
std::string ProgramName();

}  // namespace platform
