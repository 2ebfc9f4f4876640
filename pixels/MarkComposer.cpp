#include "MarkComposer.h"

#include <algorithm>

void MarkComposer::prepare (const std::vector<Mark>& marks, int scale, int deviceTop)
{
    placement = { scale, deviceTop };
    offsets.clear();
    heights.clear();
    colours.clear();

    for (const auto& mark : marks)
    {
        offsets.push_back (mark.offset);
        heights.push_back (mark.height);
        colours.push_back (mark.colour.getPixelARGB());
    }

    while (offsets.size() % 4 != 0)
    {
        offsets.push_back (0.0f);
        heights.push_back (0.0f);
    }
}

namespace
{
    // Blends `colour` over the same row of `width` neighbouring pixels.
    inline void blendRow (juce::uint8* row, int width, juce::PixelARGB colour)
    {
        for (int x = 0; x < width; ++x)
            reinterpret_cast<juce::PixelRGB*> (row + x * (int) sizeof (juce::PixelRGB))->blend (colour);
    }

    inline void setRow (juce::uint8* row, int width, juce::PixelARGB colour)
    {
        for (int x = 0; x < width; ++x)
            reinterpret_cast<juce::PixelRGB*> (row + x * (int) sizeof (juce::PixelRGB))->set (colour);
    }

    // One column's device pixels: `scale` of them in each row.
    struct Column
    {
        juce::uint8* pixels;
        int lineStride, scale;
        juce::Range<int> rows;   // the rows that may change

        juce::uint8* rowAt (int y) const noexcept { return pixels + y * lineStride; }
    };

    // Blends one mark whose edges lie at top and bottom (1/256 of a device
    // row, from the picture's row 0) over the column. FixedScale is the
    // column's scale where the compiler may know it, or 0.
    template <int FixedScale>
    inline void composeMark (const Column& column, int top, int bottom, juce::PixelARGB colour) noexcept
    {
        const auto scale = FixedScale != 0 ? FixedScale : column.scale;

        // The smoothed edges: the renderer blends a one-pixel-wide edge with
        // the coverage as extra alpha, and a wider one with the colour's
        // alpha scaled first; a mark that covers a pixel whole and is opaque
        // hides what lies beneath. An edge of no coverage leaves its row as
        // it is.
        const auto blendEdge = [&column, colour, scale] (int y, int coverage)
        {
            if (coverage == 0 || ! column.rows.contains (y))
                return;

            if (scale == 1)
            {
                reinterpret_cast<juce::PixelRGB*> (column.rowAt (y))->blend (colour, (juce::uint32) coverage);
                return;
            }

            auto edge = colour;
            edge.multiplyAlpha (coverage);

            if (edge.getAlpha() >= 0xff)
                setRow (column.rowAt (y), scale, edge);
            else
                blendRow (column.rowAt (y), scale, edge);
        };

        // The rows as the renderer splits them: a smoothed top row, whole
        // rows, a smoothed bottom row. A mark within one row smooths that
        // row alone.
        const auto first = top >> 8;
        const auto last = bottom >> 8;

        if (first == last)
        {
            blendEdge (first, bottom - top);
            return;
        }

        // A top edge on a whole row leaves no smoothed row above it; the
        // renderer's coverage of a top edge's row is 255 less its fraction.
        const auto topFraction = top & 255;
        const auto wholeBegin = std::max (topFraction == 0 ? first : first + 1, column.rows.getStart());
        const auto wholeEnd = std::min (last, column.rows.getEnd());

        if (topFraction != 0)
            blendEdge (first, 255 - topFraction);

        if (colour.getAlpha() >= 0xff)
        {
            for (int y = wholeBegin; y < wholeEnd; ++y)
                setRow (column.rowAt (y), scale, colour);
        }
        else
        {
            for (int y = wholeBegin; y < wholeEnd; ++y)
                blendRow (column.rowAt (y), scale, colour);
        }

        blendEdge (last, bottom & 255);
    }
}

template <int FixedScale>
void MarkComposer::composeMarks (juce::uint8* pixels, int lineStride, float traceTop, juce::Range<int> rows) const
{
    const Column column { pixels, lineStride, placement.scale, rows };
    std::int32_t tops[4], bottoms[4];

    for (size_t group = 0; group < colours.size(); group += 4)
    {
        MarkEdges::four (traceTop, offsets.data() + group, heights.data() + group, placement, tops, bottoms);

        for (size_t i = 0; i < 4 && group + i < colours.size(); ++i)
            composeMark<FixedScale> (column, tops[i], bottoms[i], colours[group + i]);
    }
}

void MarkComposer::composeColumn (const juce::Image::BitmapData& picture, int deviceLeft, float traceTop,
                                  juce::Range<int> rows) const
{
    jassert (picture.pixelFormat == juce::Image::RGB && picture.pixelStride == (int) sizeof (juce::PixelRGB));
    rows = rows.getIntersectionWith ({ 0, picture.height });
    auto* const pixels = picture.data + deviceLeft * picture.pixelStride;

    switch (placement.scale)
    {
        case 1:  composeMarks<1> (pixels, picture.lineStride, traceTop, rows); break;
        case 2:  composeMarks<2> (pixels, picture.lineStride, traceTop, rows); break;
        default: composeMarks<0> (pixels, picture.lineStride, traceTop, rows); break;
    }
}
