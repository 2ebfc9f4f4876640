// The marks' edges' vector path (SSE2 on x86-64, NEON on aarch64) against
// their one-by-one form, for trace tops of every kind of fraction (whole
// rows, halves, and places whose edge falls exactly half-way between two
// 1/256 steps, where the rounding's ties show), random ones, negative ones
// and ones far down a tall window, at device scales 1 to 3 and at several
// window rows. Prints the path it was built with and fails on the first
// difference.

#include "MarkEdges.h"
#include "VectorCheck.h"

#include <cstdint>
#include <cstdio>
#include <vector>

int main()
{
    VectorCheck::printPath ("MarkEdges");

    // The display's marks: the trace, echoes above and below it, thin and
    // faint ones, and the empty lanes that fill up a group of four.
    const float offsets[][4] = { { 0.0f, 7.3f, -3.05f, 12.5f }, { -0.25f, -40.0f, 85.0f, 0.0f }, { 1.0f / 512.0f, -0.5f, 3.0f, 0.0f } };
    const float heights[][4] = { { 3.0f, 1.0f, 1.0f, 0.4f }, { 1.0f, 1.0f, 1.0f, 0.0f }, { 1.0f, 3.0f, 0.0f, 0.0f } };

    std::vector<float> tops;
    for (int row = -8; row < 320; ++row)
        for (const float fraction : { 0.0f, 0.5f, 1.0f / 512.0f, 3.0f / 512.0f, 255.0f / 512.0f, 511.0f / 512.0f })
            tops.push_back ((float) row + fraction);

    std::uint32_t state = 2024u;
    for (int i = 0; i < 4000; ++i)
    {
        const auto bits = (VectorCheck::nextByte (state) << 16) | (VectorCheck::nextByte (state) << 8) | VectorCheck::nextByte (state);
        tops.push_back ((float) bits / 16777216.0f * 700.0f - 60.0f);
    }

    int rows = 0;

    for (const int scale : { 1, 2, 3 })
    {
        for (const int deviceTop : { 0, 7, 80, 160, 2001 })
        {
            const MarkEdges::Placement placement { scale, deviceTop };

            for (const auto top : tops)
            {
                for (size_t group = 0; group < std::size (offsets); ++group)
                {
                    std::int32_t vectorTops[4], vectorBottoms[4], expectedTops[4], expectedBottoms[4];
                    MarkEdges::four (top, offsets[group], heights[group], placement, vectorTops, vectorBottoms);
                    MarkEdges::fourOneByOne (top, offsets[group], heights[group], placement, expectedTops, expectedBottoms);

                    for (int i = 0; i < 4; ++i)
                    {
                        if (vectorTops[i] != expectedTops[i] || vectorBottoms[i] != expectedBottoms[i])
                        {
                            std::printf ("differs: top %.9g, mark %d of group %d, scale %d, window row %d: %d..%d, expected %d..%d\n",
                                         (double) top, i, (int) group, scale, deviceTop, vectorTops[i], vectorBottoms[i],
                                         expectedTops[i], expectedBottoms[i]);
                            return 1;
                        }
                    }

                    ++rows;
                }
            }
        }
    }

    std::printf ("%d rows agree\n", rows);
    return 0;
}
