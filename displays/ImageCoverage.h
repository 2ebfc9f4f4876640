#pragma once

#include <juce_graphics/juce_graphics.h>

// The tiles of `tileSize` pixels for which keepTile (alphaAt, tile) holds,
// merged; alphaAt (x, y) reads a pixel's alpha in place (255 throughout an
// image without an alpha channel), and the colour itself is never needed.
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

    for (int top = 0; top < image.getHeight(); top += tileSize)
    {
        for (int left = 0; left < image.getWidth(); left += tileSize)
        {
            const juce::Rectangle<int> tile (left, top, juce::jmin (tileSize, image.getWidth() - left),
                                             juce::jmin (tileSize, image.getHeight() - top));
            if (keepTile (alphaAt, tile))
                tiles.add (tile);
        }
    }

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
