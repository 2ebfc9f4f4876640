#include "DisplayComposite.h"

#include <algorithm>
#include <cstring>

namespace
{
    // Changed areas are reported for strips of columns, each strip's rows
    // joined where they lie closer than mergeGap rows: a window repaints a few
    // larger areas for less than many small ones.
    constexpr int mergeGap = 2;

    // Sorts spans and joins those that overlap or lie within `gap` of each other.
    void mergeSpans (std::vector<std::pair<int, int>>& spans, int gap)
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
}

void DisplayComposite::reset (const juce::Image& beneathLayer, const juce::Image& aboveLayer, int deviceScale, int deviceTop)
{
    jassert (deviceScale >= 1);
    jassert (beneathLayer.getBounds() == aboveLayer.getBounds());
    jassert (beneathLayer.getFormat() == juce::Image::RGB && aboveLayer.getFormat() == juce::Image::ARGB);

    release();
    scale = deviceScale;
    originRow = deviceTop;
    width = beneathLayer.getWidth();
    rows = beneathLayer.getHeight();
    columns = width / scale;

    beneath = beneathLayer;
    above = aboveLayer;
    plain = juce::Image (juce::Image::RGB, width, rows, false);
    picture = juce::Image (juce::Image::RGB, width, rows, false);
    beneathPixels = std::make_unique<juce::Image::BitmapData> (beneath, juce::Image::BitmapData::readOnly);
    abovePixels = std::make_unique<juce::Image::BitmapData> (above, juce::Image::BitmapData::readOnly);
    plainPixels = std::make_unique<juce::Image::BitmapData> (plain, juce::Image::BitmapData::readWrite);
    picturePixels = std::make_unique<juce::Image::BitmapData> (picture, juce::Image::BitmapData::writeOnly);

    // The picture without marks: above blended over beneath.
    for (int y = 0; y < rows; ++y)
    {
        const auto* under = beneathPixels->getLinePointer (y);
        const auto* over = abovePixels->getLinePointer (y);
        auto* to = plainPixels->getLinePointer (y);

        for (int x = 0; x < width; ++x)
        {
            juce::PixelARGB pixel;
            pixel.set (*reinterpret_cast<const juce::PixelRGB*> (under));
            pixel.blend (*reinterpret_cast<const juce::PixelARGB*> (over));
            reinterpret_cast<juce::PixelRGB*> (to)->set (pixel);

            under += beneathPixels->pixelStride;
            over += abovePixels->pixelStride;
            to += plainPixels->pixelStride;
        }
    }

    restore (0, width, 0, rows);
}

