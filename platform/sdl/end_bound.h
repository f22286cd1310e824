// An end that must not take long, bounded: once begun, the process is gone
// after a set time with a set status, whatever its threads are doing then
// (a join that never returns, a thread waiting on a sound output or a disk
// that stopped taking data). What it needs is made when it is prepared (a
// thread waiting on a pipe); beginning it is one write() into that pipe,
// which takes no lock, so it can be begun from anywhere. The process then
// ends by _exit(): every file the game writes goes to a temporary file
// renamed only once it is whole, so a write cut off leaves no torn file.
#pragma once

#include <string>

// Made once (later calls change nothing); false when the thread could not
// be made. `line` goes to the debug log (FRIMBEL_DEBUG_LOG) at the end.
bool prepareEndBound(int milliseconds, int status, const std::string& line);
// From now on the process has `milliseconds` left. Nothing when not prepared.
void beginEndBound();
