#pragma once

#include "LayerCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The front plate's artwork over the editor, copied from a copy in device
// pixels. One area can be left out of its own paint: the display beneath
// that area draws that part of the plate itself, over its trace.
class FrameOverlay : public juce::ImageComponent
{
public:
    // An area in this component's coordinates that paint leaves out at the
    // device scales for which `when` is true.
    void leaveOut (juce::Rectangle<int> area, std::function<bool (float deviceScale)> when);

    // Paints the whole plate, nothing left out.
    void paintPlate (juce::Graphics&);

    void paint (juce::Graphics&) override;

private:
    LayerCache layer;
    juce::Rectangle<int> leftOut;
    std::function<bool (float)> leavesOut;
};
