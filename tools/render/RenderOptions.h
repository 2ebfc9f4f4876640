#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

// What the command line of tavik-render asks for. "Tavik" and "Range Hz" are
// the dial readings the editor shows; --crossover names the real crossover
// frequency instead.
struct RenderOptions
{
    juce::String inputPath;           // one input and output; empty when rendering the demo
    juce::String outputPath;
    bool demo = false;
    bool help = false;
    bool listPresets = false;

    juce::StringArray batchInputs;    // with --out-dir: every input, each rendered into outputFolder
    juce::String outputFolder;
    juce::String batchFormat;         // "wav", "aiff" or "flac"; empty keeps each input's extension
    int jobs = 0;                     // worker threads; 0 means one per core

    float amount = 30.0f;             // "Tavik" dial, 0 to 100
    int bite = 1;                     // 0 soft, 1 medium, 2 hard
    float rangeHz = 460.0f;           // "Range Hz" dial, 100 to 1000
    std::optional<float> crossoverHz; // when set, replaces rangeHz: the real crossover, 100 to 1000 Hz
    float outputGainDb = 0.0f;        // at most 0 dB; -inf allowed
    bool bypass = false;
    int bitDepth = 24;                // 16, 24 or 32
    int blockSize = 512;

    // The exact values of a --preset, each until a later option sets its
    // parameter again; a parameter without one follows the dials above.
    std::array<std::optional<float>, 5> presetValues;

    bool isBatch() const { return outputFolder.isNotEmpty(); }

    // The five normalised parameter values these options stand for.
    std::array<float, 5> normalisedParameters() const;

    // One line with the settings, both as the editor's dials read and as the
    // engine uses them (drive, crossover frequency).
    juce::String describeSettings() const;
};

struct ParsedOptions
{
    std::optional<RenderOptions> options;
    juce::String error;               // one line, set when options is empty
};

ParsedOptions parseRenderOptions (const juce::StringArray& arguments);

juce::String renderUsage();
