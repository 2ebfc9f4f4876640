#pragma once

#include "RenderOptions.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

// Level and timing figures of one render, and what went wrong on the way
// without stopping it.
struct RenderSummary
{
    // Input levels leave out the samples that are not finite or overflow.
    float inputPeak = 0.0f, inputRms = 0.0f;     // linear
    juce::int64 nonFiniteSamples = 0;            // not a number or infinite
    juce::int64 overflowingSamples = 0;          // finite but beyond overflowingLevel
    juce::int64 silencedBlocks = 0;              // blocks that held such samples and came out silent

    float outputPeak = 0.0f, outputRms = 0.0f;
    std::vector<juce::int64> clippedSamples;     // per output channel; only 16 and 24 bits clip

    juce::int64 lengthInSamples = 0;
    double durationSeconds = 0.0;                // audio length
    double elapsedSeconds = 0.0;                 // wall-clock time taken

    // Input samples at least this large are so far beyond any audio level
    // that the processing may overflow on them.
    static constexpr float overflowingLevel = 1.0e30f;

    juce::String describe() const;

    // One line per problem: clipped output (with the output gain that would
    // avoid it, for the options used), bad input samples, an empty input.
    juce::StringArray warnings (const RenderOptions& options) const;
};

// Collects the figures of a RenderSummary block by block.
class RenderStatistics
{
public:
    explicit RenderStatistics (int numChannels, bool integerOutput);

    // Call with each input block before processing it, and with the processed
    // block afterwards.
    void addInput (const juce::AudioBuffer<float>& buffer, int n);
    void addOutput (const juce::AudioBuffer<float>& buffer, int n);

    void fill (RenderSummary& summary) const;

private:
    struct Level
    {
        float peak = 0.0f;
        double sumOfSquares = 0.0;
        juce::int64 count = 0;

        void add (float sample);
        float rms() const;
    };

    Level input, output;
    juce::int64 nonFinite = 0, overflowing = 0, silencedBlocks = 0;
    std::vector<juce::int64> clipped;
    bool integerOutput;
    bool blockHeldBadSamples = false;
};
