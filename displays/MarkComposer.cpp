#include "MarkComposer.h"

#include <algorithm>

MarkComposer::Rows MarkComposer::rowsOf (float top, const Mark& mark, int scale, int deviceTop)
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

void MarkComposer::composeColumn (const juce::Image::BitmapData& picture, int scale, int deviceTop, int deviceLeft,
                                  float traceTop, const std::vector<Mark>& marks, juce::Range<int> rows)
{
    jassert (picture.pixelFormat == juce::Image::RGB);
    rows = rows.getIntersectionWith ({ 0, picture.height });

    const auto pixelAt = [&] (int x, int y) -> juce::PixelRGB&
    {
        return *reinterpret_cast<juce::PixelRGB*> (picture.getPixelPointer (x, y));
    };

    // The smoothed edges: the renderer blends a one-pixel-wide edge with the
    // coverage as extra alpha, and a wider one with the colour's alpha scaled
    // first; a mark that covers a pixel whole and is opaque hides what lies
    // beneath.
    const auto blendEdge = [scale] (juce::PixelRGB& pixel, juce::PixelARGB colour, int coverage)
    {
        if (scale == 1)
        {
            pixel.blend (colour, (juce::uint32) coverage);
            return;
        }

        colour.multiplyAlpha (coverage);

        if (colour.getAlpha() >= 0xff)
            pixel.set (colour);
        else
            pixel.blend (colour);
    };

    for (const auto& mark : marks)
    {
        const auto r = rowsOf (traceTop, mark, scale, deviceTop);
        const auto colour = mark.colour.getPixelARGB();   // premultiplied, as the renderer fills it
        const bool opaque = colour.getAlpha() >= 0xff;

        if (r.end <= rows.getStart() || r.first >= rows.getEnd())
            continue;

        for (int x = deviceLeft; x < deviceLeft + scale; ++x)
        {
            if (r.first < r.wholeBegin && rows.contains (r.first))
                blendEdge (pixelAt (x, r.first), colour, r.topAlpha);

            const auto wholeEnd = std::min (r.wholeEnd, rows.getEnd());

            for (int y = std::max (r.wholeBegin, rows.getStart()); y < wholeEnd; ++y)
            {
                if (opaque)
                    pixelAt (x, y).set (colour);
                else
                    pixelAt (x, y).blend (colour);
            }

            if (r.end > r.wholeEnd && r.wholeEnd >= r.wholeBegin && rows.contains (r.wholeEnd))
                blendEdge (pixelAt (x, r.wholeEnd), colour, r.bottomAlpha);
        }
    }
}
