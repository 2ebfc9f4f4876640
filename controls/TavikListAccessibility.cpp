/*
 * Makes each list row an accessible item that reads the list's selection and chooses its fixed
 * index when pressed.
 */
#include "TavikListAccessibility.h"

#include "PressableAccessibility.h"
#include "TavikList.h"

TavikListItemElement::TavikListItemElement (TavikList& owner, int itemIndex)
    : list (owner), index (itemIndex)
{
    // Clicks pass through to the list, which handles them with rowAt.
    setInterceptsMouseClicks (false, false);
}

std::unique_ptr<juce::AccessibilityHandler> TavikListItemElement::createAccessibilityHandler()
{
    return std::make_unique<PressableHandler> (*this, juce::AccessibilityRole::listItem,
                                               [this] { return list.selectedIndex == index; },
                                               [this] { list.chooseItem (index); });
}
