// The VST3's factory preset files, as the build made them through the built
// plug-in: one per preset of the table, each loaded into a fresh instance
// through the framework's VST3 hosting (as a host loads a .vstpreset) sets
// the five parameters to the preset's values.

#include "FactoryPresets.h"
#include "HostedPlugin.h"

#include <gtest/gtest.h>

namespace
{
    struct PresetLoader : juce::ExtensionsVisitor
    {
        explicit PresetLoader (const juce::MemoryBlock& presetIn) : preset (presetIn) {}
        void visitVST3Client (const VST3Client& client) override { loaded = client.setPreset (preset); }
        const juce::MemoryBlock& preset;
        bool loaded = false;
    };
}

TEST (Vst3Presets, EachFileSetsItsPresetsValues)
{
    const juce::File folder (TAVIK_VST3_PRESETS_DIR);
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles, "*.vstpreset"), (int) tavik::factoryPresets.size());

    juce::VST3PluginFormat format;
    for (const auto& preset : tavik::factoryPresets)
    {
        SCOPED_TRACE (preset.name);
        juce::MemoryBlock data;
        ASSERT_TRUE (folder.getChildFile (juce::String (preset.name) + ".vstpreset").loadFileAsData (data));

        auto plugin = tavik::test::loadPlugin (format, TAVIK_VST3_BUNDLE);
        ASSERT_NE (plugin, nullptr);
        PresetLoader loader (data);
        plugin->getExtensions (loader);
        ASSERT_TRUE (loader.loaded);

        // The host's view of the parameters after a block, as a host plays on.
        plugin->prepareToPlay (48000.0, 512);
        juce::AudioBuffer<float> silence (2, 512);
        silence.clear();
        juce::MidiBuffer midi;
        plugin->processBlock (silence, midi);

        for (int i = 0; i < tavik::numParameters; ++i)
            EXPECT_EQ (plugin->getParameters()[i]->getValue(), preset.values[(size_t) i]) << "parameter " << i;
    }
}
