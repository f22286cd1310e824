// The drawing state a font saves while it draws a text, and the constant
// types of the renderer.
#pragma once

struct TRenderStatus {
    int OldBlend = 0;
    float Rotation = 0.0f;
    float ScaleX = 0.0f;
    float ScaleY = 0.0f;
};

// Blend mode numbers.
struct EConstBlend {
    static constexpr int Alpha = 3;
    static constexpr int Light = 4;
    static constexpr int Solid = 2;
    static constexpr int Mask = 1;
    static constexpr int Shade = 5;

    // The platform's current blend mode.
    static int GetCurrent();
};

// Layer numbers reported to text effects.
struct eDrawCharStatus {
    static constexpr int Face = 1;
    static constexpr int Border = 2;
    static constexpr int Shadow = 4;
};
