#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <cstdint>
#include <type_traits>

// A layer of a component that stays the same from paint to paint, such as
// artwork resampled to its place, kept as an image in device pixels so that a
// paint copies it instead of resampling again. The copy is remade when the
// device scale or the layer's area changes, or after invalidate() or release().
//
// Copying matches drawing afresh only where the area lies on whole device
// pixels; elsewhere (a zoom that puts the component between pixels) the layer
// is drawn afresh.
class LayerCache
{
public:
    // A layer that covers its whole area with opaque pixels can be kept
    // without an alpha channel (juce::Image::RGB), which copies faster.
    explicit LayerCache (juce::Image::PixelFormat formatToUse = juce::Image::ARGB) : format (formatToUse) {}

    // Paints the layer, which drawLayer (juce::Graphics&) draws within `area`
    // in the component's coordinates.
    template <typename DrawLayer>
    void paint (juce::Graphics& g, const juce::Component& component, juce::Rectangle<int> area, DrawLayer&& drawLayer)
    {
        const auto& layer = layerFor (g, component, area, drawLayer);

        if (layer.isNull())
            draw (drawLayer, g, nullptr);
        else
            handOver (g, layer, area.toFloat());
    }

    // Whether paint would copy a layer it holds already, for this area at
    // the context's device scale, without making one.
    bool holdsLayerFor (juce::Graphics& g, juce::Rectangle<int> area) const
    {
        return ! stale && image.isValid() && area == imageArea
               && imageScale == g.getInternalContext().getPhysicalPixelScaleFactor();
    }

    // A layer while it is being made: its picture in device pixels, still
    // black with nothing drawn into it yet, and where its top-left pixel lies
    // in the window's device pixels. Artwork drawn one for one as the first
    // thing in a fresh layer is copied straight into it (see paintArtwork).
    struct FreshLayer
    {
        juce::Image& image;
        juce::Point<int> deviceOrigin;
    };

    // The layer as paint would copy it, made first if need be; a null image
    // where the area lies off whole device pixels and is drawn afresh.
    // drawLayer takes the Graphics to draw with, and may take a pointer to
    // the FreshLayer it draws into as well (null where it draws elsewhere).
    template <typename DrawLayer>
    const juce::Image& layerFor (juce::Graphics& g, const juce::Component& component, juce::Rectangle<int> area, DrawLayer&& drawLayer)
    {
        const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        const auto deviceArea = deviceAreaOf (g, component, area);

        if (! liesOnWholePixels (deviceArea))
        {
            static const juce::Image none;
            return none;
        }

        if (! holdsLayerFor (g, area))
        {
            const auto width = juce::jmax (1, juce::roundToInt (deviceArea.getWidth()));
            const auto height = juce::jmax (1, juce::roundToInt (deviceArea.getHeight()));

            // A layer remade at the same size (after invalidate) reuses its
            // pixels, which the kernel has already provided, cleared as new.
            if (image.getWidth() == width && image.getHeight() == height && image.getReferenceCount() == 1)
                image.clear (image.getBounds());
            else
                image = juce::Image (format, width, height, true);

            imageScale = scale;
            imageArea = area;
            stale = false;
            ++layerVersion;

            juce::Graphics device (image);
            device.addTransform (juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()).scaled (scale));

            const FreshLayer fresh { image, deviceArea.getPosition().roundToInt() };
            draw (drawLayer, device, &fresh);
        }

