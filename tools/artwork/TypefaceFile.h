#pragma once

#include <juce_graphics/juce_graphics.h>

// A typeface from a TrueType file; null when the file cannot be read or the
// font engine gives it no glyphs.
juce::Typeface::Ptr loadTypefaceFile (const juce::File& file);
