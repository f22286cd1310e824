#include "app/config.h"

TConfig gConfig;

TConfig::TConfig() = default;

int TConfig::setUrl(const Text& path) {
    url = path;
    return 0;
}

int TConfig::Reset() { return 0; }

int TConfig::SaveToDisk() { return 0; }

int TConfig::LoadFromDisk() { return 0; }
