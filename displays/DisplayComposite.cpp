#include "DisplayComposite.h"

#include <algorithm>
#include <cstring>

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

    columnPixels.assign ((size_t) rows, {});
    touched.assign ((size_t) rows, 0);
    touchedRows.reserve ((size_t) rows);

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

        std::memcpy (picturePixels->getLinePointer (y), plainPixels->getLinePointer (y), (size_t) (width * plainPixels->pixelStride));
    }
}

void DisplayComposite::release()
{
    beneathPixels.reset();
    abovePixels.reset();
    plainPixels.reset();
    picturePixels.reset();
    beneath = above = plain = picture = {};
    shownMarks.clear();
    shownRows.clear();
    shownCount = 0;
}

bool DisplayComposite::isMadeFrom (const juce::Image& beneathLayer, const juce::Image& aboveLayer, int deviceScale, int deviceTop) const noexcept
{
    return isReady() && beneath == beneathLayer && above == aboveLayer && scale == deviceScale && originRow == deviceTop;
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

    // A top edge on a whole row leaves no smoothed row above it.
    r.first = t >> 8;
    r.topAlpha = (t & 255) == 0 ? 0 : 255 - (t & 255);
    r.wholeBegin = (t & 255) == 0 ? r.first : r.first + 1;
    r.bottomAlpha = b & 255;
    r.wholeEnd = b >> 8;
    r.end = r.wholeEnd + (r.bottomAlpha != 0 ? 1 : 0);
    return r;
}

void DisplayComposite::composeColumn (int column, const Rows* columnRows, const Rows* oldColumnRows, size_t oldCount)
{
    const auto pixelAt = [] (const juce::Image::BitmapData& data, int x, int y)
    {
        return data.data + (size_t) y * (size_t) data.lineStride + (size_t) x * (size_t) data.pixelStride;
    };

    for (int x = column * scale; x < (column + 1) * scale; ++x)
    {
        // A pixel's first mark starts from what lies beneath it.
        const auto start = [&] (int y) -> juce::PixelARGB&
        {
            auto& pixel = columnPixels[(size_t) y];

            if (touched[(size_t) y] == 0)
            {
                touched[(size_t) y] = 1;
                touchedRows.push_back (y);
                pixel.set (*reinterpret_cast<const juce::PixelRGB*> (pixelAt (*beneathPixels, x, y)));
            }

            return pixel;
        };

        // The smoothed edges: the renderer blends a one-pixel-wide edge with
        // the coverage as extra alpha, and a wider one with the colour's
        // alpha scaled first; a mark that covers a pixel whole and is opaque
        // hides what lies beneath.
        const auto blendEdge = [this] (juce::PixelARGB& pixel, juce::PixelARGB colour, int coverage)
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

        // The marks in order, each over the rows it touches.
        for (size_t k = 0; k < shownCount; ++k)
        {
            const auto& r = columnRows[k];
            const auto colour = shownMarks[k].colour;

            if (r.end <= 0 || r.first >= rows)
                continue;

            if (r.first < r.wholeBegin && r.first >= 0)
                blendEdge (start (r.first), colour, r.topAlpha);

            const auto wholeEnd = std::min (r.wholeEnd, rows);

            if (colour.getAlpha() >= 0xff)
            {
                for (int y = std::max (r.wholeBegin, 0); y < wholeEnd; ++y)
                    start (y).set (colour);
            }
            else
            {
                for (int y = std::max (r.wholeBegin, 0); y < wholeEnd; ++y)
                    start (y).blend (colour);
            }

            if (r.end > r.wholeEnd && r.wholeEnd >= 0 && r.wholeEnd < rows && r.wholeEnd >= r.wholeBegin)
                blendEdge (start (r.wholeEnd), colour, r.bottomAlpha);
        }

        // The old marks' pixels that no new mark touches go back to the
        // picture without marks.
        for (size_t k = 0; k < oldCount; ++k)
        {
            const auto& r = oldColumnRows[k];

            for (int y = std::max (r.first, 0); y < std::min (r.end, rows); ++y)
                if (touched[(size_t) y] == 0)
                    *reinterpret_cast<juce::PixelRGB*> (pixelAt (*picturePixels, x, y))
                        = *reinterpret_cast<const juce::PixelRGB*> (pixelAt (*plainPixels, x, y));
        }

        // Then what lies above, over every pixel the new marks touch.
        for (const auto y : touchedRows)
        {
            auto& pixel = columnPixels[(size_t) y];
            pixel.blend (*reinterpret_cast<const juce::PixelARGB*> (pixelAt (*abovePixels, x, y)));
            reinterpret_cast<juce::PixelRGB*> (pixelAt (*picturePixels, x, y))->set (pixel);
            touched[(size_t) y] = 0;
        }

        touchedRows.clear();
    }
}

void DisplayComposite::setMarks (const std::vector<float>& tops, const std::vector<Mark>& marks)
{
    jassert (isReady());
    jassert (tops.empty() || (int) tops.size() >= columns);

    const auto oldCount = shownCount;
    oldRows.swap (shownRows);

    shownMarks = marks;
    shownCount = tops.empty() ? 0 : marks.size();
    shownRows.resize ((size_t) columns * shownCount);

    for (int column = 0; column < columns; ++column)
    {
        auto* columnRows = shownRows.data() + (size_t) column * shownCount;

        for (size_t k = 0; k < shownCount; ++k)
            columnRows[k] = rowsOf (tops[(size_t) column], shownMarks[k]);

        composeColumn (column, columnRows, oldRows.data() + (size_t) column * oldCount, oldCount);
    }
}
