#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// An element that a client presses and that is either on or off: a radio
// button or a toggle is then checked, a list item selected. The press runs
// the same code as a click, so the owner sees what it sees for the mouse.
class PressableHandler : public juce::AccessibilityHandler
{
public:
    PressableHandler (juce::Component& element, juce::AccessibilityRole elementRole,
                      std::function<bool()> isOn, std::function<void()> press);

    juce::AccessibleState getCurrentState() const override;

private:
    const std::function<bool()> isOn;
};
