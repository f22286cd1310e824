// Single instance, the application-data folder, the window icon and frame,
// minimising, and the version name of the operating system.
#pragma once

#include "platform/text.h"

#include <cstdint>

// The save folder, ending with a backslash.
extern Text gSaveDir;
// 1 when this start created the save folder.
extern int gFirstRun;
// 1 when the folder under the application-data folder cannot be made.
extern int gAppDataFailed;
// The operating system's version name, stored at start-up and never shown.
extern Text gWinVersionName;
// Handle of the game window, taken when the display is opened.
extern int gHwnd;

// The version record the name is derived from, 156 bytes as the system lays
// it out (fields 4-byte aligned).
#pragma pack(push, 4)
struct TOSVersionInfoEx {
    uint32_t dwOSVersionInfoSize = 0;
    uint32_t dwVerMajor = 0;
    uint32_t dwVerMinor = 0;
    uint32_t dwBuildNumber = 0;
    uint32_t dwPlatformId = 0;
    uint32_t szCSDVersion = 0;
    uint64_t pad0 = 0, pad1 = 0, pad2 = 0, pad3 = 0, pad4 = 0, pad5 = 0, pad6 = 0, pad7 = 0;
    uint64_t pad8 = 0, pad9 = 0, pad10 = 0, pad11 = 0, pad12 = 0, pad13 = 0, pad14 = 0;
    uint32_t pad15 = 0;
    uint16_t wServicePackMajor = 0;
    uint16_t wServicePackMinor = 0;
    uint16_t wSuiteMask = 0;
    uint8_t wProductType = 0;
    uint8_t wReserved = 0;
};
#pragma pack(pop)
static_assert(sizeof(TOSVersionInfoEx) == 156);

// The memory record (unused by the game).
struct TMemoryStatus {
    uint32_t dwLength = 32;
    uint32_t dwMemoryLoad = 0;
    uint32_t dwTotalPhys = 0;
    uint32_t dwAvailPhys = 0;
    uint32_t dwTotalPageFile = 0;
    uint32_t dwAvailPageFile = 0;
    uint32_t dwTotalVirtual = 0;
    uint32_t dwAvailVirtual = 0;
};

// Ends the program silently when another copy holds the named lock (or this
// process holds it already), in the system's place for it or, when the save
// folder under the application-data folder exists already, as
// "<name>.lock" in that folder.
int checkSingleInstance(const Text& name);
// Ends the program silently when another copy holds the lock "<name>.lock"
// in the save folder under the application-data folder by now (made since
// checkSingleInstance looked); makes and changes no file.
void end_if_a_copy_plays_on_the_save_folder();
// Takes the lock "<name>.lock" in the save folder once it is chosen, unless
// checkSingleInstance took it there already, ending the program silently
// when another copy holds it.
void lock_instance_in_save_folder();
// The folder with id (26: the user's application data) followed by "\", or "".
Text getSpecialFolder(int id);
// The name for a version record (a pure function, so it can be tested).
Text windowsVersionNameOf(const TOSVersionInfoEx& info);
Text getWindowsVersionName();
int setWindowIcon(const Text& path, int window);
int addMinimizeBox(int window);
int addMaximizeBox(int window);
int minimizeWindow(int window);
int flipScreen();
Text getEmptyString();

// Chooses gSaveDir and sets gFirstRun (the start-up's save-folder rule).
void choose_save_folder();
