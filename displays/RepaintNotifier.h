#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Tells its owner whenever a component asks to be repainted, for whatever
// reason, and otherwise changes nothing: the component paints itself as it
// would without it, and its repaints go on to its parent as usual.
class RepaintNotifier : public juce::CachedComponentImage
{
public:
    // The component owns the notifier once attached.
    static void attachTo (juce::Component& component, std::function<void()> onRepaint)
    {
        component.setCachedComponentImage (new RepaintNotifier (component, std::move (onRepaint)));
    }

    void paint (juce::Graphics& g) override { component.paintEntireComponent (g, false); }
    bool invalidateAll() override { onRepaint(); return true; }
    bool invalidate (const juce::Rectangle<int>&) override { onRepaint(); return true; }
    void releaseResources() override {}

private:
    RepaintNotifier (juce::Component& c, std::function<void()> callback)
        : component (c), onRepaint (std::move (callback)) {}

    juce::Component& component;
    std::function<void()> onRepaint;
};
