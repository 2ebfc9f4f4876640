// What a host pays per frame for Tavik in each plug-in format: the built VST3
// and the built LV2, loaded side by side in one process through the
// framework's hosting, render the same stereo signal in blocks of 512 frames
// at 48 kHz with the same settings. The turns alternate between the formats,
// and each side's fastest turn counts, the figure a shared machine disturbs
// least. Prints nanoseconds per frame for each and the LV2's ratio to the
// VST3's against the goal of 1.05.
//
// Usage: tavik_format_bench VST3_BUNDLE LV2_FOLDER LV2_URI [TURNS]

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    constexpr int blocksPerTurn = 2000;   // about 21 s of audio
    constexpr double goal = 1.05;

    std::unique_ptr<juce::AudioPluginInstance> load (juce::AudioPluginFormat& format, const juce::String& file)
    {
        juce::OwnedArray<juce::PluginDescription> found;
        format.findAllTypesForFile (found, file);
        if (found.isEmpty())
            return nullptr;

        juce::String error;
        auto instance = format.createInstanceFromDescription (*found[0], sampleRate, blockSize, error);
        if (instance == nullptr)
            std::fprintf (stderr, "%s\n", error.toRawUTF8());
        return instance;
    }

    // Non-default settings, set by name as a host's generic controls do.
    void configure (juce::AudioPluginInstance& plugin)
    {
        const std::pair<const char*, float> settings[] { { "Tavik", 0.7f }, { "Bite", 0.6667f }, { "Range Hz", 0.25f } };
        for (auto* p : plugin.getParameters())
            for (const auto& [name, value] : settings)
                if (p->getName (100) == name)
                    p->setValueNotifyingHost (value);
        plugin.prepareToPlay (sampleRate, blockSize);
    }

    // Nanoseconds per frame of one turn: blocksPerTurn blocks of a bass line.
    double turn (juce::AudioPluginInstance& plugin, juce::AudioBuffer<float>& buffer, double& phase)
    {
        juce::MidiBuffer midi;
        double elapsed = 0.0;
        for (int b = 0; b < blocksPerTurn; ++b)
        {
            for (int i = 0; i < blockSize; ++i, phase += 1.0)
            {
                const auto s = (float) (0.3 * std::sin (2.0 * juce::MathConstants<double>::pi * 55.0 * phase / sampleRate));
                buffer.setSample (0, i, s);
                buffer.setSample (1, i, 0.8f * s);
            }
            const auto start = std::chrono::steady_clock::now();
            plugin.processBlock (buffer, midi);
            elapsed += std::chrono::duration<double, std::nano> (std::chrono::steady_clock::now() - start).count();
        }
        return elapsed / (blocksPerTurn * blockSize);
    }
}

int main (int argc, char** argv)
{
    if (argc < 4)
    {
        std::fprintf (stderr, "usage: tavik_format_bench VST3_BUNDLE LV2_FOLDER LV2_URI [TURNS]\n");
        return 2;
    }
    const int turns = argc > 4 ? std::max (1, std::atoi (argv[4])) : 5;

    const juce::ScopedJuceInitialiser_GUI juce;
    juce::VST3PluginFormat vst3Format;
    juce::LV2PluginFormat lv2Format;
    lv2Format.searchPathsForPlugins (juce::FileSearchPath (argv[2]), false, false);

    auto vst3 = load (vst3Format, argv[1]);
    auto lv2 = load (lv2Format, argv[3]);
    if (vst3 == nullptr || lv2 == nullptr)
    {
        std::fprintf (stderr, "cannot load %s\n", vst3 == nullptr ? argv[1] : argv[3]);
        return 1;
    }
    configure (*vst3);
    configure (*lv2);

    juce::AudioBuffer<float> buffer (2, blockSize);
    double vst3Phase = 0.0, lv2Phase = 0.0;
    double vst3Best = 1.0e30, lv2Best = 1.0e30;
    for (int t = 0; t < turns; ++t)
    {
        vst3Best = std::min (vst3Best, turn (*vst3, buffer, vst3Phase));
        lv2Best = std::min (lv2Best, turn (*lv2, buffer, lv2Phase));
    }

    const double ratio = lv2Best / vst3Best;
    std::printf ("VST3 %.2f ns/frame, LV2 %.2f ns/frame (fastest of %d turns of %d blocks of %d frames, 48 kHz stereo)\n",
                 vst3Best, lv2Best, turns, blocksPerTurn, blockSize);
    std::printf ("LV2 / VST3 = %.3f, goal <= %.2f: %s\n", ratio, goal, ratio <= goal ? "met" : "NOT met");
    return 0;
}
