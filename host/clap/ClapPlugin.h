#pragma once

// One instance of the CLAP plug-in: the processor, the host's interfaces, and
// the plug-in's calls with the extensions it offers (audio-ports, params,
// state, latency, gui and timer-support). Parameter events apply at their own
// sample: process() splits the block at each event's time.

#include "EditQueue.h"
#include "TavikAudioProcessor.h"

#if JUCE_LINUX || JUCE_BSD
 #include <juce_audio_plugin_client/utility/juce_LinuxMessageThread.h>
#endif

#include <clap/events.h>
#include <clap/ext/params.h>
#include <clap/ext/state.h>
#include <clap/host.h>
#include <clap/plugin.h>
#include <clap/process.h>

#include <atomic>
#include <memory>

namespace tavik::clap
{

class EditorView;
struct CloseEditorView { void operator() (EditorView*) const; };

class PluginInstance : private juce::AudioProcessorParameter::Listener
{
public:
    PluginInstance (const clap_host_t* host, const clap_plugin_descriptor_t* descriptor, int numChannels);
    ~PluginInstance() override;

    const clap_plugin_t* getPlugin() const noexcept { return &plugin; }
    static PluginInstance& of (const clap_plugin_t* plugin) noexcept;

    int getNumChannels() const noexcept { return numChannels; }
    TavikAudioProcessor& getProcessor() noexcept { return *processor; }
    const clap_host_t* getHost() const noexcept { return host; }

    // The plug-in's calls.
    bool init();
    bool activate (double sampleRate, uint32_t maxFrames);
    void deactivate() noexcept { active = false; }
    clap_process_status process (const clap_process_t& process) noexcept;
    const void* extension (const char* id) const;

    // params
    bool valueOf (clap_id id, double& value) const noexcept;
    void flush (const clap_input_events_t* in, const clap_output_events_t* out) noexcept;

    // state
    bool save (const clap_ostream_t& stream);
    bool load (const clap_istream_t& stream);

    // gui, while one is open (ClapGui.cpp).
    std::unique_ptr<EditorView, CloseEditorView> editorView;

private:
    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;
    void queueEdit (const Edit& edit);

    void takeEvent (const clap_event_header_t& event) noexcept;
    void processFrames (float* const* channels, uint32_t start, uint32_t count) noexcept;
    void sendEdits (const clap_output_events_t* out) noexcept;

    // The framework is set up while any instance lives; on Linux its message
    // loop runs on a thread of its own unless an editor hands it to the
    // host's main thread.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
   #if JUCE_LINUX || JUCE_BSD
    juce::SharedResourcePointer<juce::MessageThread> messageThread;
   #endif

    const clap_host_t* const host;
    const clap_host_params_t* hostParams = nullptr;
    const int numChannels;
    clap_plugin_t plugin;

    std::unique_ptr<TavikAudioProcessor> processor;
    juce::MidiBuffer noMidi;
    EditQueue edits;

    double sampleRate = 44100.0;
    bool active = false;
    // The first block after activation starts from the values set by then,
    // those at its first sample included, without a glide.
    bool preparePending = true;
    // While a state loads, the values it sets are not the user's edits.
    std::atomic<bool> loadingState { false };
};

} // namespace tavik::clap
