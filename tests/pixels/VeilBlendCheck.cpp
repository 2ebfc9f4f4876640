// The veil blend's vector path (SSE2 on x86-64, NEON on aarch64) against its
// byte-by-byte form, on rows of every width up to a few vectors and every
// start within a vector, for colours with alpha from clear to opaque and
// colours above their alpha (which the blend clamps). Prints the path it was
// built with and fails on the first difference.

#include "VeilBlend.h"
#include "VectorCheck.h"

#include <cstdint>
#include <cstdio>
#include <vector>

int main()
{
    VectorCheck::printPath ("VeilBlend");

    const VeilBlend::Colour colours[] = {
        { { 0, 1, 1 }, 4 },          // a faint veil
        { { 0, 0, 0 }, 0 },          // clear
        { { 9, 200, 77 }, 255 },     // opaque
        { { 250, 3, 128 }, 100 },    // colours above the alpha
        { { 255, 255, 255 }, 1 },
    };

    std::uint32_t state = 12345u;
    int rows = 0;

    for (const auto& colour : colours)
    {
        for (int start = 0; start < 16; ++start)
        {
            for (int width = 0; width <= 70; ++width)
            {
                std::vector<std::uint8_t> dest ((size_t) (3 * (start + width) + 5));

                for (auto& b : dest)
                    b = (std::uint8_t) VectorCheck::nextByte (state);

                auto expected = dest;
                VeilBlend::blendRowOneByOne (expected.data() + 3 * start, width, colour);
                VeilBlend::blendRow (dest.data() + 3 * start, width, VeilBlend::Prepared (colour));

                if (dest != expected)
                {
                    std::printf ("differs: colour %d %d %d alpha %d, start %d, width %d\n", colour.channels[0],
                                 colour.channels[1], colour.channels[2], colour.alpha, start, width);
                    return 1;
                }

                ++rows;
            }
        }
    }

    std::printf ("%d rows agree\n", rows);
    return 0;
}
