#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// Draws the display's marks straight into an opaque picture in device
// pixels, with the software renderer's own pixel arithmetic: the result
// equals filling each mark's rectangle through the renderer with a transform
// that scales by a whole number and translates by whole device pixels. One
// call per column replaces a renderer fill per mark, whose fixed cost far
// outweighs its few pixels.
//
// A mark is a bar one column wide that stands at the column's trace top plus
// the mark's offset; its top and bottom edges are smoothed as the renderer
// smooths a rectangle's.
class MarkComposer
{
public:
    struct Mark
    {
        float offset = 0.0f;    // from the column's trace top, in display units
        float height = 0.0f;    // in display units
        juce::Colour colour;
    };

    // Blends the marks, in order, over one column's device pixels. Row 0 of
    // `picture` (RGB, so opaque) is device row deviceTop, from which the
    // edges are measured as the renderer measures them; the column covers
    // `scale` device columns from deviceLeft. Only the picture's rows within `rows`
    // change, as only the clip's rows change in a renderer's fill.
    static void composeColumn (const juce::Image::BitmapData& picture, int scale, int deviceTop, int deviceLeft,
                               float traceTop, const std::vector<Mark>& marks, juce::Range<int> rows);

private:
    // The device rows a mark touches in a column, as the renderer splits them
    // (picture rows): a smoothed top row, whole rows, a smoothed bottom row.
    struct Rows
    {
        int first = 0, wholeBegin = 0, wholeEnd = 0, end = 0;
        int topAlpha = 0, bottomAlpha = 0;
    };

    static Rows rowsOf (float top, const Mark&, int scale, int deviceTop);
};
