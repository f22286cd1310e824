// The framework's abstract scene: a screen that prepares, updates every frame
// and leaves, with a run-time counter.
#pragma once

#include "platform/text.h"

class vurkTScene {
  public:
    Text _caption;
    int _runtime = 0;

    virtual ~vurkTScene() = default;
    virtual int Prepare() = 0;
    virtual int Update() = 0;
    virtual int Leave() = 0;
    int _incRuntime(int n);
    int getRuntime() const { return _runtime; }
    int resetRuntime();
};
