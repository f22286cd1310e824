#include "app/spieler.h"

TSpieler::TSpieler() = default;

int TSpieler::setUrl(const Text& path) {
    url = path;
    return 0;
}
