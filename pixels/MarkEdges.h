#pragma once

#include <cstdint>

// Where the display's marks meet the device rows of one column: each mark's
// top and bottom edge in 1/256 of a device row, measured the way the
// framework's software renderer measures the edges of a filled rectangle, so
// that they round alike. Four marks at a time.
//
// Plain C++ with an SSE2 path (x86) and a NEON path (ARM, 64-bit); both
// perform the same IEEE float operations, one rounding each, and round to
// the nearest whole number with ties to even, as the renderer does, so every
// path gives the same edges as the one-by-one form beside it.
namespace MarkEdges
{
    // A picture in device pixels at a whole-number device scale whose row 0
    // is the window's device row deviceTop.
    struct Placement
    {
        int scale = 1;
        int deviceTop = 0;
    };

    // For four marks that stand at traceTop + offsets[i] and are heights[i]
    // tall, in display units: tops[i] and bottoms[i], from the picture's
    // row 0.
    void four (float traceTop, const float* offsets, const float* heights, Placement,
               std::int32_t* tops, std::int32_t* bottoms) noexcept;
    void fourOneByOne (float traceTop, const float* offsets, const float* heights, Placement,
                       std::int32_t* tops, std::int32_t* bottoms) noexcept;
}
