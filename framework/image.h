// The framework's image type: an image holder with nothing of its own.
#pragma once

#include "framework/bild.h"

class vurkTImage : public vurkTBild {
  public:
    static vurkTImage Create() { return vurkTImage(); }
};
