#pragma once

#include <cstdint>

// Blends one premultiplied colour with alpha over rows of opaque three-byte
// pixels, with the arithmetic of the framework's software renderer: each
// colour channel becomes
//
//     min (255, colour + ((destination * (256 - alpha)) >> 8))
//
// Plain C++ with an SSE2 path (x86) and a NEON path (ARM), so that it can be
// checked on its own on either platform; every path gives the same bytes.
namespace VeilBlend
{
    struct Colour
    {
        std::uint8_t channels[3];   // premultiplied, in the order of the destination's bytes
        std::uint8_t alpha;
    };

    // Blends the colour over `width` pixels (three bytes each) from dest on.
    void blendRow (std::uint8_t* dest, int width, Colour) noexcept;

    // The same, a byte at a time: what every path must give.
    void blendRowOneByOne (std::uint8_t* dest, int width, Colour) noexcept;
}
