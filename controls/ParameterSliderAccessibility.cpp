/*
 * Builds the slider handler around a Value interface. It reads the parameter from the control and
 * sends every write, numeric or as text, through the shared AccessibleGesture.
 */
#include "ParameterSliderAccessibility.h"

class ParameterSliderHandler::Value : public juce::AccessibilityValueInterface
{
public:
    Value (EComponent& controlToShow, int parameterTag, std::shared_ptr<AccessibleGesture> gestureToUse)
        : control (controlToShow), tag (parameterTag), gesture (std::move (gestureToUse))
    {
    }

    bool isReadOnly() const override { return false; }

    double getCurrentValue() const override { return control.getValueForTag (tag); }

    // The gesture, not this method, rejects a value that is not finite and limits the value to 0
    // to 1.
    void setValue (double newValue) override { gesture->change (tag, (float) newValue); }

    juce::String getCurrentValueAsString() const override
    {
        if (auto* callback = control.getCallback())
            return callback->getParameterText (tag, control.getValueForTag (tag));

        // Without a callback the value is shown as a plain number with two decimal places.
        return juce::String (getCurrentValue(), 2);
    }

    void setValueAsString (const juce::String& text) override
    {
        // Without a callback, or for a text that names no value, the value stays unchanged.
        if (auto* callback = control.getCallback())
            if (const auto newValue = callback->getParameterValueForText (tag, text))
                setValue (*newValue);
    }

    AccessibleValueRange getRange() const override { return { { 0.0, 1.0 }, step }; }

private:
    EComponent& control;
    const int tag;
    const std::shared_ptr<AccessibleGesture> gesture;
};

ParameterSliderHandler::ParameterSliderHandler (juce::Component& element, EComponent& control, int tag,
                                                std::shared_ptr<AccessibleGesture> gesture)
    : juce::AccessibilityHandler (element, juce::AccessibilityRole::slider, {},
                                  { std::make_unique<Value> (control, tag, std::move (gesture)) })
{
}
