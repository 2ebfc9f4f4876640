#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <vector>

// The display's picture in device pixels, kept from paint to paint: what lies
// beneath the display, the marks of its trace, and what lies above it,
// composed pixel by pixel with the framework's own pixel arithmetic, so that
// the result equals painting the three over one another with the software
// renderer. When the marks move, only the pixels they leave or reach are
// composed again.
//
// A mark is a bar one column wide that stands in every column at the
// column's trace top plus the mark's offset; its top and bottom edges are
// smoothed as the renderer smooths a rectangle's. Columns lie on whole device
// pixels: the device scale is a whole number.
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
    // pixels at a whole-number scale: `beneath` opaque (RGB), `above`
    // premultiplied ARGB. deviceTop is the display's top edge in the window's
    // device pixels, from which the renderer measures the marks' edges.
    void reset (const juce::Image& beneath, const juce::Image& above, int deviceScale, int deviceTop);

    void release();
    bool isReady() const noexcept { return picture.isValid(); }

    // Whether the picture was made from these layers at this placement.
    bool isMadeFrom (const juce::Image& beneath, const juce::Image& above, int deviceScale, int deviceTop) const noexcept;

    // Puts these marks in place of the last ones: tops holds a trace top per
    // column (none for no marks), and the marks are drawn over one another in
    // order.
    void setMarks (const std::vector<float>& tops, const std::vector<Mark>& marks);

    // The composed picture of the whole display, in device pixels (RGB).
    const juce::Image& getPicture() const noexcept { return picture; }

private:
    // The device rows a mark touches in one column, as the renderer splits
    // them: a smoothed top row, whole rows, a smoothed bottom row.
    struct Rows
    {
        int first = 0, wholeBegin = 0, wholeEnd = 0, end = 0;
        int topAlpha = 0, bottomAlpha = 0;
    };

    Rows rowsOf (float top, const Mark&) const;

    // Composes a column's pixels under its marks afresh, and puts back the
    // pixels without marks where only its old marks lay.
    void composeColumn (int column, const Rows* columnRows, const Rows* oldColumnRows, size_t oldCount);

    // The layers, the picture without marks and the picture.
    juce::Image beneath, above, plain, picture;
    std::unique_ptr<juce::Image::BitmapData> beneathPixels, abovePixels, plainPixels, picturePixels;
    int scale = 1, originRow = 0, width = 0, columns = 0, rows = 0;

    std::vector<Mark> shownMarks;
    std::vector<Rows> shownRows, oldRows; // per column, per mark
    size_t shownCount = 0;       // marks per column in shownRows

    // One device column's pixels under composition, and which rows they are.
    std::vector<juce::PixelARGB> columnPixels;
    std::vector<int> touchedRows;
    std::vector<unsigned char> touched;
};
