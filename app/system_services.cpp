#include "app/system_services.h"

#include "app/trace.h"
#include "platform/display.h"
#include "platform/filesystem.h"
#include "platform/runtime.h"
#include "platform/system.h"

Text gSaveDir;
int gFirstRun = 0;
int gAppDataFailed = 0;
Text gWinVersionName;
int gHwnd = 0;

namespace {
int gFlipSync = 1;
// The lock's name while its usual place could not be trusted; the lock is
// then taken in the save folder once that is chosen.
Text gLockForSaveFolder;
} // namespace

int checkSingleInstance(const Text& name) {
    const NamedMutex found = createNamedMutex(name);
    if (found == NamedMutex::HeldElsewhere) endProgram();
    gLockForSaveFolder = found == NamedMutex::Untrusted ? name : Text();
    return 0;
}

void lock_instance_in_save_folder() {
    if (gLockForSaveFolder.empty()) return;
    if (createNamedMutexAt(gSaveDir + gLockForSaveFolder + u".lock") == NamedMutex::HeldElsewhere)
        endProgram();
}

Text getSpecialFolder(int id) {
    if (id != 26) return u"";
    Text folder = applicationDataFolder();
    if (folder.empty()) return u"";
    // The platform answers with a trailing "/"; the game's paths use "\".
    if (folder.back() == u'/') folder.pop_back();
    return folder + u"\\";
}

Text windowsVersionNameOf(const TOSVersionInfoEx& info) {
    switch (info.dwPlatformId) {
    case 0:
        return u"Win32s";
    case 2:
        if (info.dwVerMajor == 4) return u"Windows NT";
        if (info.dwVerMajor == 5) {
            if (info.dwVerMinor == 0) return u"Windows 2000";
            if (info.dwVerMinor == 1) return u"Windows XP";
            return u"Windows NT";
        }
        if (info.dwVerMajor == 6) return u"Windows Vista";
        return u"Windows NT";
    case 1:
        if (info.dwVerMinor == 0) return u"Windows 95";
        if (info.dwVerMinor == 10) return u"Windows 98";
        if (info.dwVerMinor == 90) return u"Windows ME";
        return u"";
    default:
        return u"";
    }
}

Text getWindowsVersionName() {
    TOSVersionInfoEx info;
    info.dwOSVersionInfoSize = 156;
    OsVersionRecord rec = getOsVersionRecord();
    info.dwPlatformId = static_cast<uint32_t>(rec.platformId);
    info.dwVerMajor = static_cast<uint32_t>(rec.majorVersion);
    info.dwVerMinor = static_cast<uint32_t>(rec.minorVersion);
    info.dwBuildNumber = static_cast<uint32_t>(rec.buildNumber);
    return windowsVersionNameOf(info);
}

int setWindowIcon(const Text& path, int window) {
    setWindowIconFromFile(path);
    return 0;
}

int addMinimizeBox(int window) {
    addWindowMinimizeBox();
    return 0;
}

int addMaximizeBox(int window) {
    return 0;
}

int minimizeWindow(int window) {
    minimizeAppWindow();
    return 0;
}

int flipScreen() {
    presentFrame(gFlipSync);
    return 0;
}

Text getEmptyString() {
    return u"";
}

namespace {
// A folder counts as new only when it was missing before and exists after
// it was made: a folder whose listing fails for another reason is never
// mistaken for a first run, so its saves are never reset.
bool make_new_folder(const Text& folder) {
    if (pathKind(folder) != 0) return false;
    makeFolder(folder, 1);
    return pathKind(folder) == 2;
}
} // namespace

void choose_save_folder() {
    gFirstRun = 0;
    gSaveDir = getSpecialFolder(26) + u"Vurkhaus\\Frimbel\\";
    if (!openFolderListing(gSaveDir) && make_new_folder(gSaveDir)) gFirstRun = 1;
    gAppDataFailed = openFolderListing(gSaveDir) ? 0 : 1;
    if (gAppDataFailed == 1) {
        gFirstRun = 0;
        gSaveDir = u"data/\\saves\\";
        if (!openFolderListing(gSaveDir) && make_new_folder(gSaveDir)) gFirstRun = 1;
    }
}
