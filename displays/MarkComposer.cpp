#include "MarkComposer.h"

#include <algorithm>

void MarkComposer::prepare (const std::vector<Mark>& marks, int newScale, int newDeviceTop)
{
    scale = newScale;
    deviceTop = newDeviceTop;
    prepared.clear();

    for (const auto& mark : marks)
        prepared.push_back ({ mark.offset, mark.height, mark.colour.getPixelARGB() });
}

MarkComposer::Rows MarkComposer::rowsOf (float top, const PreparedMark& mark) const
{
    // The edges in device pixels, with the same float operations as the
    // renderer's transform of the mark's rectangle, so that they round alike:
    // a plain translation at scale 1, a scale and translation otherwise.
    const auto y = top + mark.offset;
    const auto origin = (float) deviceTop;
    float upper, lower;

    if (scale == 1)
    {
        upper = y + origin;
        lower = upper + mark.height;
    }
    else
    {
        upper = (float) scale * y + origin;
        const auto bottom = (float) scale * (y + mark.height) + origin;
        lower = upper + (bottom - upper);
    }

    // In 1/256 of a device row, from the picture's top row.
    const auto t = juce::roundToInt (256.0f * upper) - 256 * deviceTop;
    const auto b = juce::roundToInt (256.0f * lower) - 256 * deviceTop;

    Rows r;

    if ((t >> 8) == (b >> 8))
    {
        r.first = t >> 8;
        r.topAlpha = b - t;
        r.wholeBegin = r.wholeEnd = r.first + 1;
        r.end = r.topAlpha != 0 ? r.first + 1 : r.first;
        return r;
    }

    // A top edge on a whole row leaves no smoothed row above it.
    r.first = t >> 8;
    r.topAlpha = (t & 255) == 0 ? 0 : 255 - (t & 255);
    r.wholeBegin = (t & 255) == 0 ? r.first : r.first + 1;
    r.bottomAlpha = b & 255;
    r.wholeEnd = b >> 8;
    r.end = r.wholeEnd + (r.bottomAlpha != 0 ? 1 : 0);
    return r;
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
}

void MarkComposer::composeColumn (const juce::Image::BitmapData& picture, int deviceLeft, float traceTop,
                                  juce::Range<int> rows) const
{
    jassert (picture.pixelFormat == juce::Image::RGB && picture.pixelStride == (int) sizeof (juce::PixelRGB));
    rows = rows.getIntersectionWith ({ 0, picture.height });

    auto* const column = picture.data + deviceLeft * picture.pixelStride;
    const auto rowAt = [column, stride = picture.lineStride] (int y) { return column + y * stride; };

    // The smoothed edges: the renderer blends a one-pixel-wide edge with the
    // coverage as extra alpha, and a wider one with the colour's alpha scaled
    // first; a mark that covers a pixel whole and is opaque hides what lies
    // beneath.
    const auto blendEdge = [this, &rowAt] (int y, juce::PixelARGB colour, int coverage)
    {
        if (scale == 1)
        {
            reinterpret_cast<juce::PixelRGB*> (rowAt (y))->blend (colour, (juce::uint32) coverage);
            return;
        }

        colour.multiplyAlpha (coverage);

        if (colour.getAlpha() >= 0xff)
            setRow (rowAt (y), scale, colour);
        else
            blendRow (rowAt (y), scale, colour);
    };

    for (const auto& mark : prepared)
    {
        const auto r = rowsOf (traceTop, mark);

        if (r.end <= rows.getStart() || r.first >= rows.getEnd())
            continue;

        if (r.first < r.wholeBegin && rows.contains (r.first))
            blendEdge (r.first, mark.colour, r.topAlpha);

        const auto wholeEnd = std::min (r.wholeEnd, rows.getEnd());
        const bool opaque = mark.colour.getAlpha() >= 0xff;

        for (int y = std::max (r.wholeBegin, rows.getStart()); y < wholeEnd; ++y)
        {
            if (opaque)
                setRow (rowAt (y), scale, mark.colour);
            else
                blendRow (rowAt (y), scale, mark.colour);
        }

        if (r.end > r.wholeEnd && r.wholeEnd >= r.wholeBegin && rows.contains (r.wholeEnd))
            blendEdge (r.wholeEnd, mark.colour, r.bottomAlpha);
    }
}
