// The pixel rows' vector paths (SSE2 on x86-64, NEON on aarch64) against
// their pixel-by-pixel forms, on rows of every width up to a few vectors and
// every start within a vector, from random bytes. Prints the path it was
// built with and fails on the first difference, or on a byte written past the
// row. The pixel-by-pixel forms that move bytes are also checked against what
// they promise; the blend's is checked against the renderer itself, elsewhere.

#include "PixelRows.h"
#include "VectorCheck.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace
{
    using Routine = void (*) (std::uint8_t*, const std::uint8_t*, int) noexcept;

    struct Case
    {
        const char* name;
        Routine vector, oneByOne;
        int sourceBytes, destBytes;   // per pixel
        bool (*keepsPromise) (const std::uint8_t* dest, const std::uint8_t* source, int width);   // or null
    };

    // Runs a case on every start and width; returns the rows compared, or -1.
    int compare (const Case& c, std::uint32_t& state)
    {
        int rows = 0;

        for (int start = 0; start < 16; ++start)
        {
            for (int width = 0; width <= 70; ++width)
            {
                std::vector<std::uint8_t> source ((size_t) (c.sourceBytes * (start + width)));
                for (auto& b : source)
                    b = (std::uint8_t) VectorCheck::nextByte (state);

                // Random pixels beneath (the blend reads them), and past the
                // row bytes that a stray write would change.
                std::vector<std::uint8_t> dest ((size_t) (c.destBytes * (start + width) + 8), 0x5a);
                for (size_t i = 0; i < (size_t) (c.destBytes * (start + width)); ++i)
                    dest[i] = (std::uint8_t) VectorCheck::nextByte (state);

                auto expected = dest;
                c.oneByOne (expected.data() + c.destBytes * start, source.data() + c.sourceBytes * start, width);
                c.vector (dest.data() + c.destBytes * start, source.data() + c.sourceBytes * start, width);

                if (dest != expected)
                {
                    std::printf ("%s differs: start %d, width %d\n", c.name, start, width);
                    return -1;
                }

                if (c.keepsPromise != nullptr
                     && ! c.keepsPromise (expected.data() + c.destBytes * start, source.data() + c.sourceBytes * start, width))
                {
                    std::printf ("%s one by one breaks its promise: start %d, width %d\n", c.name, start, width);
                    return -1;
                }

                ++rows;
            }
        }

        return rows;
    }

    // What the one-by-one forms that move bytes promise, pixel by pixel: the
    // spread each pixel's three bytes, then 255; the drop each pixel's first
    // three bytes.
    bool spreadKeepsItsPromise (const std::uint8_t* dest, const std::uint8_t* source, int width)
    {
        for (int i = 0; i < width; ++i)
            if (dest[4 * i] != source[3 * i] || dest[4 * i + 1] != source[3 * i + 1]
                 || dest[4 * i + 2] != source[3 * i + 2] || dest[4 * i + 3] != 0xff)
                return false;

        return true;
    }

    bool dropKeepsItsPromise (const std::uint8_t* dest, const std::uint8_t* source, int width)
    {
        for (int i = 0; i < width; ++i)
            if (dest[3 * i] != source[4 * i] || dest[3 * i + 1] != source[4 * i + 1] || dest[3 * i + 2] != source[4 * i + 2])
                return false;

        return true;
    }
}

int main()
{
    VectorCheck::printPath ("PixelRows");

    std::uint32_t state = 2024u;

    const Case cases[] = {
        { "spreadOpaque", PixelRows::spreadOpaque, PixelRows::spreadOpaqueOneByOne, 3, 4, spreadKeepsItsPromise },
        { "dropAlpha", PixelRows::dropAlpha, PixelRows::dropAlphaOneByOne, 4, 3, dropKeepsItsPromise },
        { "blendOver", PixelRows::blendOver, PixelRows::blendOverOneByOne, 4, 4, nullptr },
    };

    int rows = 0;

    for (const auto& c : cases)
    {
        const auto compared = compare (c, state);

        if (compared < 0)
            return 1;

        rows += compared;
    }

    std::printf ("%d rows agree\n", rows);
    return 0;
}
