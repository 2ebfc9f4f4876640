#include "TypefaceFile.h"

juce::Typeface::Ptr loadTypefaceFile (const juce::File& file)
{
    juce::MemoryBlock data;

    if (! file.loadFileAsData (data) || data.getSize() == 0)
        return nullptr;

    auto typeface = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());

    // A file the font engine rejects gives a typeface without glyphs.
    juce::Path probe;
    if (typeface == nullptr || ! typeface->getOutlineForGlyph ('H', probe) || probe.isEmpty())
        return nullptr;

    return typeface;
}
