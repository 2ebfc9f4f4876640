/*
 * Mouse clicks and accessibility presses both go through clickAt, which turns a release position
 * into a new value and reports it as begin, valueChanged, end. paint picks the image for
 * currentPosition from the normal or the pressed set.
 */
#include "OMMultiSwitch.h"

#include "PressableAccessibility.h"

int OMMultiSwitch::currentPosition() const
{
    // Floors value × n; jmin keeps value 1 inside the range. For example, with n = 3 a value of 1
    // gives 3, which is limited to 2.
    return juce::jmin ((int) ((float) numPositions * value), numPositions - 1);
}

std::optional<float> OMMultiSwitch::newValueForReleaseAt (int x) const
{
    if (numPositions < 2)
        return {};

    // With two positions the value toggles between 0 and 0.5, whatever x is.
    if (numPositions == 2)
        return (float) ((currentPosition() + 1) % 2) * 0.5f;

    // Example: width 90, n = 3, x = 50 gives 50 / 90 × 3 = 1.67, which is zone 1 and selects the
    // value 1/3.
    const auto clicked = juce::jlimit (0, numPositions - 1,
                                       (int) ((float) x / (float) getWidth() * (float) numPositions));

    if (clicked == currentPosition())
        return {};

    return (float) clicked / (float) numPositions;
}

void OMMultiSwitch::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void OMMultiSwitch::mouseUp (const juce::MouseEvent& e)
{
    pressed = false;

    // A release outside the switch ends the press without a click.
    if (getLocalBounds().contains (e.getPosition()))
        clickAt (e.x);

    repaint();
}

void OMMultiSwitch::clickAt (int x)
{
    if (callback == nullptr)
        return;

    if (const auto newValue = newValueForReleaseAt (x))
    {
        setValue (*newValue);
        callback->beginGesture (this, tag);
        callback->valueChanged (this, tag, value);
        callback->endGesture (this, tag);
    }
}

std::unique_ptr<juce::AccessibilityHandler> OMMultiSwitch::createAccessibilityHandler()
{
    return std::make_unique<PressableHandler> (*this, juce::AccessibilityRole::toggleButton,
                                               [this] { return currentPosition() > 0; },
                                               [this] { clickAt (getWidth() / 2); });
}

void OMMultiSwitch::paint (juce::Graphics& g)
{
    // Array's operator[] gives an invalid image for a missing position.
    const auto image = (pressed ? pressedImages : images)[currentPosition()];

    if (image.isValid())
        g.drawImage (image, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
}
