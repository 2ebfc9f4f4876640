/*
 * Copies artwork pixels into a layer image at a whole-device-pixel offset, with no resampling or
 * blending. copyInto finds the part of the artwork that falls inside the layer. It then picks the
 * copyRows instantiation that matches the pixel formats of both images. That instantiation sets
 * each destination pixel from its source pixel through the pixel types' own conversions.
 */
#include "LayerCache.h"

namespace
{
    template <typename DestPixel, typename SourcePixel>
    void copyRows (const juce::Image::BitmapData& dest, const juce::Image::BitmapData& source,
                   juce::Rectangle<int> destArea, juce::Point<int> sourceOffset)
    {
        for (int y = destArea.getY(); y < destArea.getBottom(); ++y)
        {
            auto* d = reinterpret_cast<DestPixel*> (dest.getPixelPointer (destArea.getX(), y));
            const auto* s = reinterpret_cast<const SourcePixel*> (source.getPixelPointer (destArea.getX() + sourceOffset.x,
                                                                                          y + sourceOffset.y));
            for (int x = 0; x < destArea.getWidth(); ++x)
                d[x].set (s[x]);
        }
    }
}

void LayerCache::copyInto (const FreshLayer& layer, const juce::Image& artwork, juce::Point<int> deviceOrigin)
{
    // Where the artwork lands in the layer's pixels.
    const auto offset = deviceOrigin - layer.deviceOrigin;
    // Example: artwork origin (10, 5), layer origin (8, 5), offset (2, 0); a 100-pixel-wide
    // artwork spans layer columns 2 to 101, cut to the layer's width.
    const auto covered = artwork.getBounds().translated (offset.x, offset.y).getIntersection (layer.image.getBounds());

    // Artwork wholly outside the layer leaves it untouched, and no bitmap data is made for either
    // image.
    if (covered.isEmpty())
        return;

    const juce::Image::BitmapData dest (layer.image, juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData source (artwork, juce::Image::BitmapData::readOnly);
    // copyRows walks destination coordinates, so each source position is the destination position
    // minus the offset.
    const auto sourceOffset = juce::Point<int> (-offset.x, -offset.y);
    const bool destHasAlpha = dest.pixelFormat == juce::Image::ARGB;
    const bool sourceHasAlpha = source.pixelFormat == juce::Image::ARGB;

    jassert (dest.pixelFormat != juce::Image::SingleChannel && source.pixelFormat != juce::Image::SingleChannel);

    // Over black (or clear), the renderer's blend leaves the source's
    // premultiplied colour, and an opaque source's alpha: a plain set.
    if (destHasAlpha && sourceHasAlpha)
        copyRows<juce::PixelARGB, juce::PixelARGB> (dest, source, covered, sourceOffset);
    else if (destHasAlpha)
        copyRows<juce::PixelARGB, juce::PixelRGB> (dest, source, covered, sourceOffset);
    else if (sourceHasAlpha)
        copyRows<juce::PixelRGB, juce::PixelARGB> (dest, source, covered, sourceOffset);
    else
        copyRows<juce::PixelRGB, juce::PixelRGB> (dest, source, covered, sourceOffset);
}
