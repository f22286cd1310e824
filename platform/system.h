// System services: small stand-ins for the operating-system calls the game
// relies on (single instance, application-data folder, window icon, window
// frame, minimising, version record).
#pragma once

#include "platform/text.h"

// What creating the single-instance lock found.
enum class NamedMutex {
    Taken,         // this copy holds it now
    HeldElsewhere, // another copy holds it
    HeldHere,      // this process holds a lock on that file already
    Untrusted,     // the lock file is a link, or not a regular file of the user's
                   // own (another user may have made it first), or its file
                   // system takes no lock on it: it proves nothing
};
// Creates the named single-instance lock in the system's place for it.
NamedMutex createNamedMutex(const Text& name);
// Takes a single-instance lock on the file at `path` too, in a folder of the
// user's own (the folder the lock guards).
NamedMutex createNamedMutexAt(const Text& path);
// Whether another copy holds the single-instance lock on the file at
// `path`, asked without making or changing any file.
bool namedMutexHeldElsewhereAt(const Text& path);
// The user's application-data folder with a trailing "/", or "" when none.
Text applicationDataFolder();
// Sets the window's big icon from an .ico file; false keeps the default.
bool setWindowIconFromFile(const Text& path);
// Adds the minimise box to the window frame (window mode only).
void addWindowMinimizeBox();
void minimizeAppWindow();
// An id of the game window (0 before a display is open).
int activeWindowHandle();
int desktopRefreshRate();

struct OsVersionRecord {
    int platformId = 0;
    int majorVersion = 0;
    int minorVersion = 0;
    int buildNumber = 0;
    Text servicePack;
};
OsVersionRecord getOsVersionRecord();
