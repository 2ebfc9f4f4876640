#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A read-only element whose title is a text made when a client asks, for a
// component that shows something changing but takes no input.
class TextElementHandler : public juce::AccessibilityHandler
{
public:
    TextElementHandler (juce::Component& element, std::function<juce::String()> makeText)
        : juce::AccessibilityHandler (element, juce::AccessibilityRole::staticText),
          text (std::move (makeText))
    {
    }

    juce::String getTitle() const override { return text(); }

private:
    const std::function<juce::String()> text;
};
