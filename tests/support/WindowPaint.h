#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What a desktop window does with a top-level component, without the window:
// the areas that the component and its children invalidate are collected, and
// a later paint covers only those areas, in device pixels, each cleared first
// and then drawn through the scale with the clip limited to them, the way the
// framework's Linux window peer paints into its back buffer.

// Collects the areas a top-level component invalidates, in its own
// coordinates. The component owns the collector once attached; it must not
// be painted through its cached image (a top-level component never is).
class InvalidatedAreas : public juce::CachedComponentImage
{
public:
    static InvalidatedAreas& attachTo (juce::Component& topLevel)
    {
        auto* collector = new InvalidatedAreas (topLevel);
        topLevel.setCachedComponentImage (collector);
        collector->areas.clear();
        return *collector;
    }

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { areas.add (component.getLocalBounds()); return false; }
    bool invalidate (const juce::Rectangle<int>& area) override { areas.add (area); return false; }
    void releaseResources() override {}

    juce::RectangleList<int> areas;

private:
    explicit InvalidatedAreas (juce::Component& c) : component (c) {}

    juce::Component& component;
};

// The areas in device pixels at `scale`, each widened to whole pixels.
inline juce::RectangleList<int> deviceAreas (const juce::RectangleList<int>& areas, float scale, juce::Rectangle<int> imageBounds)
{
    juce::RectangleList<int> device;
    for (const auto& area : areas)
        device.add ((area.toFloat() * scale).getSmallestIntegerContainer());
    device.clipTo (imageBounds);
    return device;
}

// Clears the given areas of an image, in device pixels, as the peer clears
// its back buffer before painting into it.
inline void clearDeviceAreas (juce::Image& image, const juce::RectangleList<int>& device)
{
    for (const auto& area : device)
        image.clear (area);
}

// Paints the given areas (device pixels) of a top-level component into an
// image of it at `scale`, over whatever they hold.
inline void paintDeviceAreas (juce::Component& topLevel, juce::Image& image, float scale, const juce::RectangleList<int>& device)
{
    juce::LowLevelGraphicsSoftwareRenderer context (image, {}, device);
    context.addTransform (juce::AffineTransform::scale (scale));
    juce::Graphics g (context);
    topLevel.paintEntireComponent (g, true);
}

// Paints the given areas (the component's coordinates) of a top-level
// component into an image of it at `scale`, each cleared first, leaving the
// rest of the image as it was.
inline void paintAreas (juce::Component& topLevel, juce::Image& image, float scale, const juce::RectangleList<int>& areas)
{
    const auto device = deviceAreas (areas, scale, image.getBounds());
    if (device.isEmpty())
        return;

    clearDeviceAreas (image, device);
    paintDeviceAreas (topLevel, image, scale, device);
}
