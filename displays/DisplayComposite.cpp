#include "DisplayComposite.h"

#include <algorithm>

namespace
{
    // Changed areas are reported for strips of this many columns, each strip's
    // rows joined where they lie closer than mergeGap rows: fewer, slightly
    // larger areas cost the window less than many small ones.
    constexpr int stripColumns = 32;
    constexpr int mergeGap = 2;

    using Span = std::pair<int, int>; // [begin, end)

    // Sorts spans and joins those that overlap or lie within `gap` of each other.
    void mergeSpans (std::vector<Span>& spans, int gap)
    {
        std::sort (spans.begin(), spans.end());
        size_t kept = 0;

        for (const auto& span : spans)
        {
            if (span.first >= span.second)
                continue;

            if (kept > 0 && span.first <= spans[kept - 1].second + gap)
                spans[kept - 1].second = std::max (spans[kept - 1].second, span.second);
            else
                spans[kept++] = span;
        }

        spans.resize (kept);
    }

    template <typename Pixel>
    Pixel* pixelAt (const juce::Image::BitmapData& data, int x, int y)
    {
        return reinterpret_cast<Pixel*> (data.getPixelPointer (x, y));
    }
}

void DisplayComposite::reset (const juce::Image& beneathLayer, const juce::Image& aboveLayer, int deviceScale, int deviceTop)
{
    jassert (deviceScale >= 1);
    jassert (beneathLayer.getBounds() == aboveLayer.getBounds());

    jassert (beneathLayer.getFormat() == juce::Image::RGB && aboveLayer.getFormat() == juce::Image::ARGB);

    release();
    beneath = beneathLayer;
    above = aboveLayer;
    picture = juce::Image (juce::Image::RGB, beneath.getWidth(), beneath.getHeight(), false);
    beneathPixels = std::make_unique<juce::Image::BitmapData> (beneath, juce::Image::BitmapData::readOnly);
    abovePixels = std::make_unique<juce::Image::BitmapData> (above, juce::Image::BitmapData::readOnly);
    picturePixels = std::make_unique<juce::Image::BitmapData> (picture, juce::Image::BitmapData::writeOnly);

    scale = deviceScale;
    originRow = deviceTop;
    columns = beneath.getWidth() / scale;
    rows = beneath.getHeight();
    for (int column = 0; column < columns; ++column)
        composeRows (column, 0, rows);
}

void DisplayComposite::release()
{
    beneathPixels.reset();
    abovePixels.reset();
    picturePixels.reset();
    beneath = above = picture = {};
    shownTops.clear();
    shownMarks.clear();
}

DisplayComposite::Rows DisplayComposite::rowsOf (float top, const Mark& mark) const
{
    // The edges in the window's device pixels, with the same float operations
    // as the renderer's transform of the mark's rectangle, so that they round
    // alike: a plain translation at scale 1, a scale and translation otherwise.
    const auto y = top + mark.offset;
    const auto origin = (float) originRow;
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

    // In 1/256 of a device row, from the display's top edge.
    const auto t = juce::roundToInt (256.0f * upper) - 256 * originRow;
    const auto b = juce::roundToInt (256.0f * lower) - 256 * originRow;

    Rows r;

    if ((t >> 8) == (b >> 8))
    {
        r.first = t >> 8;
        r.topAlpha = b - t;
        r.wholeBegin = r.wholeEnd = r.first + 1;
        r.end = r.topAlpha != 0 ? r.first + 1 : r.first;
        return r;
    }

    // A top edge 1/256 short of a whole row leaves that row with no coverage.
    r.first = t >> 8;
    r.topAlpha = (t & 255) == 0 ? 0 : 255 - (t & 255);
    r.wholeBegin = (t & 255) == 0 ? r.first : r.first + 1;
    r.bottomAlpha = b & 255;
    r.wholeEnd = b >> 8;
    r.end = r.wholeEnd + (r.bottomAlpha != 0 ? 1 : 0);
    return r;
}

