#pragma once

#include "TavikAudioProcessor.h"

#include <cmath>

// Audio for the editor's tests and benchmark: a fixed mix of two low sines
// and a little noise from a fixed seed, played through the processor until
// its display feeds hold frames.
class FixedSignal
{
public:
    explicit FixedSignal (TavikAudioProcessor& p) : processor (p)
    {
        processor.prepareToPlay (48000.0, blockSize);
    }

    // Processes blocks at `level` until both display feeds hold a frame.
    void playUntilFramesReady (float level)
    {
        do
            playBlock (level);
        while (! (processor.getModulatorFeed().isReady() && processor.getLowBandFeed().isReady()));
    }

private:
    static constexpr int blockSize = 512;

    void playBlock (float level)
    {
        for (int i = 0; i < blockSize; ++i, ++position)
        {
            noise = noise * 1664525u + 1013904223u;
            const double t = (double) position / 48000.0;
            const double tones = 0.7 * std::sin (2.0 * juce::MathConstants<double>::pi * 55.0 * t)
                                 + 0.3 * std::sin (2.0 * juce::MathConstants<double>::pi * 180.0 * t);
            const float sample = level * ((float) tones + 0.05f * ((float) (noise >> 8) / 16777216.0f - 0.5f));

            for (int c = 0; c < buffer.getNumChannels(); ++c)
                buffer.setSample (c, i, sample);
        }

        processor.processBlock (buffer, midi);
    }

    TavikAudioProcessor& processor;
    juce::AudioBuffer<float> buffer { 2, blockSize };
    juce::MidiBuffer midi;
    juce::int64 position = 0;
    juce::uint32 noise = 1u;
};
