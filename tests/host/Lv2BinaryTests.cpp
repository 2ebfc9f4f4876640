// The built LV2 binary driven through the LV2 C API as a host drives it: what
// the bundle offers, that the control ports' values are what the processor
// renders with (in place or not, in any block sizes, stereo and mono), how bad
// control values are taken, and the output level port.

#include "Lv2Binary.h"
#include "TavikAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
    using tavik::test::Lv2Binary;
    using tavik::test::Lv2Instance;
    using Channels = std::vector<std::vector<float>>;
    using Values = std::array<float, 5>;

    constexpr Values settings { 0.7f, 0.6667f, 0.25f, 0.8f, 0.0f };

    // A bass line's range: different on each channel, with a step in level.
    Channels bassLine (int numChannels, size_t length = 24000)
    {
        Channels channels ((size_t) numChannels, std::vector<float> (length));
        for (size_t i = 0; i < length; ++i)
        {
            const double t = (double) i / 48000.0;
            const double level = i < length / 2 ? 0.3 : 0.6;
            channels[0][i] = (float) (level * std::sin (2.0 * M_PI * 55.0 * t));
            if (numChannels > 1)
                channels[1][i] = (float) (0.4 * std::sin (2.0 * M_PI * 82.4 * t) + 0.1 * std::sin (2.0 * M_PI * 1100.0 * t));
        }
        return channels;
    }

    // The processor itself, set to the values and prepared, in blocks of 512.
    Channels processorRender (const Channels& input, const Values& values)
    {
        TavikAudioProcessor processor;
        if (input.size() == 1)
        {
            juce::AudioProcessor::BusesLayout mono;
            mono.inputBuses.add (juce::AudioChannelSet::mono());
            mono.outputBuses.add (juce::AudioChannelSet::mono());
            EXPECT_TRUE (processor.setBusesLayout (mono));
        }
        for (int i = 0; i < 5; ++i)
            processor.parameterAt (i).setValueNotifyingHost (values[(size_t) i]);
        processor.prepareToPlay (48000.0, 512);

        Channels output = input;
        juce::MidiBuffer midi;
        for (size_t start = 0; start < input[0].size(); start += 512)
        {
            const auto n = (int) std::min<size_t> (512, input[0].size() - start);
            std::array<float*, 2> pointers {};
            for (size_t c = 0; c < output.size(); ++c)
                pointers[c] = output[c].data() + start;
            juce::AudioBuffer<float> block (pointers.data(), (int) output.size(), n);
            processor.processBlock (block, midi);
        }
        return output;
    }

    std::string monoUri() { return std::string (TAVIK_LV2_URI) + "#mono"; }
}

TEST (Lv2Bundle, OffersTheStereoAndTheMonoPluginAndOneUi)
{
    Lv2Binary binary;
    ASSERT_TRUE (binary.isLoaded()) << "cannot load " << TAVIK_LV2_BUNDLE;

    ASSERT_NE (binary.pluginDescriptor (0), nullptr);
    ASSERT_NE (binary.pluginDescriptor (1), nullptr);
    EXPECT_STREQ (binary.pluginDescriptor (0)->URI, TAVIK_LV2_URI);
    EXPECT_EQ (binary.pluginDescriptor (1)->URI, monoUri());
    EXPECT_EQ (binary.pluginDescriptor (2), nullptr);

    ASSERT_NE (binary.uiDescriptor (0), nullptr);
    EXPECT_EQ (std::string (binary.uiDescriptor (0)->URI), std::string (TAVIK_LV2_URI) + "#ui");
    EXPECT_EQ (binary.uiDescriptor (1), nullptr);
}

namespace
{
    struct RenderCase
    {
        const char* name;
        int numChannels;
        bool inPlace;
        std::vector<uint32_t> blockSizes;
    };

    std::ostream& operator<< (std::ostream& out, const RenderCase& c) { return out << c.name; }

    class Lv2Render : public ::testing::TestWithParam<RenderCase> {};
}

INSTANTIATE_TEST_SUITE_P (HostsBuffers, Lv2Render, ::testing::Values (
    RenderCase { "StereoBlocksOf512",         2, false, { 512 } },
    RenderCase { "StereoInPlace",             2, true,  { 512 } },
    RenderCase { "StereoInAnyBlockSizes",     2, false, { 1, 0, 333, 8192, 64, 4097 } },
    RenderCase { "MonoInPlaceAnyBlockSizes",  1, true,  { 100, 0, 7, 2048 } }),
    [] (const auto& info) { return std::string (info.param.name); });

