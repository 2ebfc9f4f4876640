#pragma once

#include <cstdint>

// Rows of opaque three-byte pixels copied into four-byte pixels: each
// pixel's three bytes in the same order, then a fourth byte of 255, as the
// framework's renderer sets an alpha pixel from an opaque one where their
// channels lie in that order.
//
// Plain C++ with an SSE2 path (x86) and a NEON path (ARM), so that it can be
// checked on its own on either platform; every path gives the same bytes.
namespace PixelRows
{
    // Copies `count` pixels from source (three bytes each) to dest (four).
    void spreadOpaque (std::uint8_t* dest, const std::uint8_t* source, int count) noexcept;

    // The same, a pixel at a time: what every path must give.
    void spreadOpaqueOneByOne (std::uint8_t* dest, const std::uint8_t* source, int count) noexcept;
}
