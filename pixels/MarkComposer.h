#pragma once

#include "MarkEdges.h"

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
//
// A paint prepares the composer once with its marks, then composes column
// after column.
class MarkComposer
{
public:
    struct Mark
    {
        float offset = 0.0f;    // from the column's trace top, in display units
        float height = 0.0f;    // in display units
        juce::Colour colour;
    };

    // Takes the marks, in the order they are drawn, for a device scale of
    // `scale` (a whole number) and a picture whose row 0 is device row
    // deviceTop, from which the edges are measured as the renderer measures
    // them in a window.
    void prepare (const std::vector<Mark>& marks, int scale, int deviceTop);

    // Blends the prepared marks over one column's device pixels: the `scale`
    // device columns from deviceLeft of `picture` (RGB, so opaque). Only the
    // picture's rows within `rows` change, as only the clip's rows change in a
    // renderer's fill.
    void composeColumn (const juce::Image::BitmapData& picture, int deviceLeft, float traceTop, juce::Range<int> rows) const;

private:
    // Composes every mark over one column's device pixels, for a scale
    // the compiler knows (1, 2) or any (0).
    template <int FixedScale>
    void composeMarks (juce::uint8* pixels, int lineStride, float traceTop, juce::Range<int> rows) const;

    // The marks' places, four to a group (the last group filled up with
    // marks of no height), and their colours, premultiplied as the renderer
    // fills them.
    std::vector<float> offsets, heights;
    std::vector<juce::PixelARGB> colours;
    MarkEdges::Placement placement;
};
