/* A GL driver for the render try test, standing in for Mesa's swrast_dri.so
   (Mesa loads it from LIBGL_DRIVERS_PATH): as soon as it is loaded it does
   what FRIMBEL_STAND_IN_DRIVER says, as a broken driver does inside the
   game's try of the accelerated renderer:
     segv   a segmentation fault
     abort  abort()
     exit   _exit(0), the process gone without a word
     hang   waits for ever
   Without the variable it does nothing, and Mesa finds no driver in it. */
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

__attribute__((constructor)) static void misbehave(void) {
    const char* how = getenv("FRIMBEL_STAND_IN_DRIVER");
    if (how == NULL) return;
    if (strcmp(how, "segv") == 0) raise(SIGSEGV);
    if (strcmp(how, "abort") == 0) abort();
    if (strcmp(how, "exit") == 0) _exit(0);
    if (strcmp(how, "hang") == 0)
        for (;;) pause();
}
