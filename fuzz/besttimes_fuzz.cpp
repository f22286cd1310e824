// "besttimes.psv": every level has a time of -1 or more and a name of at
// most 12 characters without blanks at its ends; reading never writes.
#include "app/besttimes.h"
#include "app/system_services.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    writeInput("besttimes.psv", data, size);
    gSaveDir = fuzzSaveFolder();
    load_besttimes();

    for (int n = 1; n <= 100; ++n) {
        FUZZ_CHECK(gBestTime[n] >= -1);
        FUZZ_CHECK(gBestName[n].size() <= 12);
        FUZZ_CHECK(gBestName[n] == trimBlanks(gBestName[n]));
    }
    checkOnlyInputThere("besttimes.psv", data, size);
    return 0;
}
