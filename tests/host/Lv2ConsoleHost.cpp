// A console LV2 host on the framework's own LV2 hosting, for comparing the
// same LV2 bundle built for two platforms by what it renders.
//
//   tavik_lv2_console_host FOLDER URI render INPUT OUTPUT [NAME=VALUE ...]
//
// FOLDER is searched for LV2 bundles; URI names the plug-in among them. The
// framework's hosting also loads the default LV2 folders, before FOLDER, so
// the host refuses to run where an installed bundle there declares URI: it
// renders FOLDER's plug-in or none. NAME=VALUE sets the
// parameter called NAME to the normalised VALUE before the first block; where
// several share the name, the last of them (the framework's hosting lists a
// bundle's lv2:enabled port as a "Bypass" of its own, before the plug-in's
// parameters).
// `render` runs INPUT through the plug-in in blocks of 512 at the file's rate
// and writes 32-bit float WAV, so that no rounding hides a difference, then
// prints each parameter as "INDEX NAME VALUE", the value with all the digits
// a float needs.

#include "ConsoleRender.h"
#include "InstalledLv2Bundles.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdio>
#include <iostream>

namespace
{
    constexpr int blockSize = 512;

    int fail (const juce::String& message)
    {
        std::cerr << "tavik_lv2_console_host: " << message << std::endl;
        return 1;
    }

    std::unique_ptr<juce::AudioPluginInstance> load (juce::LV2PluginFormat& format, const juce::File& folder,
                                                     const juce::String& uri, double sampleRate, juce::String& error)
    {
        if (! folder.isDirectory())
        {
            error = "no folder " + folder.getFullPathName();
            return nullptr;
        }
        if (const auto installed = tavik::test::installedLv2BundlesDeclaring (uri, folder); ! installed.isEmpty())
        {
            error = "installed bundles also declare " + uri + " and would be loaded in place of " + folder.getFullPathName()
                    + "'s: " + tavik::test::describe (installed)
                    + " (tests/support/only_this_build.sh runs a host where nothing installed takes part)";
            return nullptr;
        }
        format.searchPathsForPlugins (juce::FileSearchPath (folder.getFullPathName()), false, false);
        juce::OwnedArray<juce::PluginDescription> found;
        format.findAllTypesForFile (found, uri);
        if (found.isEmpty())
        {
            error = "no LV2 plug-in " + uri + " in " + folder.getFullPathName();
            return nullptr;
        }
        return format.createInstanceFromDescription (*found[0], sampleRate, blockSize, error);
    }

    bool setParameters (juce::AudioPluginInstance& plugin, const juce::StringArray& settings, juce::String& error)
    {
        const auto& parameters = plugin.getParameters();
        for (const auto& setting : settings)
        {
            const auto name = setting.upToLastOccurrenceOf ("=", false, false);
            juce::AudioProcessorParameter* named = nullptr;
            for (auto* parameter : parameters)
                if (parameter->getName (100) == name)
                    named = parameter;

            const auto value = setting.fromLastOccurrenceOf ("=", false, false);
            if (! setting.containsChar ('=') || named == nullptr || ! value.containsOnly ("0123456789."))
            {
                error = "not a parameter setting: " + setting;
                return false;
            }
            named->setValueNotifyingHost (value.getFloatValue());
        }
        return true;
    }

    void printParameters (juce::AudioPluginInstance& plugin)
    {
        const auto& parameters = plugin.getParameters();
        for (int i = 0; i < parameters.size(); ++i)
            std::printf ("%d %s %.9g\n", i, parameters[i]->getName (100).toRawUTF8(), (double) parameters[i]->getValue());
    }

    int render (const juce::File& folder, const juce::String& uri, const juce::File& input, const juce::File& output,
                const juce::StringArray& settings)
    {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (input));
        if (reader == nullptr)
            return fail ("cannot read " + input.getFullPathName());

        juce::LV2PluginFormat format;
        juce::String error;
        auto plugin = load (format, folder, uri, reader->sampleRate, error);
        if (plugin == nullptr)
            return fail (error);

        const int channels = (int) reader->numChannels;
        if (plugin->getTotalNumInputChannels() != channels || plugin->getTotalNumOutputChannels() != channels)
            return fail (uri + " has " + juce::String (plugin->getTotalNumInputChannels()) + " inputs and "
                         + juce::String (plugin->getTotalNumOutputChannels()) + " outputs, the input file "
                         + juce::String (channels) + " channels");
        // The framework's LV2 hosting writes edits to the ports at the next
        // block, and its prepareToPlay makes a new instance from the ports'
        // values: the settings come after it, and reach the first block.
        plugin->prepareToPlay (reader->sampleRate, blockSize);
        if (! setParameters (*plugin, settings, error))
            return fail (error);

        const int length = (int) reader->lengthInSamples;
        juce::AudioBuffer<float> audio (channels, length);
        reader->read (&audio, 0, length, 0, true, true);

        tavik::test::processInBlocks (*plugin, audio, blockSize);
        if (! tavik::test::writeFloatWav (audio, reader->sampleRate, output))
            return fail ("cannot write " + output.getFullPathName());

        printParameters (*plugin);
        return 0;
    }
}

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI framework;

    const auto args = tavik::test::argumentsOf (argc, argv);
    const auto fileAt = [&] (int i) { return tavik::test::fileFromArgument (args[i]); };

    if (args.size() >= 5 && args[2] == "render")
        return render (fileAt (0), args[1], fileAt (3), fileAt (4), juce::StringArray (args.begin() + 5, args.size() - 5));

    return fail ("usage: tavik_lv2_console_host FOLDER URI render INPUT OUTPUT [NAME=VALUE ...]");
}
