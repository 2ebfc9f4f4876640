#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <vector>

// The display's picture in device pixels, kept from paint to paint: what lies
// beneath the display, the marks of its trace, and what lies above it,
// composed pixel by pixel with the framework's own pixel arithmetic, so that
// the result equals painting the three over one another with the software
// renderer. When the marks move, only the pixels that they leave or reach are
// composed again, and the areas those pixels lie in are reported.
//
// A mark is a bar one column wide that stands in every column at the
// column's trace top plus the mark's offset; its top and bottom edges are
// anti-aliased as the renderer does for a rectangle. Columns lie on whole
// device pixels: the device scale is a whole number.
class DisplayComposite
{
public:
    struct Mark
    {
        float offset = 0.0f;    // from the column's trace top, in display units
        float height = 0.0f;    // in display units
        juce::PixelARGB colour; // premultiplied
    };

    // Starts afresh with no marks. Both layers cover the display in device
    // pixels at a whole-number scale: `beneath` opaque, `above` premultiplied
    // ARGB. deviceTop is the display's top edge in the window's device
    // pixels, from which the renderer measures the marks' edges.
    void reset (const juce::Image& beneath, const juce::Image& above, int deviceScale, int deviceTop);

    void release();
    bool isReady() const noexcept { return picture.isValid(); }

    // Puts these marks in place of the last ones: tops holds a trace top per
    // column in display units (none for no marks), and the marks are drawn
    // in order over each other. Composes again what can change, and adds the
    // areas it lies in, in display units, to `changed`.
    void setMarks (const std::vector<float>& tops, const std::vector<Mark>& marks, juce::RectangleList<int>& changed);

    // The composed picture of the whole display, in device pixels (RGB).
    const juce::Image& getPicture() const noexcept { return picture; }

private:
    // Marks are gone through in strips of this many columns.
    static constexpr int stripColumns = 64;

    // A mark over a row of a column: the colour it is blended with, the
    // coverage as extra alpha (256 for none), and whether it replaces what
    // lies beneath.
    struct Blend
    {
        juce::PixelARGB colour;
        juce::uint32 coverage;
        bool replaces;
    };

    // The device rows a mark touches in one column, as the renderer splits
    // them: an anti-aliased top row, whole rows, an anti-aliased bottom row.
    struct Rows
    {
        int first = 0, wholeBegin = 0, wholeEnd = 0, end = 0;
        int topAlpha = 0, bottomAlpha = 0;
    };

    Rows rowsOf (float top, const Mark&) const;

    using Span = std::pair<int, int>; // rows [first, second)

    // Device pixels without marks, copied from `plain`.
    void restore (int left, int right, int top, int bottom);

    // A span of rows of a column's device pixels composed afresh: what lies
    // beneath, the shown marks, whose rows in the column are given, and what
    // lies above.
    void composeMarkedSpan (int column, Span, const Rows* columnRows);

    // One row of it, with the marks that reach into the span.
    void composeMarkedRow (int column, int y, const Rows* columnRows);

    // The spans of rows of a column's marks, given their rows in the column
    // and their order of offsets, in which the spans start in order.
    void joinSpans (const Rows* columnRows, const std::vector<size_t>& order, std::vector<Span>& joined) const;

    // The layers, the picture without marks and the picture.
    juce::Image beneath, above, plain, picture;
    std::unique_ptr<juce::Image::BitmapData> beneathPixels, abovePixels, plainPixels, picturePixels;
    int scale = 1, originRow = 0, width = 0, columns = 0, rows = 0;

    std::vector<float> shownTops;
    std::vector<Mark> shownMarks;
    std::vector<Rows> shownRows, oldRows; // per column, per mark
    std::vector<size_t> shownOrder; // marks by offset
    std::vector<Span> stripSpans, newSpans;
    std::vector<Blend> blends;
    std::vector<size_t> spanMarks;
};
