/*
 * Gathers level figures and problem counts while a render runs, then turns them into report text.
 * RenderStatistics takes each block twice: through addInput before processing and through
 * addOutput after it. The second call depends on the flag the first one leaves for that same
 * block. fill then copies the totals into a RenderSummary, whose describe and warnings format
 * them; warnings also takes the render options so it can suggest an output gain.
 */
#include "RenderSummary.h"

#include <cmath>

namespace
{
    juce::String decibels (float linear)
    {
        // Silence, meaning a peak or RMS of zero, reads as -inf rather than taking the logarithm
        // of zero.
        if (linear <= 0.0f)
            return "-inf dBFS";
        // For example 0.5 gives 20 × log10 (0.5) ≈ -6.0 dBFS, shown to one decimal.
        return juce::String (20.0f * std::log10 (linear), 1) + " dBFS";
    }

    juce::String count (juce::int64 n, const char* singular, const char* plural)
    {
        return juce::String (n) + " " + (n == 1 ? singular : plural);
    }

    juce::String clippingWarning (const RenderSummary& s, const RenderOptions& options)
    {
        juce::StringArray channels;
        for (size_t c = 0; c < s.clippedSamples.size(); ++c)
            channels.add (juce::String (s.clippedSamples[c]) + (c == 0 ? " samples" : "") + " in channel " + juce::String ((int) c + 1));

        auto advice = juce::String ("use --bits 32 (float, never clips)");

        // The output scales with the output gain, except when bypassed, so this
        // gain, rounded down to a tenth of a dB, brings the peak under full scale.
        if (! options.bypass)
        {
            // Clipping means some sample went beyond 1.0, so the peak is above 0 dBFS here. With
            // output gain 0 dB and peak 1.5, peakDb ≈ 3.52, and (0 - 3.52) × 10 = -35.2 floors to
            // -36, which suggests -3.6 dB.
            const float peakDb = 20.0f * std::log10 (s.outputPeak);
            const float gain = std::floor ((options.outputGainDb - peakDb) * 10.0f) / 10.0f;
            advice << " or --output-gain " << juce::String (gain, 1) << " or lower";
        }

        return "the output clipped at full scale: " + channels.joinIntoString (", ") + "; peak "
             + decibels (s.outputPeak) + "; " + advice;
    }
}

juce::String RenderSummary::describe() const
{
    // Zero elapsed time would divide by zero, so the speed falls back to 0; 60 s rendered in 2 s
    // gives 30.0x.
    const double speed = elapsedSeconds > 0.0 ? durationSeconds / elapsedSeconds : 0.0;
    return "in: peak " + decibels (inputPeak) + ", RMS " + decibels (inputRms)
         + " | out: peak " + decibels (outputPeak) + ", RMS " + decibels (outputRms)
         + " | " + juce::String (durationSeconds, 2) + " s rendered in " + juce::String (elapsedSeconds, 2)
         + " s (" + juce::String (speed, 1) + "x real time)";
}

juce::StringArray RenderSummary::warnings (const RenderOptions& options) const
{
    juce::StringArray lines;

    if (lengthInSamples == 0)
        lines.add ("the input holds no samples; the output is empty");

    if (nonFiniteSamples > 0 || overflowingSamples > 0)
    {
        juce::StringArray kinds;
        if (nonFiniteSamples > 0)
            kinds.add (count (nonFiniteSamples, "sample that is", "samples that are") + " not a finite number");
        if (overflowingSamples > 0)
            kinds.add (count (overflowingSamples, "sample", "samples") + " of magnitude 1e30 or more");

        lines.add ("the input holds " + kinds.joinIntoString (" and ") + "; "
                   + count (silencedBlocks, "block", "blocks") + " holding them came out silent"
                   + "; the input levels leave them out");
    }

    bool clipped = false;
    for (auto n : clippedSamples)
        clipped = clipped || n > 0;
    if (clipped)
        lines.add (clippingWarning (*this, options));

    return lines;
}

void RenderStatistics::Level::add (float sample)
{
    const float a = std::abs (sample);
    peak = std::max (peak, a);
    // Squares are summed in double so that long renders keep their precision.
    sumOfSquares += (double) sample * sample;
    ++count;
}

float RenderStatistics::Level::rms() const
{
    return count > 0 ? (float) std::sqrt (sumOfSquares / (double) count) : 0.0f;
}

RenderStatistics::RenderStatistics (int numChannels, bool isIntegerOutput)
    : clipped ((size_t) numChannels, 0), integerOutput (isIntegerOutput)
{
}

void RenderStatistics::addInput (const juce::AudioBuffer<float>& buffer, int n)
{
    // The flag is reset for each block so that addOutput judges only the bad samples of its own
    // block.
    blockHeldBadSamples = false;

    for (int c = 0; c < buffer.getNumChannels(); ++c)
    {
        const float* samples = buffer.getReadPointer (c);
        for (int i = 0; i < n; ++i)
        {
            if (! std::isfinite (samples[i]))
            {
                ++nonFinite;
                blockHeldBadSamples = true;
                continue;
            }

            // Non-finite samples have already skipped this test, so each bad sample is counted
            // once, and neither kind enters the input level.
            if (std::abs (samples[i]) >= RenderSummary::overflowingLevel)
            {
                ++overflowing;
                blockHeldBadSamples = true;
                continue;
            }

            input.add (samples[i]);
        }
    }
}

void RenderStatistics::addOutput (const juce::AudioBuffer<float>& buffer, int n)
{
    bool silent = true;

    for (int c = 0; c < buffer.getNumChannels(); ++c)
    {
        const float* samples = buffer.getReadPointer (c);
        for (int i = 0; i < n; ++i)
        {
            output.add (samples[i]);
            silent = silent && samples[i] == 0.0f;
            // Only integer formats clip; float output keeps values beyond 1.0, so it is never
            // counted here.
            if (integerOutput && std::abs (samples[i]) > 1.0f)
                ++clipped[(size_t) c];
        }
    }

    // A block counts as silenced only when it held bad input and every output sample in every
    // channel is exactly zero.
    if (blockHeldBadSamples && silent)
        ++silencedBlocks;
}

void RenderStatistics::fill (RenderSummary& summary) const
{
    summary.inputPeak = input.peak;
    summary.inputRms = input.rms();
    summary.nonFiniteSamples = nonFinite;
    summary.overflowingSamples = overflowing;
    summary.silencedBlocks = silencedBlocks;
    summary.outputPeak = output.peak;
    summary.outputRms = output.rms();
    summary.clippedSamples = clipped;
}
