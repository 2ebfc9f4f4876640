#pragma once

// What the project's console hosts share: their command line, a prepared
// plug-in run over a whole buffer in blocks, and the result written as a
// 32-bit float WAV file.

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

namespace tavik::test
{

// The command line after the program's name.
inline juce::StringArray argumentsOf (int argc, char** argv)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));
    return args;
}

// A file named on the command line, relative to the working folder.
inline juce::File fileFromArgument (const juce::String& argument)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (argument);
}

// Processes `audio` in place, in blocks of up to blockSize frames, then
// releases the plug-in's resources.
inline void processInBlocks (juce::AudioPluginInstance& plugin, juce::AudioBuffer<float>& audio, int blockSize)
{
    juce::MidiBuffer midi;
    const int length = audio.getNumSamples();
    for (int start = 0; start < length; start += blockSize)
    {
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), audio.getNumChannels(), start,
                                        juce::jmin (blockSize, length - start));
        plugin.processBlock (block, midi);
    }
    plugin.releaseResources();
}

// False when the file cannot be written.
inline bool writeFloatWav (const juce::AudioBuffer<float>& audio, double sampleRate, const juce::File& output)
{
    output.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (new juce::FileOutputStream (output), sampleRate, (unsigned int) audio.getNumChannels(), 32, {}, 0));
    return writer != nullptr && writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

} // namespace tavik::test
