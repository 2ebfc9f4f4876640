#pragma once

// One instance of the LV2 plug-in: the processor, the host's port buffers, and
// the calls of the LV2 descriptor (instantiate, connect_port, activate, run).
// Control ports are the host's parameters; the host owns their values and
// saves them with its session, so the plug-in keeps no state of its own.

#include "Lv2PortLayout.h"
#include "TavikAudioProcessor.h"

#include <juce_audio_plugin_client/utility/juce_LinuxMessageThread.h>

#include <array>
#include <limits>

namespace tavik::lv2
{

class PluginInstance
{
public:
    PluginInstance (double sampleRate, int numChannels);

    void connectPort (uint32_t port, void* data) noexcept;
    void activate() noexcept { preparePending = true; }
    void run (uint32_t numSamples) noexcept;

    TavikAudioProcessor& getProcessor() noexcept { return *processor; }
    const PortLayout& getLayout() const noexcept { return layout; }

private:
    void takeControlValues() noexcept;
    void publishOutputLevel() noexcept;

    // The framework's message loop runs on a thread of its own while no editor
    // is open; an open editor hands it to the host's UI thread.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    juce::SharedResourcePointer<juce::MessageThread> messageThread;

    const PortLayout layout;
    const double sampleRate;
    std::unique_ptr<TavikAudioProcessor> processor;
    juce::MidiBuffer noMidi;

    std::array<const float*, 2> inputs {};
    std::array<float*, 2> outputs {};
    std::array<const float*, numParameters> controls {};
    float* outputLevel = nullptr;

    // The port values last handed to the parameters. A value is handed on
    // when it differs, so that an edit the editor has just made is not taken
    // back by the port before the host has delivered it.
    std::array<float, numParameters> lastControlValues {};
    bool preparePending = true;
};

} // namespace tavik::lv2
