// The extra spacing a font adds after each character and each line.
#pragma once

struct TPrivateFontKerning {
    float HKF = 0.0f; // extra horizontal space after each character, at scale 1
    float VKF = 0.0f; // extra vertical space after each line, at scale 1
};

class TFontKerning {
  public:
    TPrivateFontKerning PrivateData;

    int SetHKerning(float value);
    int SetVKerning(float value);
    float GetHKerning() const;
    float GetVKerning() const;
};
