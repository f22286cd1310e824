/*
 * Builds and prints a three-part version number. Create fills all three fields at once, and
 * getVersionString joins them with dots, so Create(1, 4, 12) prints "1.4.12".
 */
#include "framework/version.h"

vurkTVersion vurkTVersion::Create(int maj, int min, int rev) {
    vurkTVersion v;
    v.major = maj;
    v.minor = min;
    v.revision = rev;
    return v;
}

Text vurkTVersion::getVersionString() const {
    return intToText(major) + u"." + intToText(minor) + u"." + intToText(revision);
}

int vurkTVersion::setVersionString(const Text& text) {
    return 0;
}

int vurkTVersion::setMinor(int v) {
    minor = v;
    return 0;
}

int vurkTVersion::setMajor(int v) {
    major = v;
    return 0;
}

int vurkTVersion::setRevision(int v) {
    revision = v;
    return 0;
}
