// frimbel-headless: the game on the headless back end, driven by a script.
#include "platform/headless/headless_main.h"

int main(int argc, char** argv) {
    runHeadless(argc, argv, nullptr);
}
