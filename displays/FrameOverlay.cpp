/*
 * Paints the plate through its LayerCache, first clipping away the stored area whenever the stored
 * predicate accepts the context's device scale.
 */
#include "FrameOverlay.h"

void FrameOverlay::leaveOut (juce::Rectangle<int> area, std::function<bool (float)> when)
{
    leftOut = area;
    leavesOut = std::move (when);
    repaint();
}

void FrameOverlay::paintPlate (juce::Graphics& g)
{
    layer.paint (g, *this, getLocalBounds(), [this] (juce::Graphics& device) { ImageComponent::paint (device); });
}

void FrameOverlay::paint (juce::Graphics& g)
{
    // With no predicate set, nothing is left out.
    if (leavesOut != nullptr && leavesOut (g.getInternalContext().getPhysicalPixelScaleFactor()))
        g.excludeClipRegion (leftOut);

    paintPlate (g);
}
