#pragma once

#include "LayerCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Keeps what an image component shows as a layer in device pixels, in place
// of the framework's own buffering (Component::setBufferedToImage), which
// hands its whole buffer to the renderer at every paint, however small the
// area being painted. Where the image meets the device pixels one for one,
// the image itself is copied and no buffer is kept at all.
//
// Where something beneath draws part of what the image shows over itself, the
// layer leaves that part out: partDrawnBeneath gives it for each paint, in
// the component's coordinates (empty for none).
//
// Install with component.setCachedComponentImage (new ImageComponentLayer (component)).
class ImageComponentLayer final : public juce::CachedComponentImage
{
public:
    using PartDrawnBeneath = std::function<juce::Rectangle<int>()>;

    explicit ImageComponentLayer (juce::ImageComponent& componentToKeep, PartDrawnBeneath partDrawnBeneath = {})
        : owner (componentToKeep), drawnBeneath (std::move (partDrawnBeneath))
    {
    }

    void paint (juce::Graphics& g) override
    {
        if (drawnBeneath != nullptr)
        {
            g.excludeClipRegion (drawnBeneath());

            if (g.isClipEmpty())
                return;
        }

        // The component's own alpha, as the framework's buffering applies it.
        g.setColour (juce::Colours::black.withAlpha (owner.getAlpha()));
        layer.paintArtwork (g, owner, owner.getLocalBounds(), owner.getImage(), owner.getImagePlacement(),
                            [this] (juce::Graphics& device) { owner.paintEntireComponent (device, true); });
    }

    // What paint copies one for one into the device pixels in this context,
    // with nothing left out (see LayerCache::artworkPicture); a null image
    // where it draws afresh or the component is not opaque as a whole.
    LayerCache::DevicePicture devicePicture (juce::Graphics& g)
    {
        if (owner.getAlpha() < 1.0f)
            return {};

        return layer.artworkPicture (g, owner, owner.getLocalBounds(), owner.getImage(), owner.getImagePlacement(),
                                     [this] (juce::Graphics& device) { owner.paintEntireComponent (device, true); });
    }

    bool invalidateAll() override
    {
        layer.invalidate();
        return true;
    }

    bool invalidate (const juce::Rectangle<int>&) override { return invalidateAll(); }

    void releaseResources() override { layer.release(); }

private:
    juce::ImageComponent& owner;
    PartDrawnBeneath drawnBeneath;
    LayerCache layer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImageComponentLayer)
};
