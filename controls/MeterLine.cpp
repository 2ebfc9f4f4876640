/*
 * Draws the meter bar, and offers accessibility clients a text element only while accessibleText
 * is set.
 */
#include "MeterLine.h"

#include "TextElementAccessibility.h"

void MeterLine::paint (juce::Graphics& g)
{
    // Clamped in place, so the stored level is at most 1 after a paint; a level of 0 or below
    // draws no bar.
    if (level > 1.0f)
        level = 1.0f;

    const auto length = level * (float) getWidth();

    if (length > 0.0f)
    {
        g.setColour (juce::Colour (0xffabcec5));
        g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, length, 1.0f));
    }
}

std::unique_ptr<juce::AccessibilityHandler> MeterLine::createAccessibilityHandler()
{
    if (! accessibleText)
        return createIgnoredAccessibilityHandler (*this);

    return std::make_unique<TextElementHandler> (*this, accessibleText);
}
