#pragma once

// One instance of the LV2 plug-in: the processor, the host's port buffers, and
// the calls of the LV2 descriptor (instantiate, connect_port, activate, run,
// and the state interface). Control ports are the host's parameters; the host
// owns their values and saves them with its session. The state interface
// only takes over the values of sessions and presets saved with 1.1.2, whose
// LV2 kept them in a state string instead (Lv2SavedState.h).

#include "Lv2PortLayout.h"
#include "Lv2SavedState.h"
#include "TavikAudioProcessor.h"

#include <juce_audio_plugin_client/utility/juce_LinuxMessageThread.h>

#include <lv2/core/lv2.h>
#include <lv2/log/log.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <array>
#include <atomic>
#include <limits>
#include <optional>

namespace tavik::lv2
{

class PluginInstance
{
public:
    PluginInstance (double sampleRate, int numChannels, const LV2_Feature* const* features);

    void connectPort (uint32_t port, void* data) noexcept;
    void activate() noexcept { preparePending = true; }
    void run (uint32_t numSamples) noexcept;

    // The state interface. A restore takes the values of a 1.1.2 state
    // string, which then run although the host's controls show others, each
    // until the host moves that control; a save stores them again while any
    // is still not shown, and stores nothing otherwise.
    LV2_State_Status restoreState (LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle);
    LV2_State_Status saveState (LV2_State_Store_Function store, LV2_State_Handle handle) const;

    // The value a parameter runs with while the host's control shows another
    // one (after such a restore); nothing when the host's control shows it.
    std::optional<float> valueHiddenFromHost (int parameter) const noexcept;

    TavikAudioProcessor& getProcessor() noexcept { return *processor; }
    const PortLayout& getLayout() const noexcept { return layout; }

private:
    void takeControlValues() noexcept;
    void publishOutputLevel() noexcept;
    void warn (const juce::String& message) const;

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

    // The host's URIDs for the state string and the log, when it maps them.
    const LV2_Log_Log* log = nullptr;
    LV2_URID stateKey = 0, stringType = 0, warningType = 0;

    // After a restore of a 1.1.2 state string: which restored values the
    // host's ports do not show, the values, and each port's value when the
    // audio thread first saw it after the restore (NaN until then). Restores
    // never overlap run(); saves and the UI may, so the flags are atomic.
    std::array<std::atomic<bool>, numParameters> hiddenFromHost {};
    ParameterValues restoredValues {};
    std::array<float, numParameters> portValuesAtRestore {};
};

} // namespace tavik::lv2
