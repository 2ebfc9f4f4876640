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

        bool operator== (const Colour& o) const noexcept
        {
            return channels[0] == o.channels[0] && channels[1] == o.channels[1]
                   && channels[2] == o.channels[2] && alpha == o.alpha;
        }
    };

    // A colour made ready to blend over many rows: the colour added to each
    // byte of 16 pixels, where its channels' pattern repeats, and what the
    // alpha leaves of the destination.
    struct Prepared
    {
        explicit Prepared (Colour) noexcept;

        Colour colour;
        std::uint16_t added[48];
        std::uint16_t keep;
    };

    // Blends the colour over `width` pixels (three bytes each) from dest on.
    void blendRow (std::uint8_t* dest, int width, const Prepared&) noexcept;

    // The same, a byte at a time: what every path must give.
    void blendRowOneByOne (std::uint8_t* dest, int width, Colour) noexcept;
}
