/*
 * Adds the press action, and reports the on state as selected for a list item and as checked for
 * every other role.
 */
#include "PressableAccessibility.h"

PressableHandler::PressableHandler (juce::Component& element, juce::AccessibilityRole elementRole,
                                    std::function<bool()> isOnNow, std::function<void()> press)
    : juce::AccessibilityHandler (element, elementRole,
                                  juce::AccessibilityActions().addAction (juce::AccessibilityActionType::press, std::move (press))),
      isOn (std::move (isOnNow))
{
}

juce::AccessibleState PressableHandler::getCurrentState() const
{
    // Starts from the base state so that its other flags are kept; isOn is asked afresh on every
    // query.
    auto state = juce::AccessibilityHandler::getCurrentState();

    if (getRole() == juce::AccessibilityRole::listItem)
        return isOn() ? state.withSelectable().withSelected() : state.withSelectable();

    return isOn() ? state.withCheckable().withChecked() : state.withCheckable();
}
