/*
 * The Windows entry point hands control to updater::Main and returns its result.
 */
#include <windows.h>

#include "update/modMain.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return updater::Main(); }
