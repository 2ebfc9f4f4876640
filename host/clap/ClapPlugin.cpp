/*
 * Presents a TavikAudioProcessor to a CLAP host as one plug-in instance. PluginInstance fills the
 * clap_plugin_t table, whose calls find their instance again through `of`. The instance answers
 * the audio-ports, params, state and latency extensions itself and hands any other ID to the
 * editor code. Host parameter events are applied at their own frame during process, or in flush.
 * Changes made on the processor's side go the other way: they are queued as Edit records, and
 * sendEdits turns them into output events. activate records the rate and sets preparePending, and
 * the next process call prepares the processor before any audio runs.
 */
#include "ClapPlugin.h"

#include "ClapGui.h"
#include "ClapParameters.h"
#include "ProcessorForChannels.h"

#include <clap/ext/audio-ports.h>
#include <clap/ext/latency.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace tavik::clap
{

namespace
{
    // The most a state may hold; Tavik's own is five values.
    constexpr size_t largestState = 4096;

    // A state is Tavik's when it is its five values, each from 0 to 1, as
    // the processor writes them (little-endian floats).
    bool isTavikState (const juce::MemoryBlock& state)
    {
        // Only exactly five floats, 20 bytes, can be Tavik's state.
        if (state.getSize() != (size_t) numParameters * sizeof (float))
            return false;

        for (int i = 0; i < numParameters; ++i)
        {
            uint32_t bits;
            // memcpy reads each value without assuming the block is aligned for floats.
            std::memcpy (&bits, static_cast<const char*> (state.getData()) + (size_t) i * sizeof (float), sizeof bits);
            // The processor's stream writes little-endian, so the bytes are swapped on a
            // big-endian machine.
            bits = juce::ByteOrder::swapIfBigEndian (bits);
            float value;
            std::memcpy (&value, &bits, sizeof value);
            // The negated test rejects NaN as well as values outside 0 to 1.
            if (! (value >= 0.0f && value <= 1.0f))
                return false;
        }
        return true;
    }

    // There is one main port each way, and its channel count is the instance's count.
    const clap_plugin_audio_ports_t audioPorts {
        [] (const clap_plugin_t*, bool) -> uint32_t { return 1; },
        [] (const clap_plugin_t* plugin, uint32_t index, bool isInput, clap_audio_port_info_t* info)
        {
            if (index != 0 || info == nullptr)
                return false;

            const int channels = PluginInstance::of (plugin).getNumChannels();
            *info = {};
            info->id = 0;
            // `*info` was zeroed just before, so the copied name stays terminated.
            std::strncpy (info->name, isInput ? "Input" : "Output", sizeof (info->name) - 1);
            info->flags = CLAP_AUDIO_PORT_IS_MAIN;
            info->channel_count = (uint32_t) channels;
            info->port_type = channels == 1 ? CLAP_PORT_MONO : CLAP_PORT_STEREO;
            // The output may be the input's own memory.
            info->in_place_pair = 0;
            return true;
        },
    };

    // The params calls in CLAP's order: count, get_info, get_value, value_to_text, text_to_value
    // and flush.
    const clap_plugin_params_t params {
        [] (const clap_plugin_t*) -> uint32_t { return numParameters; },
        [] (const clap_plugin_t*, uint32_t index, clap_param_info_t* info)
        {
            // Indexes run from 0 to numParameters - 1.
            if (index >= (uint32_t) numParameters || info == nullptr)
                return false;
            describeParameter ((int) index, *info);
            return true;
        },
        [] (const clap_plugin_t* plugin, clap_id id, double* value)
        {
            // An unknown ID or a null output pointer gives false.
            return value != nullptr && PluginInstance::of (plugin).valueOf (id, *value);
        },
        [] (const clap_plugin_t*, clap_id id, double value, char* display, uint32_t size)
        {
            const int index = parameterIndexOf (id);
            if (index < 0 || display == nullptr || size == 0)
                return false;
            const auto text = textOf (index, value);
            // Text too long for the host's buffer is cut to fit; for example, a size of 4 turns
            // "-6.02 dB" into "-6.".
            const auto length = std::min<size_t> (text.size(), size - 1);
            std::memcpy (display, text.data(), length);
            display[length] = '\0';
            return true;
        },
        [] (const clap_plugin_t*, clap_id id, const char* display, double* value)
        {
            const int index = parameterIndexOf (id);
            if (index < 0 || value == nullptr)
                return false;
            // When the text is not recognised, `*value` is left as it was.
            const auto parsed = valueOfText (index, display);
            if (parsed)
                *value = *parsed;
            return parsed.has_value();
        },
        [] (const clap_plugin_t* plugin, const clap_input_events_t* in, const clap_output_events_t* out)
        {
            PluginInstance::of (plugin).flush (in, out);
        },
    };

    const clap_plugin_state_t state {
        [] (const clap_plugin_t* plugin, const clap_ostream_t* stream)
        { return stream != nullptr && PluginInstance::of (plugin).save (*stream); },
        [] (const clap_plugin_t* plugin, const clap_istream_t* stream)
        { return stream != nullptr && PluginInstance::of (plugin).load (*stream); },
    };

    // The host's event at `index`; nothing for a list that has none there.
    const clap_event_header_t* eventAt (const clap_input_events_t* in, uint32_t index) noexcept
    {
        return in->get != nullptr ? in->get (in, index) : nullptr;
    }

    // The effect reports no latency.
    const clap_plugin_latency_t latency { [] (const clap_plugin_t*) -> uint32_t { return 0; } };
}

// The processor's bus layout is set from the channel count: mono for 1, stereo otherwise.
PluginInstance::PluginInstance (const clap_host_t* hostIn, const clap_plugin_descriptor_t* descriptor, int channels)
    : host (hostIn), numChannels (channels), processor (makeProcessorForChannels (channels))
{
    // The fields in CLAP's order: descriptor, plugin_data, init, destroy, activate, deactivate,
    // start_processing, stop_processing, reset, process, get_extension and on_main_thread. The
    // destroy call deletes the instance that the factory created with new.
    plugin = {
        descriptor,
        this,
        [] (const clap_plugin_t* p) { return of (p).init(); },
        [] (const clap_plugin_t* p) { delete &of (p); },
        [] (const clap_plugin_t* p, double rate, uint32_t, uint32_t maxFrames) { return of (p).activate (rate, maxFrames); },
        [] (const clap_plugin_t* p) { of (p).deactivate(); },
        [] (const clap_plugin_t*) { return true; },
        [] (const clap_plugin_t*) {},
        // A reset starts the next block afresh from the values set by then.
        [] (const clap_plugin_t* p) { of (p).preparePending = true; },
        [] (const clap_plugin_t* p, const clap_process_t* process)
        { return process != nullptr ? of (p).process (*process) : CLAP_PROCESS_ERROR; },
        [] (const clap_plugin_t* p, const char* id) { return id != nullptr ? of (p).extension (id) : nullptr; },
        [] (const clap_plugin_t*) {},
    };

    // Listening to every parameter lets changes made on the processor's side be queued for the
    // host.
    for (int i = 0; i < numParameters; ++i)
        processor->parameterAt (i).addListener (this);
}

// The editor goes first, while the parameters still have this listener attached.
PluginInstance::~PluginInstance()
{
    // A host may destroy the instance with its editor still open.
    closeEditor (*this);

    for (int i = 0; i < numParameters; ++i)
        processor->parameterAt (i).removeListener (this);
}

PluginInstance& PluginInstance::of (const clap_plugin_t* p) noexcept
{
    // plugin_data is `this`, as set in the constructor.
    return *static_cast<PluginInstance*> (p->plugin_data);
}

bool PluginInstance::init()
{
    // queueEdit calls request_flush without checking it, so a params table without one is not
    // kept.
    hostParams = static_cast<const clap_host_params_t*> (host->get_extension (host, CLAP_EXT_PARAMS));
    if (hostParams != nullptr && hostParams->request_flush == nullptr)
        hostParams = nullptr;
    // The IDs are worked out here, on the main thread, not on the audio thread.
    parameterIndexOf (parameterId (0));
    return true;
}

bool PluginInstance::activate (double rate, uint32_t maxFrames)
{
    // The rate must be positive and finite; NaN is refused.
    if (! (rate > 0.0) || ! std::isfinite (rate))
        return false;

    sampleRate = rate;
    // The block size is kept between 1 and 1,048,576, so the cast to int cannot overflow; a
    // maxFrames of 0 becomes 1.
    processor->setRateAndBufferSizeDetails (sampleRate, (int) std::clamp<uint32_t> (maxFrames, 1, 1u << 20));
    preparePending = true;
    active = true;
    return true;
}

const void* PluginInstance::extension (const char* id) const
{
    if (std::strcmp (id, CLAP_EXT_AUDIO_PORTS) == 0) return &audioPorts;
    if (std::strcmp (id, CLAP_EXT_PARAMS) == 0)      return &params;
    if (std::strcmp (id, CLAP_EXT_STATE) == 0)       return &state;
    if (std::strcmp (id, CLAP_EXT_LATENCY) == 0)     return &latency;
    // Any other ID goes to the editor code, which returns the gui or timer-support table, or
    // nothing.
    return editorExtension (id);
}

void PluginInstance::takeEvent (const clap_event_header_t& event) noexcept
{
    // Only core parameter-value events of at least full size are used; notes, gestures and other
    // events are skipped.
    if (event.space_id != CLAP_CORE_EVENT_SPACE_ID || event.type != CLAP_EVENT_PARAM_VALUE
        || event.size < sizeof (clap_event_param_value_t))
        return;

    const auto& change = reinterpret_cast<const clap_event_param_value_t&> (event);
    const int index = parameterIndexOf (change.param_id);
    // An unknown ID or a value that is not finite changes nothing.
    if (index < 0 || ! std::isfinite (change.value))
        return;

    // Not the notifying call: the value comes from the host, and telling the
    // host of it again would make it a new edit.
    static_cast<juce::AudioProcessorParameter&> (processor->parameterAt (index)).setValue (normalisedOf (index, change.value));
}

// The buffer wraps the host's memory at `start` without copying, so the processor works in place
// on the output channels; two pointers are enough for one or two channels.
void PluginInstance::processFrames (float* const* channels, uint32_t start, uint32_t count) noexcept
{
    std::array<float*, 2> segment {};
    for (int c = 0; c < numChannels; ++c)
        segment[(size_t) c] = channels[c] + start;

    juce::AudioBuffer<float> buffer (segment.data(), numChannels, (int) count);
    processor->processBlock (buffer, noMidi);
}

clap_process_status PluginInstance::process (const clap_process_t& p) noexcept
{
    const auto* in = p.in_events;
    // A null list, or one with no size call, counts as no events.
    const uint32_t numEvents = in != nullptr && in->size != nullptr ? in->size (in) : 0;
    uint32_t next = 0;

    // The first block after activation or a reset starts from the values
    // set by then and at its first sample.
    if (preparePending)
    {
        // Events at frame 0 are applied before prepareToPlay, which reads the parameters, so the
        // engine starts from those values instead of gliding to them.
        for (; next < numEvents && eventAt (in, next) != nullptr && eventAt (in, next)->time == 0; ++next)
            takeEvent (*eventAt (in, next));
        // The block size comes from setRateAndBufferSizeDetails in activate.
        processor->prepareToPlay (sampleRate, processor->getBlockSize());
        preparePending = false;
    }

    // Both first ports need 32-bit buffers with at least the instance's channel count.
    const bool audioIsThere = p.audio_inputs_count > 0 && p.audio_outputs_count > 0
                              && p.audio_inputs[0].data32 != nullptr && p.audio_outputs[0].data32 != nullptr
                              && p.audio_inputs[0].channel_count >= (uint32_t) numChannels
                              && p.audio_outputs[0].channel_count >= (uint32_t) numChannels;
    if (! audioIsThere)
    {
        // The values still arrive; there is nothing to play them on.
        for (; next < numEvents; ++next)
            if (const auto* event = eventAt (in, next))
                takeEvent (*event);
        sendEdits (p.out_events);
        // The call reports an error even so, after taking the events and sending the queued edits.
        return CLAP_PROCESS_ERROR;
    }

    const uint32_t frames = p.frames_count;
    float* const* outputs = p.audio_outputs[0].data32;
    // The input is copied into the output unless they share memory; memmove is used in case the
    // buffers overlap.
    for (int c = 0; c < numChannels; ++c)
        if (outputs[c] != p.audio_inputs[0].data32[c])
            std::memmove (outputs[c], p.audio_inputs[0].data32[c], frames * sizeof (float));
    // No output channel is marked constant.
    p.audio_outputs[0].constant_mask = 0;

    // Each event takes effect at its own frame: the frames before it are
    // processed with the values before it.
    uint32_t done = 0;
    for (; next < numEvents; ++next)
    {
        const auto* found = eventAt (in, next);
        if (found == nullptr)
            continue;
        const auto& event = *found;
        // Times past the block end are clamped to it, and an event earlier than `done` takes
        // effect at `done`. For example, with 256 frames and events at 100 and 300, frames 0 to 99
        // run, the first event applies, frames 100 to 255 run, and then the second event applies.
        const uint32_t at = std::min (event.time, frames);
        if (at > done)
        {
            processFrames (outputs, done, at - done);
            done = at;
        }
        takeEvent (event);
    }
    // The frames after the last event use the last values set.
    if (done < frames)
        processFrames (outputs, done, frames - done);

    sendEdits (p.out_events);
    return CLAP_PROCESS_CONTINUE;
}

// flush applies every event at once, with no audio; it also sends any edits the processor has
// queued.
void PluginInstance::flush (const clap_input_events_t* in, const clap_output_events_t* out) noexcept
{
    const uint32_t numEvents = in != nullptr && in->size != nullptr ? in->size (in) : 0;
    for (uint32_t i = 0; i < numEvents; ++i)
        if (const auto* event = eventAt (in, i))
            takeEvent (*event);
    sendEdits (out);
}

bool PluginInstance::valueOf (clap_id id, double& value) const noexcept
{
    const int index = parameterIndexOf (id);
    if (index < 0)
        return false;
    // The value is reported in host units, so Bypass reads as 0 or 1.
    value = hostValueOf (index, processor->parameterAt (index).getValue());
    return true;
}

void PluginInstance::sendEdits (const clap_output_events_t* out) noexcept
{
    if (out == nullptr)
        return;

    edits.popEach ([&] (const Edit& edit)
    {
        const clap_id id = parameterId (edit.parameter);
        if (edit.kind == Edit::Kind::value)
        {
            clap_event_param_value_t event {};
            // The header holds the event's size, time 0, the core space, the type and no flags.
            event.header = { sizeof event, 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0 };
            event.param_id = id;
            event.cookie = nullptr;
            // -1 in each of these fields means the event applies to every note, port, channel and
            // key.
            event.note_id = event.port_index = event.channel = event.key = -1;
            // The value is converted to host units, as in get_value.
            event.value = hostValueOf (edit.parameter, edit.value);
            return out->try_push (out, &event.header);
        }

        clap_event_param_gesture_t event {};
        const auto type = edit.kind == Edit::Kind::gestureBegin ? CLAP_EVENT_PARAM_GESTURE_BEGIN : CLAP_EVENT_PARAM_GESTURE_END;
        event.header = { sizeof event, 0, CLAP_CORE_EVENT_SPACE_ID, (uint16_t) type, 0 };
        event.param_id = id;
        return out->try_push (out, &event.header);
    });
}

void PluginInstance::parameterValueChanged (int parameterIndex, float newValue)
{
    // Value changes made during a state load are not sent one by one; load asks the host to rescan
    // instead.
    if (! loadingState.load())
        queueEdit ({ Edit::Kind::value, parameterIndex, newValue });
}

void PluginInstance::parameterGestureChanged (int parameterIndex, bool starting)
{
    // Gesture begins and ends are always queued, even during a state load.
    queueEdit ({ starting ? Edit::Kind::gestureBegin : Edit::Kind::gestureEnd, parameterIndex, 0.0f });
}

void PluginInstance::queueEdit (const Edit& edit)
{
    // request_flush asks the host to call flush or process, where sendEdits sends what is queued.
    edits.push (edit);
    if (hostParams != nullptr)
        hostParams->request_flush (host);
}

bool PluginInstance::save (const clap_ostream_t& stream)
{
    juce::MemoryBlock data;
    processor->getStateInformation (data);

    auto* bytes = static_cast<const char*> (data.getData());
    // A stream may take fewer bytes than it is given, so writing repeats until everything is
    // written; a write of zero or fewer bytes fails the save.
    for (size_t left = data.getSize(); left > 0;)
    {
        const int64_t written = stream.write (&stream, bytes, left);
        if (written <= 0)
            return false;
        bytes += written;
        left -= (size_t) written;
    }
    return true;
}

bool PluginInstance::load (const clap_istream_t& stream)
{
    juce::MemoryBlock data;
    std::array<char, 256> chunk;
    for (;;)
    {
        const int64_t read = stream.read (&stream, chunk.data(), chunk.size());
        // A negative read, a read larger than the chunk, or a total over largestState fails the
        // load; a read of zero ends it.
        if (read < 0 || read > (int64_t) chunk.size() || data.getSize() + (size_t) read > largestState)
            return false;
        if (read == 0)
            break;
        data.append (chunk.data(), (size_t) read);
    }

    // Data that is not exactly five values from 0 to 1 leaves the processor untouched.
    if (! isTavikState (data))
        return false;

    // The flag covers the whole load, so parameterValueChanged queues nothing for the values it
    // sets.
    loadingState = true;
    processor->setStateInformation (data.getData(), (int) data.getSize());
    loadingState = false;

    // The host is told to read every value again, because no single edits were sent for them.
    if (hostParams != nullptr && hostParams->rescan != nullptr)
        hostParams->rescan (host, CLAP_PARAM_RESCAN_VALUES);
    return true;
}

} // namespace tavik::clap
