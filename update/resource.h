#pragma once
// Resource ids of update.exe, shared by the resource script and the code.
#define IDI_UPDATE 1