void DisplayComposite::release()
{
    beneathPixels.reset();
    abovePixels.reset();
    plainPixels.reset();
    picturePixels.reset();
    beneath = above = plain = picture = {};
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

void DisplayComposite::restore (int left, int right, int top, int bottom)
{
    for (int y = top; y < bottom; ++y)
        std::memcpy (picturePixels->getPixelPointer (left, y), plainPixels->getPixelPointer (left, y),
                     (size_t) ((right - left) * picturePixels->pixelStride));
}

void DisplayComposite::composeMarkedSpan (int column, Span span, const Rows* columnRows)
{
    // The marks that reach into the span, in the order they are drawn.
    spanMarks.clear();
    for (size_t k = 0; k < shownMarks.size(); ++k)
        if (columnRows[k].first < span.second && columnRows[k].end > span.first)
            spanMarks.push_back (k);

    for (int y = span.first; y < span.second; ++y)
        composeMarkedRow (column, y, columnRows);
}

void DisplayComposite::composeMarkedRow (int column, int y, const Rows* columnRows)
{
    // The marks over this row as blends, the same for every device pixel of
    // the column.
    size_t count = 0;

    for (const auto k : spanMarks)
    {
        const auto& r = columnRows[k];

        if (y < r.first || y >= r.end)
            continue;

        const auto& colour = shownMarks[k].colour;

        if (y >= r.wholeBegin && y < r.wholeEnd)
        {
            // A mark that covers the pixel whole hides what was blended before.
            if (colour.getAlpha() >= 0xff)
                count = 0;

            blends[count++] = { colour, 256, colour.getAlpha() >= 0xff };
            continue;
        }

        // The anti-aliased edges: the renderer blends a one-pixel-wide edge
        // with the coverage as extra alpha, and a wider one with the colour's
        // alpha scaled first.
        const auto coverage = y < r.wholeBegin ? r.topAlpha : r.bottomAlpha;

        if (scale == 1)
        {
            blends[count++] = { colour, (juce::uint32) coverage, false };
            continue;
        }

        auto scaled = colour;
        scaled.multiplyAlpha (coverage);

        if (scaled.getAlpha() >= 0xff)
            count = 0;

        blends[count++] = { scaled, 256, scaled.getAlpha() >= 0xff };
    }

    const auto* under = beneathPixels->getPixelPointer (column * scale, y);
    const auto* over = abovePixels->getPixelPointer (column * scale, y);
    auto* to = picturePixels->getPixelPointer (column * scale, y);

    for (int i = 0; i < scale; ++i)
    {
        juce::PixelARGB pixel;
        pixel.set (*reinterpret_cast<const juce::PixelRGB*> (under));

        for (size_t b = 0; b < count; ++b)
        {
            if (blends[b].replaces)
                pixel.set (blends[b].colour);
            else if (blends[b].coverage < 256)
                pixel.blend (blends[b].colour, blends[b].coverage);
            else
                pixel.blend (blends[b].colour);
        }

        pixel.blend (*reinterpret_cast<const juce::PixelARGB*> (over));
        reinterpret_cast<juce::PixelRGB*> (to)->set (pixel);

        under += beneathPixels->pixelStride;
        over += abovePixels->pixelStride;
        to += picturePixels->pixelStride;
    }
}

void DisplayComposite::joinSpans (const Rows* columnRows, const std::vector<size_t>& order, std::vector<Span>& joined) const
{
    joined.clear();

    for (const auto k : order)
    {
        const Span span { std::max (columnRows[k].first, 0), std::min (columnRows[k].end, rows) };

        if (span.first >= span.second)
            continue;

        if (! joined.empty() && span.first <= joined.back().second)
            joined.back().second = std::max (joined.back().second, span.second);
        else
            joined.push_back (span);
    }
}

void DisplayComposite::setMarks (const std::vector<float>& tops, const std::vector<Mark>& marks, juce::RectangleList<int>& changed)
{
    jassert (isReady());
    jassert (tops.empty() || (int) tops.size() >= columns);

    // The old marks' rows, as worked out when they were put.
    const auto oldCount = shownTops.empty() ? size_t (0) : shownMarks.size();
    oldRows.swap (shownRows);

    shownTops = tops;
    shownMarks = marks;
    blends.resize (marks.size());
    const auto newCount = shownTops.empty() ? size_t (0) : shownMarks.size();
    shownRows.resize ((size_t) columns * newCount);

    // Every column's marks start in the order of their offsets, so each
    // column's spans of rows come sorted and join in one pass.
    shownOrder.resize (newCount);
    for (size_t k = 0; k < newCount; ++k)
        shownOrder[k] = k;
    std::stable_sort (shownOrder.begin(), shownOrder.end(),
                      [this] (size_t a, size_t b) { return shownMarks[a].offset < shownMarks[b].offset; });

    for (int stripStart = 0; stripStart < columns; stripStart += stripColumns)
    {
        const auto stripEnd = std::min (columns, stripStart + stripColumns);

        // Each mark's rows over the strip's columns, old and new.
        stripSpans.assign (oldCount + newCount, Span { rows, 0 });

        const auto widen = [this] (Span& strip, const Rows& r)
        {
            strip = { std::min (strip.first, std::max (r.first, 0)), std::max (strip.second, std::min (r.end, rows)) };
        };

        for (int column = stripStart; column < stripEnd; ++column)
        {
            const auto* stale = oldRows.data() + (size_t) column * oldCount;
            auto* fresh = shownRows.data() + (size_t) column * newCount;

            for (size_t k = 0; k < oldCount; ++k)
                widen (stripSpans[k], stale[k]);

            for (size_t k = 0; k < newCount; ++k)
            {
                fresh[k] = rowsOf (shownTops[(size_t) column], shownMarks[k]);
                widen (stripSpans[oldCount + k], fresh[k]);
            }
        }

        // The areas to repaint, in display units rounded out to whole units.
        // They hold every old and new mark of the strip. Within them the
        // picture without marks is copied, then the pixels of the new marks
        // are composed afresh while those rows are still at hand.
        for (auto& span : stripSpans)
            span = { span.first / scale, (span.second + scale - 1) / scale };

        mergeSpans (stripSpans, mergeGap);

        for (const auto& span : stripSpans)
        {
            changed.addWithoutMerging ({ stripStart, span.first, stripEnd - stripStart, span.second - span.first });
            restore (stripStart * scale, stripEnd * scale, span.first * scale, std::min (span.second * scale, rows));
        }

        for (int column = stripStart; column < stripEnd; ++column)
        {
            const auto* fresh = shownRows.data() + (size_t) column * newCount;
            joinSpans (fresh, shownOrder, newSpans);

            for (const auto& span : newSpans)
                composeMarkedSpan (column, span, fresh);
        }
    }
}
