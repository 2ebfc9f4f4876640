// The pixel rows' vector path (SSE2 on x86-64, NEON on aarch64) against its
// pixel-by-pixel form, on rows of every width up to a few vectors and every
// start within a vector, from random bytes. Prints the path it was built with
// and fails on the first difference, or on a byte written past the row.

#include "PixelRows.h"
#include "VectorCheck.h"

#include <cstdint>
#include <cstdio>
#include <vector>

int main()
{
    VectorCheck::printPath ("PixelRows");

    std::uint32_t state = 2024u;
    int rows = 0;

    for (int start = 0; start < 16; ++start)
    {
        for (int width = 0; width <= 70; ++width)
        {
            std::vector<std::uint8_t> source ((size_t) (3 * (start + width)));
            for (auto& b : source)
                b = (std::uint8_t) VectorCheck::nextByte (state);

            // Past the row, bytes that a stray write would change.
            std::vector<std::uint8_t> dest ((size_t) (4 * (start + width) + 8), 0x5a);
            auto expected = dest;

            PixelRows::spreadOpaqueOneByOne (expected.data() + 4 * start, source.data() + 3 * start, width);
            PixelRows::spreadOpaque (dest.data() + 4 * start, source.data() + 3 * start, width);

            if (dest != expected)
            {
                std::printf ("differs: start %d, width %d\n", start, width);
                return 1;
            }

            for (int i = 0; i < width; ++i)
            {
                const auto* pixel = expected.data() + 4 * (start + i);
                const auto* from = source.data() + 3 * (start + i);

                if (pixel[0] != from[0] || pixel[1] != from[1] || pixel[2] != from[2] || pixel[3] != 0xff)
                {
                    std::printf ("pixel by pixel, pixel %d of start %d, width %d is not its source, opaque\n", i, start, width);
                    return 1;
                }
            }

            ++rows;
        }
    }

    std::printf ("%d rows agree\n", rows);
    return 0;
}
