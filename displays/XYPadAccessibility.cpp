/*
 * Gives the pad's two axes their own accessible children and keeps them laid over the pad. The
 * constructor makes the pad a focus container, adds one AxisElement per axis as a visible child,
 * and listens to the pad so each resize stretches both children over its local bounds. Each
 * child's handler is a parameter slider bound to its axis tag. Both sliders share one gesture,
 * made on first request.
 */
#include "XYPadAccessibility.h"

#include "ParameterSliderAccessibility.h"
#include "XYPad.h"

class XYPadAccessibility::AxisElement : public juce::Component
{
public:
    AxisElement (XYPadAccessibility& ownerToAsk, int axisIndex) : owner (ownerToAsk), axis (axisIndex)
    {
        setInterceptsMouseClicks (false, false);
    }

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override
    {
        auto& pad = owner.pad;
        // The tag is read when the handler is made, so the pad's axis tags must be set before any
        // client asks for it.
        const int tag = axis == 0 ? pad.getHorizontalTag() : pad.getVerticalTag();
        return std::make_unique<ParameterSliderHandler> (*this, pad, tag, owner.getGesture());
    }

private:
    XYPadAccessibility& owner;
    const int axis;
};

XYPadAccessibility::XYPadAccessibility (XYPad& padToDescribe) : pad (padToDescribe)
{
    pad.setFocusContainerType (juce::Component::FocusContainerType::focusContainer);

    for (int axis = 0; axis < 2; ++axis)
    {
        axes[(size_t) axis] = std::make_unique<AxisElement> (*this, axis);
        pad.addAndMakeVisible (*axes[(size_t) axis]);
    }

    pad.addComponentListener (this);
}

XYPadAccessibility::~XYPadAccessibility()
{
    pad.removeComponentListener (this);
}

juce::Component& XYPadAccessibility::getAxisElement (int axis)
{
    // An out-of-range index is clamped, so -1 gives the horizontal element and 5 the vertical one.
    return *axes[(size_t) juce::jlimit (0, 1, axis)];
}

void XYPadAccessibility::componentMovedOrResized (juce::Component&, bool, bool)
{
    for (auto& element : axes)
        element->setBounds (pad.getLocalBounds());
}

std::shared_ptr<AccessibleGesture> XYPadAccessibility::getGesture()
{
    if (gesture == nullptr)
        gesture = std::make_shared<AccessibleGesture> (pad, std::vector<int> { pad.getHorizontalTag(), pad.getVerticalTag() });

    return gesture;
}
