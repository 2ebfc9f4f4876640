#pragma once

#include <cstdint>

// Blends rows of premultiplied four-byte pixels (with alpha) over rows of
// opaque three-byte pixels with the arithmetic of the framework's software
// renderer: each colour channel becomes
//
//     min (255, source + ((destination * (256 - source alpha)) >> 8))
//
// Plain C++ with an SSE2 path (x86) and a NEON path (ARM), so that it can be
// checked on its own on either platform; every path gives the same bytes.
namespace PixelBlend
{
    // Where each channel lies within a pixel, in bytes from its start.
    struct Layout
    {
        int destRed, destGreen, destBlue;
        int sourceRed, sourceGreen, sourceBlue, sourceAlpha;
    };

    // Blends `width` source pixels (four bytes each) over as many destination
    // pixels (three bytes each). The rows must not overlap.
    void blendRow (std::uint8_t* dest, const std::uint8_t* source, int width, const Layout&) noexcept;

    // The same, a pixel at a time: what every path must give.
    void blendRowOneByOne (std::uint8_t* dest, const std::uint8_t* source, int width, const Layout&) noexcept;
}
