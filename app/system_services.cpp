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
// The name of the single-instance lock, and the save folder whose lock file
// this copy has tried (empty before).
Text gLockName;
Text gLockedSaveFolder;

// The save folder under the application-data folder.
Text app_data_save_folder() {
    return getSpecialFolder(26) + u"Vurkhaus\\Frimbel\\";
}

// Takes the lock on "<name>.lock" in the save folder, ending the program
// silently when another copy holds it there. A lock file that is not a
// regular file of the user's own proves nothing, and the game goes on; one
// this copy holds already is the runtime folder's very lock file (that
// folder is the save folder, or the file a link to it).
void lock_save_folder(const Text& folder) {
    gLockedSaveFolder = folder;
    if (createNamedMutexAt(folder + gLockName + u".lock") == NamedMutex::HeldElsewhere)
        endProgram();
}
} // namespace

int checkSingleInstance(const Text& name) {
    // The named lock held here already is a second start of the game in
    // this process: refused as well.
    const NamedMutex found = createNamedMutex(name);
    if (found == NamedMutex::HeldElsewhere || found == NamedMutex::HeldHere) endProgram();
    // The lock in the system's place is only as good as the place: a copy
    // that sees another runtime folder, or none, or a lock file made again,
    // takes another lock. The save folder's own lock keeps every copy on
    // one folder out, from here when the folder is there already (so that a
    // second copy ends before it looks at anything else) and otherwise once
    // it is chosen.
    gLockName = name;
    gLockedSaveFolder.clear();
    const Text saves = app_data_save_folder();
    if (openFolderListing(saves)) lock_save_folder(saves);
    return 0;
}

void end_if_a_copy_plays_on_the_save_folder() {
    if (!gLockName.empty() &&
        namedMutexHeldElsewhereAt(app_data_save_folder() + gLockName + u".lock"))
        endProgram();
}

void lock_instance_in_save_folder() {
    if (gLockName.empty() || gSaveDir == gLockedSaveFolder) return;
    lock_save_folder(gSaveDir);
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
    gSaveDir = app_data_save_folder();
    if (!openFolderListing(gSaveDir) && make_new_folder(gSaveDir)) gFirstRun = 1;
    gAppDataFailed = openFolderListing(gSaveDir) ? 0 : 1;
    if (gAppDataFailed == 1) {
        gFirstRun = 0;
        gSaveDir = u"data/\\saves\\";
        if (!openFolderListing(gSaveDir) && make_new_folder(gSaveDir)) gFirstRun = 1;
    }
}
