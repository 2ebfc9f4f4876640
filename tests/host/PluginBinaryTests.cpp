// Loads the built VST3 bundle through the framework's own VST3 hosting, as a
// host would, and checks what a host sees: identity, parameters, audio and a
// state round trip through the VST3 wrapper.

#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    // Each call makes its own VST3 format object and instance. When a description is asked for, it
    // is filled in for the identity checks below.
    std::unique_ptr<juce::AudioPluginInstance> loadPlugin (juce::PluginDescription* descriptionOut = nullptr)
    {
        juce::VST3PluginFormat format;
        return tavik::test::loadPlugin (format, TAVIK_VST3_BUNDLE, descriptionOut);
    }

    // Two identical channels of a sine at half scale, sampled at an assumed 48 kHz. For example,
    // 80 Hz over 24000 samples is half a second, which is 40 whole cycles.
    juce::AudioBuffer<float> sine (float frequency, int samples)
    {
        juce::AudioBuffer<float> buffer (2, samples);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < samples; ++i)
                buffer.setSample (c, i, 0.5f * std::sin (2.0f * juce::MathConstants<float>::pi * frequency * (float) i / 48000.0f));
        return buffer;
    }

    // Harmonics 2 to 4 of the frequency relative to the fundamental, over the buffer's second half.
    double harmonicContent (const juce::AudioBuffer<float>& audio, float frequency)
    {
        auto energyAt = [&] (double f)
        {
            double re = 0.0, im = 0.0;
            // Only the second half is summed, after the plug-in has settled. For 24000 samples at
            // 80 Hz that is samples 12000 to 23999: exactly 20 periods of 600 samples. The
            // fundamental and harmonics 2 to 4 all complete whole cycles there, so they do not
            // leak into each other.
            for (int i = audio.getNumSamples() / 2; i < audio.getNumSamples(); ++i)
            {
                re += audio.getSample (0, i) * std::cos (2.0 * juce::MathConstants<double>::pi * f * i / 48000.0);
                im += audio.getSample (0, i) * std::sin (2.0 * juce::MathConstants<double>::pi * f * i / 48000.0);
            }
            // The magnitude of channel 0's correlation with a sinusoid at f, not its square.
            return std::sqrt (re * re + im * im);
        };
        // A clean sine gives close to 0. A fundamental that is silent or cancelled makes the
        // divisor zero, and the ratio is then not a usable number.
        return (energyAt (2 * frequency) + energyAt (3 * frequency) + energyAt (4 * frequency)) / energyAt (frequency);
    }

    // The buffer is taken by value, processed in place and returned. The caller's input is left as
    // it was, and each call returns a separate buffer.
    juce::AudioBuffer<float> render (juce::AudioPluginInstance& plugin, juce::AudioBuffer<float> audio)
    {
        juce::MidiBuffer midi;
        for (int start = 0; start < audio.getNumSamples(); start += 512)
        {
            // The last block may be short: 24000 samples make 46 blocks of 512 and one of 448.
            const int n = std::min (512, audio.getNumSamples() - start);
            // Refers to audio's channels at offset start without copying them, so processBlock
            // writes straight into audio.
            juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), 2, start, n);
            plugin.processBlock (block, midi);
        }
        return audio;
    }
}

TEST (PluginBinary, HostSeesTheEffectItsParametersAndLayouts)
{
    juce::PluginDescription description;
    auto plugin = loadPlugin (&description);
    // ASSERT ends the test here, because everything below dereferences plugin.
    ASSERT_NE (plugin, nullptr) << "cannot load " << TAVIK_VST3_BUNDLE;

    EXPECT_EQ (description.name, "Tavik");
    EXPECT_EQ (description.manufacturerName, "Orvalmere");
    EXPECT_EQ (description.version, "1.1.2");
    EXPECT_FALSE (description.isInstrument);

    const auto& parameters = plugin->getParameters();
    // At least five parameters, so indices 0 to 4 below are in range; more are allowed.
    ASSERT_GE (parameters.size(), 5);
    const char* names[] = { "Tavik", "Bite", "Range Hz", "Output Gain", "Bypass" };
    // Normalised values in 0 to 1, each compared within 1e-6.
    const float defaults[] = { 0.3f, 0.3333f, 0.4f, 1.0f, 0.0f };
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (parameters[i]->getName (100), names[i]);
        EXPECT_NEAR (parameters[i]->getValue(), defaults[i], 1.0e-6f);
    }

    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_EQ (plugin->getLatencySamples(), 0);
    EXPECT_EQ (plugin->getTailLengthSeconds(), 0.0);
    EXPECT_EQ (plugin->getMainBusNumInputChannels(), 2);
    EXPECT_EQ (plugin->getMainBusNumOutputChannels(), 2);

    juce::AudioProcessor::BusesLayout monoToStereo;
    monoToStereo.inputBuses.add (juce::AudioChannelSet::mono());
    monoToStereo.outputBuses.add (juce::AudioChannelSet::stereo());
    // Only the host-side check is asked for; the layout is never applied.
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (monoToStereo));
}

TEST (PluginBinary, ProcessesAudioAndRoundTripsItsState)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);

    // 48 kHz matches the rate that sine and harmonicContent assume, and 512 matches the block size
    // render uses.
    plugin->prepareToPlay (48000.0, 512);
    // Normalised values, moved away from their defaults of 0.3 and 0.4 before any audio is
    // processed.
    plugin->getParameters()[0]->setValueNotifyingHost (0.5f);
    plugin->getParameters()[2]->setValueNotifyingHost (0.7f);

    const auto driven = render (*plugin, sine (80.0f, 24000));
    // Stops at the first sample that is not finite. Only channel 0 is checked, the same channel
    // harmonicContent measures.
    for (int i = 0; i < driven.getNumSamples(); ++i)
        ASSERT_TRUE (std::isfinite (driven.getSample (0, i)));
    EXPECT_GT (harmonicContent (driven, 80.0f), 0.05);

    plugin->getParameters()[4]->setValueNotifyingHost (1.0f);
    render (*plugin, sine (80.0f, 512));   // the block in which bypass crossfades
    // This buffer starts after the crossfade block, and its second half is the part that is
    // measured.
    const auto bypassed = render (*plugin, sine (80.0f, 24000));
    EXPECT_LT (harmonicContent (bypassed, 80.0f), 0.002);

    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);

    // A second instance from the same bundle, so its values can come only from the saved state.
    auto restored = loadPlugin();
    ASSERT_NE (restored, nullptr);
    restored->setStateInformation (state.getData(), (int) state.getSize());
    // Compares with the original's current values, including bypass at 1.0, not with the defaults.
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR (restored->getParameters()[i]->getValue(), plugin->getParameters()[i]->getValue(), 1.0e-6f) << i;

    // Only the original was prepared; the restored instance is never prepared or played.
    plugin->releaseResources();
}
