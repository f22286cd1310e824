/*
 * Storage for the active back end and the program's arguments, both declared in backend.h.
 */
#include "platform/core/backend.h"

Backend* gBackend = nullptr;
std::vector<Text> gCommandLine;
