/*
 * Lets callers load or draw a font in one call. Loading builds a font, attaches the progress
 * callback before Load so that it is called during the load, and hands the font back only when
 * FontLoaded reached 1. DrawFontText rethrows any standard exception raised while drawing as
 * TDrawTextException, carrying the exception's type name and message.
 */
#include "bitmapfont/font_routines.h"

#include "platform/runtime.h"

#include <exception>

namespace {

template <class Url>
std::unique_ptr<TBitmapFont> loadFontFrom(const Url& url, TProgressFunction progress) {
    auto font = std::make_unique<TBitmapFont>();
    font->SetProgressFunction(std::move(progress));
    font->Load(url, kImageFiltered);
    // A load that stopped early frees the font here through the unique_ptr.
    if (font->FontLoaded() != 1) return nullptr;
    return font;
}

} // namespace

std::unique_ptr<TBitmapFont> LoadFontFile(const Text& url, TProgressFunction progress) {
    return loadFontFrom(url, std::move(progress));
}

std::unique_ptr<TBitmapFont> LoadFontFile(const ByteStream& url, TProgressFunction progress) {
    return loadFontFrom(url, std::move(progress));
}

int DrawFontText(TBitmapFont* font, const Text& text, int x, int y, int applyBlend) {
    if (!font) throw TDrawTextException(u"Can't draw text becouse the bitmapfont is null.");
    try {
        font->DrawText(text, static_cast<float>(x), static_cast<float>(y), applyBlend, 0);
    } catch (const std::exception& e) {
        throw TDrawTextException(u"There was an unhandled exception inside this drawtext "
                                 u"operation. The exception source is: " +
                                 typeNameOf(&e) + u":" + fromUtf8(e.what()));
    }
    return 0;
}

int EmptyFunction() {
    return 0;
}
