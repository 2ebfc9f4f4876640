#pragma once

#include "AccessibleGesture.h"

#include <memory>

// A parameter of a control as an accessible slider. Its value is the
// parameter's normalised value in 0 to 1, read from the control, with a step
// of 0.01 for increment and decrement; its text is the owner's readout text
// ("460 Hz"), and a text in that form ("460", "460 Hz") sets the value. Every
// change goes through the gesture, as a drag would. The title is the element's
// component title.
//
// The element is the component the client sees: the control itself, or a part
// of it when the control drives several parameters.
class ParameterSliderHandler : public juce::AccessibilityHandler
{
public:
    ParameterSliderHandler (juce::Component& element, EComponent& control, int tag,
                            std::shared_ptr<AccessibleGesture> gesture);

    static constexpr double step = 0.01;

private:
    class Value;
};
