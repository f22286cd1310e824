/*
 * Holds the renderer's exception data. ToString falls back to a general text when the description
 * is empty, and what gives that text in UTF-8.
 */
#include "bitmapfont/render_errors.h"

TDrawTextException::TDrawTextException(const Text& description, TBitmapFont* offending) {
    PrivateData.Description = description;
    PrivateData.Offending = offending;
}

Text TDrawTextException::ToString() const {
    if (!PrivateData.Description.empty()) return PrivateData.Description;
    return u"The requested action could not be completed.";
}

TBitmapFont* TDrawTextException::GetFontObject() const {
    return PrivateData.Offending;
}

const char* TDrawTextException::what() const noexcept {
    // An exception leaving this noexcept function would end the program, so a failed conversion
    // gives an empty C string instead.
    try {
        what_ = toUtf8(ToString());
    } catch (...) {
        what_.clear();
    }
    return what_.c_str();
}
