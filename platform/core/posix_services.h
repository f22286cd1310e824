// POSIX stand-ins shared by both back ends.
#pragma once

#include "platform/text.h"

#include <string>

// Takes an exclusive flock on "<folder>/<name>.lock" (created 0600) and keeps
// the descriptor open until the process ends. False when another process
// holds it. An empty folder means $XDG_RUNTIME_DIR, else /tmp with the file
// "<name>-<uid>.lock".
bool lockSingleInstance(const std::string& folder, const Text& name);
// $XDG_DATA_HOME when set and absolute, else the home folder of the user
// (getpwuid_r) + "/.local/share", with a trailing "/"; "" when neither exists.
Text xdgDataHomeFolder();
