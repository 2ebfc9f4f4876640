/*
 * Turns text into outline paths at a chosen capital height rather than a font height, using the
 * share of the font's height that 'H' takes up. The centred form then moves the finished outline
 * so its ink is centred on a point and its baseline sits on a given y.
 */
#include "Typography.h"

#include "TypefaceFile.h"

namespace
{

    // Capital height of the font as a fraction of its height, measured on 'H'.
    float capHeightRatio (juce::Typeface::Ptr typeface)
    {
        // Typeface outlines come at a font height of one, so the height of the path's bounds is
        // already the fraction.
        juce::Path h;
        typeface->getOutlineForGlyph ('H', h);
        return h.getBounds().getHeight();
    }
}

bool ArtworkFonts::load (const juce::File& regularFile, const juce::File& mediumFile)
{
    regular = loadTypefaceFile (regularFile);
    medium = loadTypefaceFile (mediumFile);
    return regular != nullptr && medium != nullptr;
}

juce::Path textOutline (juce::Typeface::Ptr typeface, const juce::String& text,
                        float capHeight, float tracking)
{
    // For example, a cap height of 14 with 'H' at 0.7 of the font height gives a font 20 high.
    const auto fontHeight = capHeight / capHeightRatio (typeface);
    const auto font = juce::Font (typeface).withHeight (fontHeight).withExtraKerningFactor (tracking);

    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);

    juce::Path outline;
    glyphs.createPath (outline);
    return outline;
}

juce::Path centredTextOutline (juce::Typeface::Ptr typeface, const juce::String& text,
                               float capHeight, float tracking,
                               float centreX, float baselineY)
{
    auto outline = textOutline (typeface, text, capHeight, tracking);
    const auto ink = outline.getBounds();
    // The line of text was laid with its baseline at y 0, so adding baselineY puts the baseline
    // there; only x is centred on the ink.
    outline.applyTransform (juce::AffineTransform::translation (centreX - ink.getCentreX(), baselineY));
    return outline;
}
