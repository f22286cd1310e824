// The framework's version number major.minor.revision.
#pragma once

#include "platform/text.h"

class vurkTVersion {
  public:
    // The three parts are plain ints set without any range check.
    int major = 0;
    int minor = 0;
    int revision = 0;

    // Returns a new value instead of changing an existing one.
    static vurkTVersion Create(int maj, int min, int rev);
    // "major.minor.revision" in decimal.
    Text getVersionString() const;
    // Does nothing.
    int setVersionString(const Text& text);
    // Each setter stores v unchanged and always returns 0.
    int setMinor(int v);
    int setMajor(int v);
    int setRevision(int v);
    int getMinor() const { return minor; }
    int getMajor() const { return major; }
    int getRevision() const { return revision; }
};
