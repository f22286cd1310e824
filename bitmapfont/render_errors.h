// The font renderer's exceptions.
#pragma once

#include "platform/text.h"

#include <exception>
#include <string>

class TBitmapFont;

// What an exception carries: its description and the font concerned.
struct TPrivateException {
    Text Description;
    TBitmapFont* Offending = nullptr;
};

class TDrawTextException : public std::exception {
  public:
    TPrivateException PrivateData;

    explicit TDrawTextException(const Text& description = u"", TBitmapFont* offending = nullptr);
    // The description, or a general text when it is empty.
    virtual Text ToString() const;
    TBitmapFont* GetFontObject() const;
    // ToString in UTF-8, for handlers that only know std::exception.
    const char* what() const noexcept override;

  private:
    mutable std::string what_;
};

// Raised by TBitmapFont::Load for a record with an unknown layer tag.
class TBitmapFontLoadException : public TDrawTextException {
  public:
    using TDrawTextException::TDrawTextException;
};
