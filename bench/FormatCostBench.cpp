// What a host pays per frame for Tavik in each plug-in format: the built VST3
// and the built LV2, loaded side by side in one process through the
// framework's hosting, and the built CLAP, loaded through the CLAP test
// host's library on the C API, render the same stereo signal in blocks of
// 512 frames at 48 kHz with the same settings. The turns alternate between
// the formats, and each one's fastest turn counts, the figure a shared
// machine disturbs least. Prints nanoseconds per frame for each and the
// LV2's and the CLAP's ratios to the VST3's against the goal of 1.05.
//
// Usage: tavik_format_bench VST3_BUNDLE LV2_FOLDER LV2_URI CLAP_FILE [TURNS]

#include "ClapTestHost.h"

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

    void fillBlock (juce::AudioBuffer<float>& buffer, double& phase)
    {
        for (int i = 0; i < blockSize; ++i, phase += 1.0)
        {
            const auto s = (float) (0.3 * std::sin (2.0 * juce::MathConstants<double>::pi * 55.0 * phase / sampleRate));
            buffer.setSample (0, i, s);
            buffer.setSample (1, i, 0.8f * s);
        }
    }

    // Nanoseconds per frame of one turn: blocksPerTurn blocks of a bass line,
    // each handed to `process`, which is what is timed.
    template <typename Process>
    double turn (juce::AudioBuffer<float>& buffer, double& phase, Process&& process)
    {
        double elapsed = 0.0;
        for (int b = 0; b < blocksPerTurn; ++b)
        {
            fillBlock (buffer, phase);
            const auto start = std::chrono::steady_clock::now();
            process();
            elapsed += std::chrono::duration<double, std::nano> (std::chrono::steady_clock::now() - start).count();
        }
        return elapsed / (blocksPerTurn * blockSize);
    }

    // One CLAP block in place on the buffer, with no events, as a host
    // without automation hands it over.
    struct ClapBlock
    {
        ClapBlock (const clap_plugin_t& pluginIn, juce::AudioBuffer<float>& buffer) : plugin (pluginIn)
        {
            audio.data32 = const_cast<float**> (buffer.getArrayOfWritePointers());
            audio.channel_count = 2;
            in.size = [] (const clap_input_events_t*) -> uint32_t { return 0; };
            in.get = [] (const clap_input_events_t*, uint32_t) -> const clap_event_header_t* { return nullptr; };
            out.try_push = [] (const clap_output_events_t*, const clap_event_header_t*) { return false; };
            process.frames_count = blockSize;
            process.audio_inputs = process.audio_outputs = &audio;
            process.audio_inputs_count = process.audio_outputs_count = 1;
            process.in_events = &in;
            process.out_events = &out;
        }

        void operator()() const { plugin.process (&plugin, &process); }

        const clap_plugin_t& plugin;
        clap_audio_buffer_t audio {};
        clap_input_events_t in {};
        clap_output_events_t out {};
        clap_process_t process {};
    };
}

int main (int argc, char** argv)
{
    if (argc < 5)
    {
        std::fprintf (stderr, "usage: tavik_format_bench VST3_BUNDLE LV2_FOLDER LV2_URI CLAP_FILE [TURNS]\n");
        return 2;
    }
    const int turns = argc > 5 ? std::max (1, std::atoi (argv[5])) : 5;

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

    // The CLAP with the same settings, given as a host gives them before
    // processing starts.
    const tavik::test::ClapBinary clapBinary (argv[4]);
    tavik::test::TestHost clapHost;
    tavik::test::ClapInstance clap (clapBinary, clapHost, "com.orvalmere.tavik");
    if (! clap.isValid())
    {
        std::fprintf (stderr, "cannot load %s: %s\n", argv[4], clapBinary.error.c_str());
        return 1;
    }
    const auto clapParameters = clap.parameters();
    clap.flush ({ { 0, clapParameters[0].id, 0.7 }, { 0, clapParameters[1].id, 0.6667 }, { 0, clapParameters[2].id, 0.25 } });
    clap.activate (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    const ClapBlock clapBlock (*clap.get(), buffer);
    double vst3Phase = 0.0, lv2Phase = 0.0, clapPhase = 0.0;
    double vst3Best = 1.0e30, lv2Best = 1.0e30, clapBest = 1.0e30;
    for (int t = 0; t < turns; ++t)
    {
        vst3Best = std::min (vst3Best, turn (buffer, vst3Phase, [&] { vst3->processBlock (buffer, midi); }));
        lv2Best = std::min (lv2Best, turn (buffer, lv2Phase, [&] { lv2->processBlock (buffer, midi); }));
        clapBest = std::min (clapBest, turn (buffer, clapPhase, clapBlock));
    }

    std::printf ("VST3 %.2f ns/frame, LV2 %.2f ns/frame, CLAP %.2f ns/frame "
                 "(fastest of %d turns of %d blocks of %d frames, 48 kHz stereo)\n",
                 vst3Best, lv2Best, clapBest, turns, blocksPerTurn, blockSize);
    for (const auto& [name, best] : { std::pair { "LV2", lv2Best }, std::pair { "CLAP", clapBest } })
    {
        const double ratio = best / vst3Best;
        std::printf ("%s / VST3 = %.3f, goal <= %.2f: %s\n", name, ratio, goal, ratio <= goal ? "met" : "NOT met");
    }
    return 0;
}
