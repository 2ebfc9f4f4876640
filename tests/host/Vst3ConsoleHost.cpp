// A console VST3 host on the framework's own VST3 hosting, for comparing the
// same plug-in built for two platforms: what it renders and what its state
// holds.
//
//   tavik_vst3_console_host MODULE render INPUT OUTPUT [INDEX=VALUE ...]
//   tavik_vst3_console_host MODULE save-state FILE [INDEX=VALUE ...]
//   tavik_vst3_console_host MODULE load-state FILE
//
// MODULE is what the framework's hosting opens: the bundle folder on Linux,
// the module file inside the bundle (Contents/x86_64-win/Tavik.vst3) on
// Windows. INDEX=VALUE sets parameter INDEX to the normalised VALUE before
// anything else happens. `render` runs INPUT through the plug-in in blocks of
// 512 at the file's rate and writes 32-bit float WAV, so that no rounding
// hides a difference. Every command then prints each parameter as
// "INDEX NAME VALUE", the value with all the digits a float needs.

#include "ConsoleRender.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdio>
#include <iostream>

namespace
{
    constexpr int blockSize = 512;

    int fail (const juce::String& message)
    {
        std::cerr << "tavik_vst3_console_host: " << message << std::endl;
        return 1;
    }

    std::unique_ptr<juce::AudioPluginInstance> load (const juce::String& module, double sampleRate, juce::String& error)
    {
        juce::VST3PluginFormat format;
        juce::OwnedArray<juce::PluginDescription> found;
        format.findAllTypesForFile (found, module);
        if (found.isEmpty())
        {
            error = "no VST3 plug-in in " + module;
            return nullptr;
        }
        return format.createInstanceFromDescription (*found[0], sampleRate, blockSize, error);
    }

    bool setParameters (juce::AudioPluginInstance& plugin, const juce::StringArray& settings, juce::String& error)
    {
        const auto& parameters = plugin.getParameters();
        for (const auto& setting : settings)
        {
            const int index = setting.upToFirstOccurrenceOf ("=", false, false).getIntValue();
            if (! setting.containsChar ('=') || ! juce::isPositiveAndBelow (index, parameters.size()))
            {
                error = "not a parameter setting: " + setting;
                return false;
            }
            parameters[index]->setValueNotifyingHost (setting.fromFirstOccurrenceOf ("=", false, false).getFloatValue());
        }
        return true;
    }

    void printParameters (juce::AudioPluginInstance& plugin)
    {
        const auto& parameters = plugin.getParameters();
        for (int i = 0; i < parameters.size(); ++i)
            std::printf ("%d %s %.9g\n", i, parameters[i]->getName (100).toRawUTF8(), (double) parameters[i]->getValue());
    }

    int render (const juce::String& module, const juce::File& input, const juce::File& output, const juce::StringArray& settings)
    {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (input));
        if (reader == nullptr)
            return fail ("cannot read " + input.getFullPathName());

        const int channels = (int) reader->numChannels;
        const int length = (int) reader->lengthInSamples;
        juce::AudioBuffer<float> audio (channels, length);
        reader->read (&audio, 0, length, 0, true, true);

        juce::String error;
        auto plugin = load (module, reader->sampleRate, error);
        if (plugin == nullptr)
            return fail (error);

        const auto layout = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        juce::AudioProcessor::BusesLayout buses;
        buses.inputBuses.add (layout);
        buses.outputBuses.add (layout);
        if (! plugin->setBusesLayout (buses))
            return fail ("the plug-in refuses " + juce::String (channels) + " channels in and out");
        if (! setParameters (*plugin, settings, error))
            return fail (error);

        plugin->prepareToPlay (reader->sampleRate, blockSize);
        tavik::test::processInBlocks (*plugin, audio, blockSize);
        if (! tavik::test::writeFloatWav (audio, reader->sampleRate, output))
            return fail ("cannot write " + output.getFullPathName());

        printParameters (*plugin);
        return 0;
    }

    int saveState (const juce::String& module, const juce::File& file, const juce::StringArray& settings)
    {
        juce::String error;
        auto plugin = load (module, 48000.0, error);
        if (plugin == nullptr || ! setParameters (*plugin, settings, error))
            return fail (error);

        juce::MemoryBlock state;
        plugin->getStateInformation (state);
        if (state.isEmpty() || ! file.replaceWithData (state.getData(), state.getSize()))
            return fail ("cannot save the state to " + file.getFullPathName());

        printParameters (*plugin);
        return 0;
    }

    int loadState (const juce::String& module, const juce::File& file)
    {
        juce::MemoryBlock state;
        if (! file.loadFileAsData (state) || state.isEmpty())
            return fail ("cannot read a state from " + file.getFullPathName());

        juce::String error;
        auto plugin = load (module, 48000.0, error);
        if (plugin == nullptr)
            return fail (error);

        plugin->setStateInformation (state.getData(), (int) state.getSize());
        printParameters (*plugin);
        return 0;
    }
}

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI framework;

    const auto args = tavik::test::argumentsOf (argc, argv);
    const auto fileAt = [&] (int i) { return tavik::test::fileFromArgument (args[i]); };

    if (args.size() >= 4 && args[1] == "render")
        return render (args[0], fileAt (2), fileAt (3), juce::StringArray (args.begin() + 4, args.size() - 4));
    if (args.size() >= 3 && args[1] == "save-state")
        return saveState (args[0], fileAt (2), juce::StringArray (args.begin() + 3, args.size() - 3));
    if (args.size() == 3 && args[1] == "load-state")
        return loadState (args[0], fileAt (2));

    return fail ("usage: tavik_vst3_console_host MODULE render INPUT OUTPUT [INDEX=VALUE ...]\n"
                 "       tavik_vst3_console_host MODULE save-state FILE [INDEX=VALUE ...]\n"
                 "       tavik_vst3_console_host MODULE load-state FILE");
}