        return image;
    }

    // The area's place in device pixels. The device scale is the context's:
    // the window's scale times any transform between the window and the
    // component (a zoom, say). The area's place in device pixels is its place
    // in the window, which already counts those transforms, times the
    // window's own scale.
    template <typename Coordinate>
    static juce::Rectangle<float> deviceAreaOf (juce::Graphics& g, const juce::Component& component, juce::Rectangle<Coordinate> area)
    {
        const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        const auto* topLevel = component.getTopLevelComponent();
        const auto inWindow = topLevel->getLocalArea (&component, area.toFloat());
        const auto transformScale = area.isEmpty() ? 1.0f : inWindow.getWidth() / (float) area.getWidth();
        return inWindow * (scale / transformScale);
    }

    // Draws a picture that covers `area` in device pixels. Only the part within
    // the clip is handed to the renderer: it fits an image to the clip by
    // cutting away what lies outside it, row by row over the whole image,
    // which costs far more than the copy itself when the clip is small.
    static void handOver (juce::Graphics& g, const juce::Image& layer, juce::Rectangle<float> area)
    {
        if (drawnStraight (g, layer, area))
            return;

        const auto inClip = ((g.getClipBounds().toFloat().getIntersection (area) - area.getPosition())
                                 * ((float) layer.getWidth() / (float) area.getWidth()))
                                .getSmallestIntegerContainer()
                                .getIntersection (layer.getBounds());

        // The renderer builds a table of the drawn area's edges, 65 ints a
        // row, for every image it draws. Beyond about 490 rows that table
        // outgrows what the allocator keeps on its heap and is new memory
        // from the kernel at every paint: tall parts go over in bands.
        constexpr int bandRows = 256;

        for (int top = inClip.getY(); top < inClip.getBottom(); top += bandRows)
        {
            const auto band = inClip.withTop (top).withHeight (juce::jmin (bandRows, inClip.getBottom() - top));

            g.drawImageTransformed (layer.getClippedImage (band),
                                    juce::AffineTransform::translation ((float) band.getX(), (float) band.getY())
                                        .scaled (area.getWidth() / (float) layer.getWidth(),
                                                 area.getHeight() / (float) layer.getHeight())
                                        .translated (area.getPosition()),
                                    false);
        }
    }

    // Paints a layer that drawLayer makes by drawing `artwork` stretched over
    // `placed` (in the component's coordinates; it may reach beyond `area`),
    // and perhaps only parts of it. The framework's renderer draws artwork
    // that meets the device pixels one for one, or within 0.2 % of it, as a
    // plain copy from the nearest whole pixel. Where it lies on a whole pixel,
    // the artwork is its own layer: the part within the clip is copied
    // straight from it. Off whole pixels drawLayer draws it afresh. Neither
    // resamples or keeps anything.
    //
    // Where g draws into a fresh layer (`into`) and this is the first thing
    // drawn there, artwork copied one for one goes straight into the layer's
    // pixels: the renderer's blend of it over the layer's black would give
    // its premultiplied colour, whatever its alpha.
    template <typename DrawLayer>
    void paintArtwork (juce::Graphics& g, const juce::Component& component, juce::Rectangle<int> area,
                       const juce::Image& artwork, juce::Rectangle<float> placed, DrawLayer&& drawLayer,
                       const FreshLayer* into = nullptr)
    {
        if (artwork.isValid() && ! placed.isEmpty())
        {
            const auto devicePlaced = deviceAreaOf (g, component, placed);

            if (copiedOneForOne (devicePlaced, artwork))
            {
                release();

                if (! (isWhole (devicePlaced.getX()) && isWhole (devicePlaced.getY())))
                {
                    drawLayer (g);
                    return;
                }

                if (into != nullptr)
                {
                    copyInto (*into, artwork, devicePlaced.getPosition().roundToInt());
                    return;
                }

                // Copied one for one, the artwork covers its own size in
                // device pixels, whatever the area it was stretched over.
                const auto deviceScale = devicePlaced.getWidth() / placed.getWidth();
                handOver (g, artwork, placed.withSize ((float) artwork.getWidth() / deviceScale,
                                                       (float) artwork.getHeight() / deviceScale));
                return;
            }
        }

        paint (g, component, area, std::forward<DrawLayer> (drawLayer));
    }

    // As above, with the artwork placed within `area` as
    // Graphics::drawImage (artwork, area, placement) places it.
    template <typename DrawLayer>
    void paintArtwork (juce::Graphics& g, const juce::Component& component, juce::Rectangle<int> area,
                       const juce::Image& artwork, juce::RectanglePlacement placement, DrawLayer&& drawLayer)
    {
        paintArtwork (g, component, area, artwork, placement.appliedTo (artwork.getBounds().toFloat(), area.toFloat()),
                      std::forward<DrawLayer> (drawLayer));
    }

    // What paintArtwork (with the same arguments) copies one for one into
    // the device pixels: the artwork itself or the layer, made first if need
    // be, and the window's device pixel its top-left pixel lands on. A null
    // image where paintArtwork draws afresh instead. `version` tells two
    // pictures in the same pixels apart: it changes whenever the layer is
    // drawn again.
    struct DevicePicture
    {
        juce::Image image;
        juce::Point<int> deviceOrigin;
        std::uint64_t version = 0;
    };

    template <typename DrawLayer>
    DevicePicture artworkPicture (juce::Graphics& g, const juce::Component& component, juce::Rectangle<int> area,
                                  const juce::Image& artwork, juce::RectanglePlacement placement, DrawLayer&& drawLayer)
    {
        const auto placed = placement.appliedTo (artwork.getBounds().toFloat(), area.toFloat());

        if (artwork.isValid() && ! placed.isEmpty())
        {
            const auto devicePlaced = deviceAreaOf (g, component, placed);

            if (copiedOneForOne (devicePlaced, artwork))
            {
                if (! (isWhole (devicePlaced.getX()) && isWhole (devicePlaced.getY())))
                    return {};

                return { artwork, devicePlaced.getPosition().roundToInt() };
            }
        }

        const auto& layer = layerFor (g, component, area, std::forward<DrawLayer> (drawLayer));

        if (layer.isNull())
            return {};

        return { layer, deviceAreaOf (g, component, area).getPosition().roundToInt(), layerVersion };
    }

    // Copies artwork whose top-left pixel lies at `deviceOrigin` (the
    // window's device pixels) into the part of a fresh layer it covers, as
    // the renderer blends it over black: each pixel's premultiplied colour.
    static void copyInto (const FreshLayer& layer, const juce::Image& artwork, juce::Point<int> deviceOrigin);

    // The layer is remade at its next paint.
    void invalidate() { stale = true; }

    static bool liesOnWholePixels (juce::Rectangle<float> r)
    {
        return isWhole (r.getX()) && isWhole (r.getY()) && isWhole (r.getWidth()) && isWhole (r.getHeight());
    }

    // The layer is remade at its next paint, and its pixels are let go now.
    void release() { image = {}; }

    // Where the framework's software renderer would draw a layer over `area`
    // one for one into rectangles of its target image, at full opacity,
    // draws it there itself, the same pixels, and returns true: an opaque
    // layer is copied, a layer with alpha blended as the renderer blends it.
    // The renderer goes through an edge table of the clip and sets or blends
    // pixel by pixel with strides it reads at run time, which takes several
    // times longer. Returns false, drawing nothing, where the renderer would
    // do anything else.
    static bool drawnStraight (juce::Graphics& g, const juce::Image& layer, juce::Rectangle<float> area);

private:
    template <typename DrawLayer>
    static void draw (DrawLayer& drawLayer, juce::Graphics& g, const FreshLayer* fresh)
    {
        if constexpr (std::is_invocable_v<DrawLayer&, juce::Graphics&, const FreshLayer*>)
            drawLayer (g, fresh);
        else
            drawLayer (g);
    }

    static bool isWhole (float v) { return v == std::round (v); }

    // Whether the renderer copies artwork placed over a device area one for
    // one: a little inside its own 0.2 %, which it tests on its transform
    // rather than on this area.
    static bool copiedOneForOne (juce::Rectangle<float> devicePlaced, const juce::Image& artwork)
    {
        const auto near = [] (float deviceSize, int artworkSize)
        {
            return std::abs (deviceSize / (float) artworkSize - 1.0f) < 0.0019f;
        };

        return near (devicePlaced.getWidth(), artwork.getWidth()) && near (devicePlaced.getHeight(), artwork.getHeight());
    }

    juce::Image::PixelFormat format;
    juce::Image image;
    bool stale = false;
    float imageScale = 0.0f;
    juce::Rectangle<int> imageArea;
    std::uint64_t layerVersion = 0;
};
