#pragma once

namespace updater {

// The update program: shows the wizard and runs until one of its ways of ending the program.
int Main();

}  // namespace updater
