#pragma once

#include "AccessibleGesture.h"

#include <array>
#include <memory>

class XYPad;

// The pad's two axes as accessible sliders: two transparent children that
// cover the pad and take no clicks, the horizontal axis first. A change of
// either moves the handle as a drag does: the pad reports both parameters,
// inside one gesture on each that the two axes share. The owner gives each
// element its title.
class XYPadAccessibility : private juce::ComponentListener
{
public:
    explicit XYPadAccessibility (XYPad& padToDescribe);
    ~XYPadAccessibility() override;

    // 0 for the horizontal axis, 1 for the vertical one.
    juce::Component& getAxisElement (int axis);

private:
    class AxisElement;

    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    std::shared_ptr<AccessibleGesture> getGesture();

    XYPad& pad;
    std::shared_ptr<AccessibleGesture> gesture;     // made once the pad knows its axes
    std::array<std::unique_ptr<AxisElement>, 2> axes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XYPadAccessibility)
};
