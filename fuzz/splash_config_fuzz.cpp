// "data/branding/splashconfig.txt": at most six pages count, skip flags are
// 0 or 1, and the file is not written.
#include "app/screen_vurk.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    writeInput("data/branding/splashconfig.txt", data, size);
    // Pages keep what an earlier read left; each run starts from the
    // start-up's values.
    for (int i = 0; i <= kSplashPages; ++i) {
        gSplashFile[i] = Text();
        gSplashTime[i] = gSplashSkip[i] = 0;
    }
    load_splashconfig();

    FUZZ_CHECK(gSplashCount >= 0 && gSplashCount <= kSplashPages);
    for (int i = 0; i <= kSplashPages; ++i)
        FUZZ_CHECK(gSplashSkip[i] == 0 || gSplashSkip[i] == 1);
    FUZZ_CHECK(gSplashFile[0].empty() && gSplashTime[0] == 0);
    checkOnlyInputThere("data/branding/splashconfig.txt", data, size);
    return 0;
}
