// One player profile.
#pragma once

#include "platform/text.h"

class TSpieler {
  public:
    Text url;

    TSpieler();
    int setUrl(const Text& path);
};
