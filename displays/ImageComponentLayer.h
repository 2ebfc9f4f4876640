#pragma once

#include "LayerCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Keeps what an image component shows as a layer in device pixels, in place
// of the framework's own buffering (Component::setBufferedToImage), which
// hands its whole buffer to the renderer at every paint, however small the
// area being painted. Where the image meets the device pixels one for one,
// the image itself is copied and no buffer is kept at all.
//
// Install with component.setCachedComponentImage (new ImageComponentLayer (component)).
class ImageComponentLayer final : public juce::CachedComponentImage
{
public:
    explicit ImageComponentLayer (juce::ImageComponent& componentToKeep) : owner (componentToKeep) {}

    void paint (juce::Graphics& g) override
    {
        // The component's own alpha, as the framework's buffering applies it.
        g.setColour (juce::Colours::black.withAlpha (owner.getAlpha()));
        layer.paintArtwork (g, owner, owner.getLocalBounds(), owner.getImage(), owner.getImagePlacement(),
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
    LayerCache layer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImageComponentLayer)
};
