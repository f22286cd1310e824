// POSIX stand-ins shared by both back ends.
#pragma once

#include "platform/system.h"
#include "platform/text.h"

#include <sched.h>
#include <string>

// Takes an exclusive record lock (fcntl) on "<folder>/<name>.lock" (created
// 0600, never through a link) and keeps the descriptor open while the process
// runs (see keepInstanceLocks); a forked child does not hold it. A second lock on the same file in
// this process gives HeldHere, the first staying as it is. A file the
// system cannot lock (a file system without record locks) is Untrusted,
// with a debug-log line naming the error. An empty folder means
// $XDG_RUNTIME_DIR, else /tmp with the file "<name>-<uid>.lock", which any
// local user could have made first.
NamedMutex lockSingleInstance(const std::string& folder, const Text& name);
// The same on the lock file at `path`.
NamedMutex lockInstanceFile(const std::string& path);
// Whether another process holds the lock on the file at `path` as
// lockInstanceFile takes it (a regular file of the user's own); the file is
// neither made nor changed, and one this process holds is not opened.
bool instanceFileHeldElsewhere(const std::string& path);
// A lock is kept while the process runs: where the file at a path this
// process locked (Taken or HeldHere) is gone or is another file than the
// one it holds (device and inode), the lock is taken on the file now there,
// made afresh when missing, with a debug-log line "single-instance lock
// PATH taken again"; where that fails, one line says it is lost. The
// descriptors of files no path leads to any more are closed.
void keepInstanceLocks();
// keepInstanceLocks at most once a second (by the wall clock); every
// present calls it.
void keepInstanceLocksEverySecond();
// $XDG_DATA_HOME when it is an absolute path, taken as it stands, else the
// home folder ($HOME when it is an absolute path, else the user's entry in
// the user database, getpwuid_r) + "/.local/share", with one trailing "/";
// "" when there is no home folder.
Text xdgDataHomeFolder();
// The cores this process may run on (its CPU mask); an empty mask when it
// cannot be read, which the counts below take as one core.
cpu_set_t allowedCores();
// How many cores a mask holds, at least 1.
int coreCountOf(const cpu_set_t& mask);
// The cores of `allowed` but `mainCore`, for work that must leave the main
// thread's core to it; `allowed` itself when that would leave none.
cpu_set_t coresBeside(const cpu_set_t& allowed, int mainCore);
// Puts the calling thread below the frame's priority (5 steps nicer), for
// background work that should take only what the frame leaves of a core.
void lowerThisThreadsPriority();
