#pragma once

// What the host tests share: the framework's message thread for the whole
// test program, and loading a built plug-in as a host would.

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace tavik::test
{

// The plug-in the format finds under the file or identifier, instantiated at
// 48 kHz for blocks of up to 512 samples; null, with a test failure for an
// error the format reports, when it cannot be loaded.
std::unique_ptr<juce::AudioPluginInstance> loadPlugin (juce::AudioPluginFormat& format,
                                                       const juce::String& fileOrIdentifier,
                                                       juce::PluginDescription* descriptionOut = nullptr);

} // namespace tavik::test