void DisplayComposite::blendMark (juce::PixelARGB& pixel, const Mark& mark, const Rows& r, int row) const
{
    if (row < r.first || row >= r.end)
        return;

    if (row >= r.wholeBegin && row < r.wholeEnd)
    {
        if (mark.colour.getAlpha() >= 0xff)
            pixel.set (mark.colour);
        else
            pixel.blend (mark.colour);
        return;
    }

    const auto edgeAlpha = row < r.wholeBegin ? r.topAlpha : r.bottomAlpha;

    // The renderer blends a one-pixel-wide edge with the coverage as extra
    // alpha, and a wider one with the colour's alpha scaled first.
    if (scale == 1)
    {
        pixel.blend (mark.colour, (juce::uint32) edgeAlpha);
        return;
    }

    auto scaled = mark.colour;
    scaled.multiplyAlpha (edgeAlpha);

    if (scaled.getAlpha() >= 0xff)
        pixel.set (scaled);
    else
        pixel.blend (scaled);
}

void DisplayComposite::composeRows (int column, int rowBegin, int rowEnd)
{
    rowBegin = std::max (rowBegin, 0);
    rowEnd = std::min (rowEnd, rows);

    if (rowBegin >= rowEnd)
        return;

    const auto marked = column < (int) shownTops.size();

    for (int x = column * scale; x < (column + 1) * scale; ++x)
    {
        for (int y = rowBegin; y < rowEnd; ++y)
        {
            juce::PixelARGB pixel;
            pixel.set (*pixelAt<juce::PixelRGB> (*beneathPixels, x, y));

            if (marked)
                for (size_t k = 0; k < shownMarks.size(); ++k)
                    blendMark (pixel, shownMarks[k], columnRows[k], y);

            pixel.blend (*pixelAt<juce::PixelARGB> (*abovePixels, x, y));
            pixelAt<juce::PixelRGB> (*picturePixels, x, y)->set (pixel);
        }
    }
}

void DisplayComposite::setMarks (const std::vector<float>& tops, const std::vector<Mark>& marks, juce::RectangleList<int>& changed)
{
    jassert (isReady());
    jassert (tops.empty() || (int) tops.size() >= columns);

    const auto oldTops = std::move (shownTops);
    const auto oldMarks = std::move (shownMarks);
    shownTops = tops;
    shownMarks = marks;

    const auto oldCount = oldTops.empty() ? size_t (0) : oldMarks.size();
    const auto newCount = shownTops.empty() ? size_t (0) : shownMarks.size();

    std::vector<Span> columnSpans, stripSpans (oldCount + newCount);
    columnRows.resize (newCount);

    for (int stripStart = 0; stripStart < columns; stripStart += stripColumns)
    {
        const auto stripEnd = std::min (columns, stripStart + stripColumns);
        std::fill (stripSpans.begin(), stripSpans.end(), Span { rows, 0 });

        for (int column = stripStart; column < stripEnd; ++column)
        {
            columnSpans.clear();

            const auto addSpan = [&] (size_t index, const Rows& r)
            {
                const Span span { std::max (r.first, 0), std::min (r.end, rows) };
                columnSpans.push_back (span);
                stripSpans[index].first = std::min (stripSpans[index].first, span.first);
                stripSpans[index].second = std::max (stripSpans[index].second, span.second);
            };

            for (size_t k = 0; k < oldCount; ++k)
                addSpan (k, rowsOf (oldTops[(size_t) column], oldMarks[k]));

            for (size_t k = 0; k < newCount; ++k)
            {
                columnRows[k] = rowsOf (shownTops[(size_t) column], shownMarks[k]);
                addSpan (oldCount + k, columnRows[k]);
            }

            mergeSpans (columnSpans, 0);

            for (const auto& span : columnSpans)
                composeRows (column, span.first, span.second);
        }

        // In display units, rounded out to whole units.
        auto spans = stripSpans;
        for (auto& span : spans)
            span = { span.first / scale, (span.second + scale - 1) / scale };

        mergeSpans (spans, mergeGap);

        for (const auto& span : spans)
            changed.addWithoutMerging ({ stripStart, span.first, stripEnd - stripStart, span.second - span.first });
    }
}
