#pragma once

#include "LayerCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// An image component whose picture is kept in device pixels: the image is
// resampled to the component once per device scale (and again whenever it is
// replaced), and every paint after that copies it.
class LayeredImageComponent : public juce::ImageComponent
{
public:
    void paint (juce::Graphics& g) override
    {
        if (paintedElsewhere != nullptr)
        {
            const auto area = paintedElsewhere (g.getInternalContext().getPhysicalPixelScaleFactor());

            if (! area.isEmpty())
            {
                g.excludeClipRegion (area);

                if (g.isClipEmpty())
                    return;
            }
        }

        paintPicture (g);
    }

    // Paints the picture, all of it that lies within the clip, through the
    // kept copy wherever the component lies on whole device pixels.
    void paintPicture (juce::Graphics& g)
    {
        if (getImage() != shownImage)
        {
            shownImage = getImage();
            layer.invalidate();
        }

        layer.paint (g, *this, getLocalBounds(), [this] (juce::Graphics& l) { juce::ImageComponent::paint (l); });
    }

    // The area, in this component's coordinates, that another component
    // paints this one's picture in, at a given device scale: left out of this
    // one's paint. Empty where there is none.
    std::function<juce::Rectangle<int> (float deviceScale)> paintedElsewhere;

private:
    LayerCache layer;
    juce::Image shownImage;
};