// Values the host sets before the first block are where the plug-in starts:
// no glide, so every sample is the processor's own at those values.
TEST_P (Lv2Render, RendersWhatTheProcessorRendersAtTheControlValues)
{
    const auto& c = GetParam();
    Lv2Binary binary;
    const auto* descriptor = binary.findPlugin (c.numChannels == 2 ? TAVIK_LV2_URI : monoUri());
    ASSERT_NE (descriptor, nullptr);

    Lv2Instance plugin (*descriptor, c.numChannels, c.inPlace);
    ASSERT_TRUE (plugin.isValid());
    plugin.controls = settings;
    plugin.activate();

    const auto input = bassLine (c.numChannels);
    const auto rendered = plugin.render (input, c.blockSizes);
    const auto expected = processorRender (input, settings);
    for (size_t ch = 0; ch < expected.size(); ++ch)
        EXPECT_EQ (rendered[ch], expected[ch]) << "channel " << ch;

    EXPECT_NE (expected, processorRender (input, { 0.3f, 0.3333f, 0.4f, 1.0f, 0.0f })) << "the settings change the sound";
}

// A value that is not a number keeps the last good one; values outside 0 to 1
// count as the nearest end of the range.
TEST (Lv2Plugin, TakesBadControlValuesSafely)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    const struct { Values first, then, meaning; } cases[] {
        { settings, { nan, nan, inf, -inf, nan }, settings },
        { settings, { 1.5f, -2.0f, 7.0f, -0.1f, 3.0f }, { 1.0f, 0.0f, 1.0f, 0.0f, 1.0f } },
    };

    Lv2Binary binary;
    const auto* descriptor = binary.findPlugin (TAVIK_LV2_URI);
    ASSERT_NE (descriptor, nullptr);
    const auto input = bassLine (2, 4096);

    for (const auto& c : cases)
    {
        // Two blocks at the first values, the rest at the second: the
        // reference changes its values at the same sample.
        Lv2Instance plugin (*descriptor, 2);
        plugin.controls = c.first;
        plugin.activate();
        Channels head { { input[0].begin(), input[0].begin() + 1024 }, { input[1].begin(), input[1].begin() + 1024 } };
        Channels tail { { input[0].begin() + 1024, input[0].end() }, { input[1].begin() + 1024, input[1].end() } };
        auto rendered = plugin.render (head, { 512 });
        plugin.controls = c.then;
        const auto rest = plugin.render (tail, { 512 });

        Lv2Instance reference (*descriptor, 2);
        reference.controls = c.first;
        reference.activate();
        auto expected = reference.render (head, { 512 });
        reference.controls = c.meaning;
        const auto expectedRest = reference.render (tail, { 512 });

        EXPECT_EQ (rest, expectedRest);
        for (const auto& channel : rest)
            for (float s : channel)
                ASSERT_TRUE (std::isfinite (s));
    }
}

TEST (Lv2Plugin, ReportsTheBlocksMeanOutputLevelInDecibels)
{
    Lv2Binary binary;
    const auto* descriptor = binary.findPlugin (TAVIK_LV2_URI);
    ASSERT_NE (descriptor, nullptr);
    Lv2Instance plugin (*descriptor, 2);
    plugin.controls[4] = 1.0f;   // bypassed: the output is the input's band sum
    plugin.activate();

    plugin.render ({ std::vector<float> (512), std::vector<float> (512) }, { 512 });
    EXPECT_EQ (plugin.outputLevel, -90.0f) << "silence";

    // The level is the mean magnitude of the last block's samples, over
    // both channels.
    const auto output = plugin.render (bassLine (2, 8192), { 512 });
    double sum = 0.0;
    for (size_t c = 0; c < 2; ++c)
        for (size_t i = 8192 - 512; i < 8192; ++i)
            sum += std::abs (output[c][i]);
    const double meanDb = 20.0 * std::log10 (sum / 1024.0);
    EXPECT_NEAR (plugin.outputLevel, meanDb, 0.01);
}

// Unconnected audio ports leave the plug-in idle rather than touching memory
// it was never given.
TEST (Lv2Plugin, RunsWithoutAudioPortsWithoutFault)
{
    Lv2Binary binary;
    const auto* descriptor = binary.findPlugin (TAVIK_LV2_URI);
    ASSERT_NE (descriptor, nullptr);

    const LV2_Feature* const noFeatures[] { nullptr };
    auto* handle = descriptor->instantiate (descriptor, 44100.0, TAVIK_LV2_BUNDLE "/", noFeatures);
    ASSERT_NE (handle, nullptr);
    descriptor->activate (handle);
    descriptor->run (handle, 256);
    descriptor->deactivate (handle);
    descriptor->cleanup (handle);

    EXPECT_EQ (descriptor->instantiate (descriptor, 0.0, TAVIK_LV2_BUNDLE "/", noFeatures), nullptr) << "no sample rate";
}
