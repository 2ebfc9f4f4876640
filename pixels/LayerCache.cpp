#include "LayerCache.h"
#include "PixelRows.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace
{
    // Where an opaque pixel's three bytes lie in the same order as the first
    // three of an alpha pixel, whose last byte is its alpha (not on every
    // platform), the renderer's setting of one from the other moves bytes.
    bool opaqueBytesLeadAlphaPixels()
    {
        static_assert (sizeof (juce::PixelRGB) == 3 && sizeof (juce::PixelARGB) == 4);
        juce::PixelRGB opaque;
        opaque.setARGB (0xff, 1, 2, 3);
        juce::PixelARGB alpha;
        alpha.set (opaque);

        std::uint8_t opaqueBytes[3], alphaBytes[4];
        std::memcpy (opaqueBytes, &opaque, sizeof (opaqueBytes));
        std::memcpy (alphaBytes, &alpha, sizeof (alphaBytes));
        return std::memcmp (opaqueBytes, alphaBytes, sizeof (opaqueBytes)) == 0 && alphaBytes[3] == 0xff;
    }

    // Whether the byte-moving rows below can stand in for the renderer's own
    // setting and blending of pixels on this platform.
    bool rowsMoveBytes()
    {
        static const bool bytesMove = opaqueBytesLeadAlphaPixels();
        return bytesMove;
    }

    // Sets each pixel of destArea from the source pixel sourceOffset away, as
    // the renderer sets a pixel from an opaque one, copies one of its own
    // format, or keeps an alpha pixel's premultiplied colour (its blend over
    // black). Both images keep their pixels packed, each in its own type.
    template <typename DestPixel, typename SourcePixel>
    void copyRows (const juce::Image::BitmapData& dest, const juce::Image::BitmapData& source,
                   juce::Rectangle<int> destArea, juce::Point<int> sourceOffset)
    {
        constexpr bool sameFormat = std::is_same_v<DestPixel, SourcePixel>;
        constexpr bool spread = std::is_same_v<DestPixel, juce::PixelARGB> && std::is_same_v<SourcePixel, juce::PixelRGB>;
        const bool bytesMove = rowsMoveBytes();

        for (int y = destArea.getY(); y < destArea.getBottom(); ++y)
        {
            auto* d = dest.getPixelPointer (destArea.getX(), y);
            const auto* s = source.getPixelPointer (destArea.getX() + sourceOffset.x, y + sourceOffset.y);
            const auto width = destArea.getWidth();

            if constexpr (sameFormat)
                std::memcpy (d, s, (size_t) width * sizeof (DestPixel));
            else if (! bytesMove)
                for (int x = 0; x < width; ++x)
                    reinterpret_cast<DestPixel*> (d)[x].set (reinterpret_cast<const SourcePixel*> (s)[x]);
            else if constexpr (spread)
                PixelRows::spreadOpaque (d, s, width);
            else
                PixelRows::dropAlpha (d, s, width);
        }
    }

    // Blends each alpha pixel of the source sourceOffset away from destArea
    // over the pixel there, as the renderer blends an image it draws at full
    // opacity. Only where the rows move bytes.
    void blendRows (const juce::Image::BitmapData& dest, const juce::Image::BitmapData& source,
                    juce::Rectangle<int> destArea, juce::Point<int> sourceOffset)
    {
        jassert (rowsMoveBytes() && source.pixelFormat == juce::Image::ARGB);
        const bool destHasAlpha = dest.pixelFormat == juce::Image::ARGB;

        for (int y = destArea.getY(); y < destArea.getBottom(); ++y)
        {
            auto* d = dest.getPixelPointer (destArea.getX(), y);
            const auto* s = source.getPixelPointer (destArea.getX() + sourceOffset.x, y + sourceOffset.y);

            if (destHasAlpha)
                PixelRows::blendOver (d, s, destArea.getWidth());
            else
                PixelRows::blendOverOpaque (d, s, destArea.getWidth());
        }
    }

    // The software renderer keeps its current state (target image, transform,
    // clip and fill) in a protected member, which a derived class may name.
    struct SoftwareRendererState : juce::LowLevelGraphicsSoftwareRenderer
    {
        using State = juce::RenderingHelpers::SoftwareRendererSavedState;

        static State& of (juce::LowLevelGraphicsSoftwareRenderer& renderer)
        {
            return *(renderer.*(&SoftwareRendererState::stack));
        }
    };
}

