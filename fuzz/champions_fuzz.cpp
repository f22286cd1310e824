// "adchampions.psv": ten ranks with names of at most 12 characters; reading
// never writes.
#include "app/champions.h"
#include "app/system_services.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    writeInput("adchampions.psv", data, size);
    gSaveDir = fuzzSaveFolder();
    loadchampions();

    for (int r = 1; r <= 10; ++r)
        FUZZ_CHECK(gChampName[r].size() <= 12);
    checkOnlyInputThere("adchampions.psv", data, size);
    return 0;
}
