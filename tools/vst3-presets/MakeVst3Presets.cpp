// Writes one .vstpreset file per factory preset, made by the built VST3
// itself: the framework's VST3 hosting loads the plug-in, sets its five
// parameters to the preset's values, runs one block so that the processor
// takes them, and saves the component's and the controller's state in the
// preset file format. A host that loads the file restores exactly that state.
//
// Usage: tavik_vst3_presets VST3_BUNDLE OUTPUT_FOLDER

#include "FactoryPresets.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdio>

namespace
{
    int fail (const juce::String& message)
    {
        std::fprintf (stderr, "tavik_vst3_presets: %s\n", message.toRawUTF8());
        return 1;
    }

    struct PresetWriter : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override { preset = client.getPreset(); }
        juce::MemoryBlock preset;
    };
}

int main (int argc, char* argv[])
{
    if (argc != 3)
        return fail ("usage: tavik_vst3_presets VST3_BUNDLE OUTPUT_FOLDER");

    const juce::ScopedJuceInitialiser_GUI juce;
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, juce::String::fromUTF8 (argv[1]));
    if (found.isEmpty())
        return fail ("no VST3 plug-in in " + juce::String::fromUTF8 (argv[1]));

    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[2])));
    if (! folder.createDirectory())
        return fail ("cannot make " + folder.getFullPathName());

    for (const auto& preset : tavik::factoryPresets)
    {
        juce::String error;
        auto plugin = format.createInstanceFromDescription (*found[0], 48000.0, 512, error);
        if (plugin == nullptr)
            return fail ("cannot load the plug-in: " + error);

        const auto& parameters = plugin->getParameters();
        if (parameters.size() < tavik::numParameters)
            return fail ("the plug-in has too few parameters");
        for (int i = 0; i < tavik::numParameters; ++i)
            parameters[i]->setValueNotifyingHost (preset.values[(size_t) i]);

        plugin->prepareToPlay (48000.0, 512);
        juce::AudioBuffer<float> silence (2, 512);
        silence.clear();
        juce::MidiBuffer midi;
        plugin->processBlock (silence, midi);
        plugin->releaseResources();

        PresetWriter writer;
        plugin->getExtensions (writer);
        const auto file = folder.getChildFile (juce::String (preset.name) + ".vstpreset");
        if (writer.preset.isEmpty() || ! file.replaceWithData (writer.preset.getData(), writer.preset.getSize()))
            return fail ("cannot write " + file.getFullPathName());
        std::printf ("%s\n", file.getFullPathName().toRawUTF8());
    }
    return 0;
}