bool LayerCache::drawnStraight (juce::Graphics& g, const juce::Image& layer, juce::Rectangle<float> area)
{
    using State = SoftwareRendererState::State;

    const auto layerFormat = layer.getFormat();
    const bool layerHasAlpha = layerFormat == juce::Image::ARGB;

    if ((layerFormat != juce::Image::RGB && ! (layerHasAlpha && rowsMoveBytes())) || area.isEmpty())
        return false;

    auto* renderer = dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&g.getInternalContext());

    if (renderer == nullptr)
        return false;

    auto& state = SoftwareRendererState::of (*renderer);
    const auto targetFormat = state.image.getFormat();

    if (state.clip == nullptr)
        return true;   // nothing of the target is open to drawing

    const auto* clip = dynamic_cast<const State::RectangleListRegionType*> (state.clip.get());

    if (clip == nullptr || state.fillType.colour.getAlpha() != 0xff
         || (targetFormat != juce::Image::ARGB && targetFormat != juce::Image::RGB))
        return false;

    // The renderer's own test for a copy one for one, and its rounding of
    // where the copy lands, on the transform handOver draws with.
    const auto transform = state.transform.getTransformWith (
        juce::AffineTransform::scale (area.getWidth() / (float) layer.getWidth(), area.getHeight() / (float) layer.getHeight())
            .translated (area.getPosition()));

    if (! State::isOnlyTranslationAllowingError (transform, 0.002f))
        return false;

    auto x = (int) (transform.getTranslationX() * 256.0f);
    auto y = (int) (transform.getTranslationY() * 256.0f);

    if (state.interpolationQuality != juce::Graphics::lowResamplingQuality && ((x | y) & 224) != 0)
        return false;

    x = (x + 128) >> 8;
    y = (y + 128) >> 8;

    const auto placed = juce::Rectangle<int> (x, y, layer.getWidth(), layer.getHeight()).getIntersection (state.image.getBounds());

    if (placed.isEmpty())
        return true;

    const juce::Image::BitmapData target (state.image, juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData source (layer, juce::Image::BitmapData::readOnly);
    const juce::Point<int> sourceOffset (-x, -y);

    // Some images keep an opaque pixel in four bytes (a window's, on some
    // displays): those the renderer converts.
    if (source.pixelStride != (layerHasAlpha ? (int) sizeof (juce::PixelARGB) : (int) sizeof (juce::PixelRGB))
         || target.pixelStride != (targetFormat == juce::Image::ARGB ? (int) sizeof (juce::PixelARGB) : (int) sizeof (juce::PixelRGB)))
        return false;

    // A clip's rectangles may overlap, and the renderer draws their union: a
    // copy may go over a pixel twice, a blend must go over each pixel once.
    if (layerHasAlpha)
    {
        juce::RectangleList<int> parts;

        for (const auto& rectangle : clip->clip)
            parts.add (rectangle.getIntersection (placed));

        for (const auto& part : parts)
            blendRows (target, source, part, sourceOffset);

        return true;
    }

    for (const auto& rectangle : clip->clip)
    {
        const auto part = rectangle.getIntersection (placed);

        if (part.isEmpty())
            continue;

        if (targetFormat == juce::Image::ARGB)
            copyRows<juce::PixelARGB, juce::PixelRGB> (target, source, part, sourceOffset);
        else
            copyRows<juce::PixelRGB, juce::PixelRGB> (target, source, part, sourceOffset);
    }

    return true;
}

void LayerCache::copyInto (const FreshLayer& layer, const juce::Image& artwork, juce::Point<int> deviceOrigin)
{
    // Where the artwork lands in the layer's pixels.
    const auto offset = deviceOrigin - layer.deviceOrigin;
    const auto covered = artwork.getBounds().translated (offset.x, offset.y).getIntersection (layer.image.getBounds());

    if (covered.isEmpty())
        return;

    const juce::Image::BitmapData dest (layer.image, juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData source (artwork, juce::Image::BitmapData::readOnly);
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
