#pragma once

#include <cstdint>

// Rows of pixels set or blended as the framework's software renderer sets or
// blends them, where an opaque pixel's three bytes lie in the same order as
// the first three bytes of an alpha pixel, whose fourth byte is its alpha.
// An alpha pixel's colour is premultiplied by its alpha.
//
// Plain C++ with SSE2 paths (x86) and NEON paths (ARM), so that it can be
// checked on its own on either platform; every path gives the same bytes as
// the one-by-one form beside it.
namespace PixelRows
{
    // Copies `count` opaque pixels from source (three bytes each) to dest
    // (four): each pixel's three bytes, then an alpha of 255.
    void spreadOpaque (std::uint8_t* dest, const std::uint8_t* source, int count) noexcept;
    void spreadOpaqueOneByOne (std::uint8_t* dest, const std::uint8_t* source, int count) noexcept;

    // Copies the colours of `count` alpha pixels from source (four bytes
    // each) to opaque pixels in dest (three): what the renderer leaves of a
    // premultiplied colour blended over black.
    void dropAlpha (std::uint8_t* dest, const std::uint8_t* source, int count) noexcept;
    void dropAlphaOneByOne (std::uint8_t* dest, const std::uint8_t* source, int count) noexcept;

    // Blends `count` alpha pixels from source over the alpha pixels in dest
    // (four bytes each, alpha too): each byte becomes
    //
    //     min (255, source + ((dest * (256 - source alpha)) >> 8))
    void blendOver (std::uint8_t* dest, const std::uint8_t* source, int count) noexcept;
    void blendOverOneByOne (std::uint8_t* dest, const std::uint8_t* source, int count) noexcept;

    // The same blend over opaque pixels in dest (three bytes each), a pixel
    // at a time.
    void blendOverOpaque (std::uint8_t* dest, const std::uint8_t* source, int count) noexcept;
}
