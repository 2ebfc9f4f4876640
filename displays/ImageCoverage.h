#pragma once

#include <juce_graphics/juce_graphics.h>

// Where an image has anything to show: the square tiles of `tileSize` pixels
// that hold at least one pixel that is not fully transparent, merged.
// Drawing an image through a clip to its covered tiles (widened by the reach
// of the resampling filter) gives the same pixels as drawing it whole, and
// spends no time on its empty parts.
inline juce::RectangleList<int> coveredTiles (const juce::Image& image, int tileSize)
{
    juce::RectangleList<int> tiles;

    if (! image.isValid() || tileSize <= 0)
        return tiles;

    if (! image.hasAlphaChannel())
        return juce::RectangleList<int> (image.getBounds());

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

    // The alpha byte read in place: the colour itself is never needed.
    const auto alphaAt = [&pixels] (int x, int y)
    {
        const auto* p = pixels.getPixelPointer (x, y);
        return pixels.pixelFormat == juce::Image::SingleChannel ? *p
                                                                : reinterpret_cast<const juce::PixelARGB*> (p)->getAlpha();
    };

    for (int top = 0; top < image.getHeight(); top += tileSize)
    {
        for (int left = 0; left < image.getWidth(); left += tileSize)
        {
            const juce::Rectangle<int> tile (left, top, juce::jmin (tileSize, image.getWidth() - left),
                                             juce::jmin (tileSize, image.getHeight() - top));
            bool covered = false;

            for (int y = tile.getY(); y < tile.getBottom() && ! covered; ++y)
                for (int x = tile.getX(); x < tile.getRight() && ! covered; ++x)
                    covered = alphaAt (x, y) != 0;

            if (covered)
                tiles.add (tile);
        }
    }

    return tiles;
}
