/*
 * Keeps the scene's run-time counter: adding to it and setting it back to 0.
 */
#include "framework/scene.h"

int vurkTScene::_incRuntime(int n) {
    _runtime += n;
    return 0;
}

int vurkTScene::resetRuntime() {
    _runtime = 0;
    return 1;
}
