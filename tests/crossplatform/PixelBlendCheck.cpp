// The pixel blend's vector path (SSE2 on x86-64, NEON on aarch64) against its
// pixel-by-pixel form, on rows of every width up to a few vectors and every
// start within a vector, for the channel layouts of the platforms the editor
// runs on and one that only the pixel-by-pixel form handles. Prints the path
// it was built with and fails on the first difference.

#include "PixelBlend.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace
{
    // Deterministic bytes: alpha and colours across their whole range, with
    // colours above the alpha (which the blend clamps) among them.
    std::uint32_t next (std::uint32_t& state)
    {
        state = state * 1664525u + 1013904223u;
        return state >> 24;
    }

    struct NamedLayout
    {
        const char* name;
        PixelBlend::Layout layout;
    };

    const NamedLayout layouts[] = {
        { "blue first", { 2, 1, 0, 2, 1, 0, 3 } },
        { "red first", { 0, 1, 2, 2, 1, 0, 3 } },
        { "alpha first", { 2, 1, 0, 3, 2, 1, 0 } },
    };
}

int main()
{
   #if defined(__SSE2__) || defined(_M_X64)
    std::puts ("PixelBlend: SSE2");
   #elif defined(__ARM_NEON) || defined(__ARM_NEON__)
    std::puts ("PixelBlend: NEON");
   #else
    std::puts ("PixelBlend: no vector path");
   #endif

    std::uint32_t state = 12345u;
    int rows = 0;

    for (const auto& named : layouts)
    {
        for (int start = 0; start < 16; ++start)
        {
            for (int width = 0; width <= 70; ++width)
            {
                std::vector<std::uint8_t> source ((size_t) (4 * (start + width)));
                std::vector<std::uint8_t> dest ((size_t) (3 * (start + width) + 5));

                for (auto& b : source)
                    b = (std::uint8_t) next (state);
                for (auto& b : dest)
                    b = (std::uint8_t) next (state);

                // Opaque and clear pixels in runs, as artwork has them.
                for (int x = 0; x < start + width; x += 7)
                    source[(size_t) (4 * x + named.layout.sourceAlpha)] = (x / 7) % 2 == 0 ? 255 : 0;

                auto expected = dest;
                PixelBlend::blendRowOneByOne (expected.data() + 3 * start, source.data() + 4 * start, width, named.layout);
                PixelBlend::blendRow (dest.data() + 3 * start, source.data() + 4 * start, width, named.layout);

                if (dest != expected)
                {
                    std::printf ("differs: %s layout, start %d, width %d\n", named.name, start, width);
                    return 1;
                }

                ++rows;
            }
        }
    }

    std::printf ("%d rows agree\n", rows);
    return 0;
}
