#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

// A layer of a component that stays the same from paint to paint, such as
// artwork resampled to its place, kept as an image in device pixels so that a
// paint copies it instead of resampling again. The copy is remade when the
// device scale or the layer's area changes, or after invalidate().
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
        const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        const auto deviceArea = deviceAreaOf (g, component, area);

        if (! liesOnWholePixels (deviceArea))
        {
            drawLayer (g);
            return;
        }

        if (image.isNull() || scale != imageScale || area != imageArea)
        {
            image = juce::Image (format, juce::jmax (1, juce::roundToInt (deviceArea.getWidth())),
                                 juce::jmax (1, juce::roundToInt (deviceArea.getHeight())), true);
            imageScale = scale;
            imageArea = area;

            juce::Graphics device (image);
            device.addTransform (juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()).scaled (scale));
            drawLayer (device);
        }

        handOver (g, image, area.toFloat());
    }

    // Paints a layer that drawLayer makes by drawing `artwork` within `area`
    // as Graphics::drawImage (artwork, area, placement) places it (and
    // perhaps only parts of it). Where the artwork so placed meets the device
    // pixels one for one, it is its own layer: it is copied straight from
    // where it lies, and nothing is resampled or kept.
    template <typename DrawLayer>
    void paintArtwork (juce::Graphics& g, const juce::Component& component, juce::Rectangle<int> area,
                       const juce::Image& artwork, juce::RectanglePlacement placement, DrawLayer&& drawLayer)
    {
        if (artwork.isValid())
        {
            const auto placed = placement.appliedTo (artwork.getBounds().toFloat(), area.toFloat());
            const auto devicePlaced = deviceAreaOf (g, component, placed);

            if (liesOnWholePixels (devicePlaced)
                && devicePlaced.getWidth() == (float) artwork.getWidth() && devicePlaced.getHeight() == (float) artwork.getHeight())
            {
                invalidate();
                handOver (g, artwork, placed);
                return;
            }
        }

        paint (g, component, area, std::forward<DrawLayer> (drawLayer));
    }

    // Whether artwork of `artworkSize` pixels drawn over `area` meets the
    // device pixels within a fraction `tolerance` of one for one. The
    // framework's renderer draws an image scaled by less than 0.2 % as a
    // plain copy, so a layer of such artwork would only copy it twice and
    // hold its memory. (Drawing afresh gives the layer's pixels at any scale;
    // this only tells where it costs no more.)
    static bool meetsDevicePixelsNearlyOneForOne (juce::Graphics& g, const juce::Component& component, juce::Rectangle<int> area,
                                                  juce::Rectangle<int> artworkSize, float tolerance = 0.002f)
    {
        const auto deviceArea = deviceAreaOf (g, component, area);
        const auto near = [tolerance] (float device, int pixels) { return pixels > 0 && std::abs (device / (float) pixels - 1.0f) <= tolerance; };
        return near (deviceArea.getWidth(), artworkSize.getWidth()) && near (deviceArea.getHeight(), artworkSize.getHeight());
    }

    void invalidate() { image = {}; }

private:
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

    // Draws a layer that covers `area` in device pixels. Only the part within
    // the clip is handed to the renderer: it fits an image to the clip by
    // cutting away what lies outside it, row by row over the whole image,
    // which costs far more than the copy itself when the clip is small.
    static void handOver (juce::Graphics& g, const juce::Image& layer, juce::Rectangle<float> area)
    {
        const auto inClip = ((g.getClipBounds().toFloat().getIntersection (area) - area.getPosition())
                                 * ((float) layer.getWidth() / (float) area.getWidth()))
                                .getSmallestIntegerContainer()
                                .getIntersection (layer.getBounds());

        if (inClip.isEmpty())
            return;

        g.drawImageTransformed (layer.getClippedImage (inClip),
                                juce::AffineTransform::translation ((float) inClip.getX(), (float) inClip.getY())
                                    .scaled (area.getWidth() / (float) layer.getWidth(),
                                             area.getHeight() / (float) layer.getHeight())
                                    .translated (area.getPosition()),
                                false);
    }

    static bool liesOnWholePixels (juce::Rectangle<float> r)
    {
        const auto whole = [] (float v) { return v == std::round (v); };
        return whole (r.getX()) && whole (r.getY()) && whole (r.getWidth()) && whole (r.getHeight());
    }

    juce::Image::PixelFormat format;
    juce::Image image;
    float imageScale = 0.0f;
    juce::Rectangle<int> imageArea;
};
