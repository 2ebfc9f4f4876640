#pragma once

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <vector>

// The tiles of `tileSize` pixels for which keepTile (alphaAt, tile) holds,
// merged; alphaAt (x, y) reads a pixel's alpha in place (255 throughout an
// image without an alpha channel), and the colour itself is never needed.
//
// Kept tiles are joined as they are found: neighbours in a row of tiles into
// one run, and a run into the run above it when both span the same columns.
// Merging tile by tile into the list instead costs far more than the scan.
template <typename KeepTile>
juce::RectangleList<int> tilesWhere (const juce::Image& image, int tileSize, KeepTile&& keepTile)
{
    juce::RectangleList<int> tiles;

    if (! image.isValid() || tileSize <= 0)
        return tiles;

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

    const auto alphaAt = [&pixels] (int x, int y) -> juce::uint8
    {
        const auto* p = pixels.getPixelPointer (x, y);

        if (pixels.pixelFormat == juce::Image::SingleChannel)
            return *p;

        return pixels.pixelFormat == juce::Image::ARGB ? reinterpret_cast<const juce::PixelARGB*> (p)->getAlpha() : 255;
    };

    // The runs that reach down to the row of tiles being scanned.
    std::vector<juce::Rectangle<int>> open, stillOpen;

    for (int top = 0; top < image.getHeight(); top += tileSize)
    {
        const auto height = juce::jmin (tileSize, image.getHeight() - top);
        stillOpen.clear();

        const auto addRun = [&] (juce::Rectangle<int> run)
        {
            const auto above = std::find_if (open.begin(), open.end(), [run] (juce::Rectangle<int> r)
                                             { return r.getX() == run.getX() && r.getWidth() == run.getWidth(); });

            if (above == open.end())
            {
                stillOpen.push_back (run);
                return;
            }

            stillOpen.push_back (above->withBottom (run.getBottom()));
            open.erase (above);
        };

        int runStart = -1;

        for (int left = 0; left < image.getWidth(); left += tileSize)
        {
            const juce::Rectangle<int> tile (left, top, juce::jmin (tileSize, image.getWidth() - left), height);
            const auto kept = keepTile (alphaAt, tile);

            if (kept && runStart < 0)
                runStart = left;

            if (! kept && runStart >= 0)
            {
                addRun ({ runStart, top, left - runStart, height });
                runStart = -1;
            }
        }

        if (runStart >= 0)
            addRun ({ runStart, top, image.getWidth() - runStart, height });

        // Runs that did not go on into this row are finished.
        for (const auto& run : open)
            tiles.addWithoutMerging (run);

        std::swap (open, stillOpen);
    }

    for (const auto& run : open)
        tiles.addWithoutMerging (run);

    tiles.consolidate();
    return tiles;
}

// Where an image has anything to show: the square tiles of `tileSize` pixels
// that hold at least one pixel that is not fully transparent, merged.
// Drawing an image through a clip to its covered tiles (widened by the reach
// of the resampling filter) gives the same pixels as drawing it whole, and
// spends no time on its empty parts.
inline juce::RectangleList<int> coveredTiles (const juce::Image& image, int tileSize)
{
    if (image.isValid() && tileSize > 0 && ! image.hasAlphaChannel())
        return juce::RectangleList<int> (image.getBounds());

    return tilesWhere (image, tileSize, [] (auto& alphaAt, juce::Rectangle<int> tile)
    {
        for (int y = tile.getY(); y < tile.getBottom(); ++y)
            for (int x = tile.getX(); x < tile.getRight(); ++x)
                if (alphaAt (x, y) != 0)
                    return true;

        return false;
    });
}

// Where an image hides whatever lies beneath it: the square tiles of
// `tileSize` pixels whose pixels, and all pixels within `reach` of them, are
// fully opaque, merged. Resampled by a filter that reaches no further than
// `reach` pixels, the image is still fully opaque over these tiles. Beyond the
// image's edges nothing is opaque.
inline juce::RectangleList<int> opaqueTiles (const juce::Image& image, int tileSize, int reach)
{
    return tilesWhere (image, tileSize, [&image, reach] (auto& alphaAt, juce::Rectangle<int> tile)
    {
        const auto reached = tile.expanded (reach);

        if (! image.getBounds().contains (reached))
            return false;

        for (int y = reached.getY(); y < reached.getBottom(); ++y)
            for (int x = reached.getX(); x < reached.getRight(); ++x)
                if (alphaAt (x, y) != 255)
                    return false;

        return true;
    });
}
