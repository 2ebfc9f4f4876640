#pragma once

// What the checks of the display's vector paths share: the same random bytes
// on every platform, and the name of the path a program was built with.

#include <cstdint>
#include <cstdio>

namespace VectorCheck
{
    // The next byte of a small linear congruential generator.
    inline std::uint32_t nextByte (std::uint32_t& state)
    {
        state = state * 1664525u + 1013904223u;
        return state >> 24;
    }

    // Prints "<routine>: <path>", which the test's expected output names.
    inline void printPath (const char* routine)
    {
       #if defined(__SSE2__) || defined(_M_X64)
        std::printf ("%s: SSE2\n", routine);
       #elif defined(__ARM_NEON) || defined(__ARM_NEON__)
        std::printf ("%s: NEON\n", routine);
       #else
        std::printf ("%s: no vector path\n", routine);
       #endif
    }
}
