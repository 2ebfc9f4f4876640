#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TavikList;

// One item of a TavikList as an accessible list item: a transparent child of
// the list, laid over the item's row, that takes no clicks. It is selected
// while its item is, and a press chooses the item as a click on its row does.
// The list keeps its title and bounds up to date.
class TavikListItemElement : public juce::Component
{
public:
    TavikListItemElement (TavikList& owner, int itemIndex);

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    TavikList& list;
    const int index;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TavikListItemElement)
};
