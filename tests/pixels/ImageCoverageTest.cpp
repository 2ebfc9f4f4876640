#include "ImageCoverage.h"

#include <gtest/gtest.h>

namespace
{
    // The same area, whatever the rectangles that make it up.
    bool sameArea (const juce::RectangleList<int>& a, const juce::RectangleList<int>& b)
    {
        auto aOnly = a;
        aOnly.subtract (b);
        auto bOnly = b;
        bOnly.subtract (a);
        return aOnly.isEmpty() && bOnly.isEmpty();
    }

    // Every kept tile on its own, merged one at a time.
    template <typename KeepTile>
    juce::RectangleList<int> tileByTile (const juce::Image& image, int tileSize, KeepTile&& keepTile)
    {
        juce::RectangleList<int> tiles;

        for (int top = 0; top < image.getHeight(); top += tileSize)
            for (int left = 0; left < image.getWidth(); left += tileSize)
                if (const juce::Rectangle<int> tile (left, top, juce::jmin (tileSize, image.getWidth() - left),
                                                     juce::jmin (tileSize, image.getHeight() - top));
                    keepTile (tile))
                    tiles.add (tile);

        return tiles;
    }

    // With n = x / 5 + y / 7 + (x / 4) * (y / 6) / 3: opaque where n is odd,
    // transparent where it is divisible by 3, faint elsewhere. That gives runs
    // of every length, rows that share spans with the row above and rows that
    // do not, and edge tiles cut short by the image's size.
    juce::Image patchwork()
    {
        juce::Image image (juce::Image::ARGB, 93, 71, true);

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto n = x / 5 + y / 7 + (x / 4) * (y / 6) / 3;
                image.setPixelAt (x, y, juce::Colours::white.withAlpha (n % 2 != 0 ? juce::uint8 (255)
                                                                        : n % 3 == 0 ? juce::uint8 (0) : juce::uint8 (40)));
            }

        return image;
    }

    bool anyAlpha (const juce::Image& image, juce::Rectangle<int> area, bool opaque)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto alpha = image.getPixelAt (x, y).getAlpha();
                if (opaque ? alpha != 255 : alpha != 0)
                    return true;
            }

        return false;
    }
}

TEST (ImageCoverage, JoinedTilesCoverExactlyTheTilesKeptOneByOne)
{
    const auto image = patchwork();

    for (const auto tileSize : { 1, 3, 4, 8, 16, 200 })
    {
        SCOPED_TRACE ("tile size " + std::to_string (tileSize));

        const auto covered = coveredTiles (image, tileSize);
        EXPECT_TRUE (sameArea (covered, tileByTile (image, tileSize, [&] (auto tile) { return anyAlpha (image, tile, false); })));

        for (const auto reach : { 0, 2 })
        {
            const auto opaque = opaqueTiles (image, tileSize, reach);
            EXPECT_TRUE (sameArea (opaque, tileByTile (image, tileSize, [&] (auto tile)
            {
                const auto reached = tile.expanded (reach);
                return image.getBounds().contains (reached) && ! anyAlpha (image, reached, true);
            })));
        }

        // The joined rectangles never overlap, so that a clip or a fill made
        // from them meets each pixel once.
        for (int i = 0; i < covered.getNumRectangles(); ++i)
            for (int j = i + 1; j < covered.getNumRectangles(); ++j)
                EXPECT_FALSE (covered.getRectangle (i).intersects (covered.getRectangle (j)));
    }
}
