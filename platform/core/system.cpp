// System services: the back end answers; the rest have no Linux counterpart.
#include "platform/system.h"

#include "platform/core/backend.h"
#include "platform/core/posix_services.h"
#include "platform/filesystem.h"

NamedMutex createNamedMutex(const Text& name) {
    return gBackend->createNamedMutex(name);
}
NamedMutex createNamedMutexAt(const Text& path) {
    return lockInstanceFile(resolvePath(path));
}
bool namedMutexHeldElsewhereAt(const Text& path) {
    return instanceFileHeldElsewhere(resolvePath(path));
}
Text applicationDataFolder() {
    // The platform's answer is a native path: the game's "\" after it is a
    // separator, every character of it a character of its names.
    const Text folder = gBackend->applicationDataFolder();
    keepFolderSpelling(folder);
    return folder;
}
bool setWindowIconFromFile(const Text& path) {
    return gBackend->setWindowIconFromFile(path);
}
// Window frames here always have a minimise box.
void addWindowMinimizeBox() {}
void minimizeAppWindow() {
    gBackend->minimizeWindow();
}
int activeWindowHandle() {
    return gBackend->windowHandle();
}
int desktopRefreshRate() {
    return gBackend->desktopRefreshRate();
}

OsVersionRecord getOsVersionRecord() {
    // Fixed values of an NT-family system; nothing shown depends on them.
    OsVersionRecord r;
    r.platformId = 2;
    r.majorVersion = 10;
    r.minorVersion = 0;
    r.buildNumber = 19045;
    return r;
}
