#pragma once

#include "Spectrum.h"

#include <juce_graphics/juce_graphics.h>

// The manual's pictures. Each returns the finished image, or an invalid one
// with `error` set.

// A spectrum of one signal before Tavik, in grey, under its spectrum after, in
// a panel of its own for each setting; levels from floorDb up to 0 dB.
struct SpectrumPanel
{
    juce::String label;
    Spectrum after;
};

juce::Image spectrumPanels (juce::Typeface::Ptr typeface, const juce::String& title, double floorDb,
                            const juce::String& beforeLabel, const Spectrum& before,
                            const std::vector<SpectrumPanel>& panels);

// The crossover's low band, high band and their sum at one "Range Hz" dial
// setting, from an impulse run through the engine's own filters.
juce::Image crossoverBands (juce::Typeface::Ptr typeface, float rangeDial);

// The editor's screenshot with its parts numbered and named beside it.
juce::Image labelledEditor (juce::Typeface::Ptr typeface, const juce::Image& editor);
