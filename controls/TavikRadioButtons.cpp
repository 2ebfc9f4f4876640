/*
 * Implements a group of up to maxButtons image buttons that maps a normalised parameter to one
 * selected button. Each button tracks hover and press itself and, on a release inside it, reports
 * its index to the group through the delegate interface. The group marks the selection and sends
 * the new value to its callback between begin and end gesture calls. setValue goes the other way,
 * from parameter to selection, and sends nothing.
 */
#include "TavikRadioButtons.h"

#include "PressableAccessibility.h"
#include "TavikResources.h"

//==============================================================================
void TavikRadioButtons::TavikRadioButton::setup (const juce::String& inactiveName, const juce::String& activeName,
                                                 const juce::String& hoverName, const juce::String& pressedName,
                                                 TavikRadioButtonDelegate* newDelegate, int newIndex)
{
    // Every state is reset, so a button set up again starts unselected.
    imageInset = 24.0f;
    delegate = newDelegate;
    index = newIndex;
    pressed = false;
    selected = false;
    hovered = false;

    inactiveImage = getNamedImage (inactiveName);
    activeImage = getNamedImage (activeName);
    hoverImage = getNamedImage (hoverName);
    pressedImage = getNamedImage (pressedName);
}

void TavikRadioButtons::TavikRadioButton::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void TavikRadioButtons::TavikRadioButton::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void TavikRadioButtons::TavikRadioButton::mouseDown (const juce::MouseEvent&)
{
    // A press changes the picture only while the pointer is also over the button.
    pressed = true;
    repaint();
}

void TavikRadioButtons::TavikRadioButton::mouseUp (const juce::MouseEvent& e)
{
    pressed = false;

    // The right and bottom edges lie outside the button.
    if (getLocalBounds().contains (e.getPosition()))
        click();

    repaint();
}

void TavikRadioButtons::TavikRadioButton::click()
{
    // A selected button ignores clicks, so selecting it again sends no gesture.
    if (! selected && delegate != nullptr)
        delegate->radioButtonClicked (index);
}

std::unique_ptr<juce::AccessibilityHandler> TavikRadioButtons::TavikRadioButton::createAccessibilityHandler()
{
    return std::make_unique<PressableHandler> (*this, juce::AccessibilityRole::radioButton,
                                               [this] { return selected; },
                                               [this] { click(); });
}

const juce::Image& TavikRadioButtons::TavikRadioButton::imageForState() const
{
    // Selection wins over hover and press; dragging off a pressed button shows the inactive image.
    if (selected)
        return activeImage;

    if (hovered)
        return pressed ? pressedImage : hoverImage;

    return inactiveImage;
}

void TavikRadioButtons::TavikRadioButton::paint (juce::Graphics& g)
{
    const auto& image = imageForState();

    // An image that is not valid draws nothing, leaving the button blank.
    if (image.isValid())
        g.drawImage (image,
                     { 0.0f, imageInset / 2.0f, (float) getWidth(), (float) getHeight() - imageInset },
                     juce::RectanglePlacement::stretchToFit);
}

//==============================================================================
TavikRadioButtons::TavikRadioButtons()
{
    setFocusContainerType (FocusContainerType::focusContainer);
}

std::unique_ptr<juce::AccessibilityHandler> TavikRadioButtons::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::group);
}

void TavikRadioButtons::setValue (float newValue)
{
    value = newValue;

    // With no buttons the value is still stored.
    if (numButtons == 0)
        return;

    // The nearest button wins: with 4 buttons, 0.3 gives round(1.2) = 1, 1.0 gives 4 and is
    // clamped to 3, and a value that rounds below zero selects none.
    auto selection = (int) std::round (newValue * (float) numButtons);

    if (selection >= numButtons)
        selection = numButtons - 1;

    for (int i = 0; i < numButtons; ++i)
    {
        buttons[(size_t) i].selected = (i == selection);
        buttons[(size_t) i].repaint();
    }
}

void TavikRadioButtons::selectIndex (int i)
{
    // Without a callback even the shown selection stays as it was.
    if (callback == nullptr || ! juce::isPositiveAndBelow (i, numButtons))
        return;

    for (int j = 0; j < numButtons; ++j)
    {
        buttons[(size_t) j].selected = (j == i);
        buttons[(size_t) j].repaint();
    }

    // The group's own value follows from the parameter on the owner's next sync.
    const auto newValue = (float) i / (float) numButtons;

    // The change is sent as one whole gesture.
    callback->beginGesture (this, tag);
    callback->valueChanged (this, tag, newValue);
    callback->endGesture (this, tag);
}

void TavikRadioButtons::radioButtonClicked (int index)
{
    selectIndex (index);
}

void TavikRadioButtons::addButton (const juce::String& inactiveName, const juce::String& activeName,
                                   const juce::String& hoverName, const juce::String& pressedName)
{
    if (numButtons == maxButtons)
        return;

    auto& button = buttons[(size_t) numButtons];
    // Every button gets the same size, 67 wide and 26 plus 24 tall; the extra height equals the
    // default inset, so the image stays 26 tall.
    button.layoutWidth = 67.0f;
    button.layoutHeight = 26.0f;
    button.extraHeight = 24.0f;
    // The index is taken before the count grows, so each index matches the button's place in the
    // array.
    button.setup (inactiveName, activeName, hoverName, pressedName, this, numButtons);
    addAndMakeVisible (button);

    ++numButtons;
}

TavikRadioButtons::TavikRadioButton* TavikRadioButtons::getButton (int i) noexcept
{
    return juce::isPositiveAndBelow (i, numButtons) ? &buttons[(size_t) i] : nullptr;
}

void TavikRadioButtons::resized()
{
    auto x = 0.0f;

    for (int i = 0; i < numButtons; ++i)
    {
        auto& button = buttons[(size_t) i];
        // Positions add up in floats and are truncated; with spacing 24 the buttons start at 0, 91
        // and 182.
        button.setBounds ((int) x, 0, (int) button.layoutWidth, (int) (button.layoutHeight + button.extraHeight));
        x += button.layoutWidth + spacing;
    }
}
