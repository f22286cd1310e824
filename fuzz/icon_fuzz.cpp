// The window icon "icon32.ico": a decoded icon is 1 to 1,024 pixels a side
// with four bytes for each pixel.
#include "fuzz/fuzz_support.h"
#include "platform/sdl/ico_icon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<IconPicture> pic = decodeIcoIcon(data, size);
    if (!pic) return 0;
    FUZZ_CHECK(pic->width >= 1 && pic->width <= 1024);
    FUZZ_CHECK(pic->height >= 1 && pic->height <= 1024);
    FUZZ_CHECK(pic->rgba.size() == static_cast<size_t>(pic->width) * pic->height * 4);
    return 0;
}
