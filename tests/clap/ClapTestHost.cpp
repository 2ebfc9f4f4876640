/*
 * Implements the test host and the instance driver declared in ClapTestHost.h. TestHost fills a
 * clap_host_t whose host_data points back at itself, so the callbacks in the extension tables can
 * find the object and count or record what the plug-in asks for. ClapInstance creates and inits
 * one plug-in from the binary's factory, pairs activate with start_processing, and has deactivate
 * undo both in reverse order. render and flush wrap vectors of parameter events in the C event
 * lists through InputEvents and OutputEvents, whose ctx points at the wrapper object. saveState
 * and loadState do the same for byte streams.
 */
#include "ClapTestHost.h"

#include <algorithm>
#include <cstring>

namespace tavik::test
{

namespace
{
    // The events a host hands to process() or flush().
    class InputEvents
    {
    public:
        // ctx points at this object and the callbacks read the vector through it, so an
        // InputEvents must stay where it was built; a copy would keep pointing at the original.
        explicit InputEvents (std::vector<clap_event_param_value_t> eventsIn) : events (std::move (eventsIn))
        {
            list.ctx = this;
            list.size = [] (const clap_input_events_t* l) { return (uint32_t) of (l).events.size(); };
            list.get = [] (const clap_input_events_t* l, uint32_t i) -> const clap_event_header_t*
            {
                auto& events = of (l).events;
                // An index past the end yields null rather than reading outside the vector.
                return i < events.size() ? &events[i].header : nullptr;
            };
        }

        const clap_input_events_t* get() const { return &list; }

    private:
        static const InputEvents& of (const clap_input_events_t* l) { return *static_cast<const InputEvents*> (l->ctx); }

        std::vector<clap_event_param_value_t> events;
        clap_input_events_t list {};
    };

    // What the plug-in pushes, taken down as it comes.
    class OutputEvents
    {
    public:
        explicit OutputEvents (std::vector<SentEvent>& sentIn) : sent (sentIn)
        {
            list.ctx = this;
            list.try_push = [] (const clap_output_events_t* l, const clap_event_header_t* event)
            {
                auto& self = *static_cast<OutputEvents*> (l->ctx);
                // A null event or one outside the core event space is refused (false), and nothing
                // is recorded.
                if (event == nullptr || event->space_id != CLAP_CORE_EVENT_SPACE_ID)
                    return false;
                SentEvent record;
                record.type = event->type;
                if (event->type == CLAP_EVENT_PARAM_VALUE)
                {
                    const auto* v = reinterpret_cast<const clap_event_param_value_t*> (event);
                    record.parameter = v->param_id;
                    record.value = v->value;
                }
                else if (event->type == CLAP_EVENT_PARAM_GESTURE_BEGIN || event->type == CLAP_EVENT_PARAM_GESTURE_END)
                {
                    record.parameter = reinterpret_cast<const clap_event_param_gesture_t*> (event)->param_id;
                }
                self.sent.push_back (record);
                return true;
            };
        }

        const clap_output_events_t* get() const { return &list; }

    private:
        std::vector<SentEvent>& sent;
        clap_output_events_t list {};
    };

    clap_event_param_value_t valueEvent (uint32_t time, clap_id parameter, double value)
    {
        clap_event_param_value_t event {};
        event.header = { sizeof event, time, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0 };
        event.param_id = parameter;
        event.cookie = nullptr;
        // -1 in these four fields marks them as unspecified in CLAP, so the value applies to the
        // parameter as a whole rather than to one note, port, channel or key.
        event.note_id = event.port_index = event.channel = event.key = -1;
        event.value = value;
        return event;
    }
}

// host_data points at this object, so a TestHost must not move while a plug-in holds its
// clap_host_t. The three request callbacks are accepted and ignored.
TestHost::TestHost (bool offer) : offerTimers (offer)
{
    host.clap_version = CLAP_VERSION;
    host.host_data = this;
    host.name = "Tavik test host";
    host.vendor = "Orvalmere";
    host.url = "";
    host.version = "1";
    host.get_extension = extensionOf;
    host.request_restart = [] (const clap_host_t*) {};
    host.request_process = [] (const clap_host_t*) {};
    host.request_callback = [] (const clap_host_t*) {};
}

// The tables are static and shared by every TestHost; each callback finds its own TestHost through
// host_data. Timer support is offered only when the host was built with offerTimers.
const void* TestHost::extensionOf (const clap_host_t* h, const char* id)
{
    // Only rescans that include CLAP_PARAM_RESCAN_VALUES are counted, clear requests are ignored,
    // and each request_flush is counted.
    static const clap_host_params_t params {
        [] (const clap_host_t* h, clap_param_rescan_flags flags)
        { if (flags & CLAP_PARAM_RESCAN_VALUES) ++of (h).valueRescans; },
        [] (const clap_host_t*, clap_id, clap_param_clear_flags) {},
        [] (const clap_host_t* h) { ++of (h).flushRequests; },
    };
    // Every resize request is recorded and accepted. Show and hide requests are refused.
    static const clap_host_gui_t gui {
        [] (const clap_host_t*) {},
        [] (const clap_host_t* h, uint32_t width, uint32_t height)
        { of (h).resizeRequests.emplace_back (width, height); return true; },
        [] (const clap_host_t*) { return false; },
        [] (const clap_host_t*) { return false; },
        [] (const clap_host_t*, bool) {},
    };
    // Ids are handed out from nextTimer, starting at 1, so they are never reused. Unregistering an
    // id that is not registered returns false.
    static const clap_host_timer_support_t timers {
        [] (const clap_host_t* h, uint32_t period, clap_id* id)
        {
            auto& self = of (h);
            *id = self.nextTimer++;
            self.timers.push_back ({ *id, period });
            return true;
        },
        [] (const clap_host_t* h, clap_id id)
        {
            auto& list = of (h).timers;
            const auto found = std::find_if (list.begin(), list.end(), [id] (const Timer& t) { return t.id == id; });
            if (found == list.end())
                return false;
            list.erase (found);
            return true;
        },
    };
    static const clap_host_state_t state { [] (const clap_host_t*) {} };

    if (std::strcmp (id, CLAP_EXT_PARAMS) == 0) return &params;
    if (std::strcmp (id, CLAP_EXT_GUI) == 0) return &gui;
    if (std::strcmp (id, CLAP_EXT_STATE) == 0) return &state;
    if (std::strcmp (id, CLAP_EXT_TIMER_SUPPORT) == 0 && of (h).offerTimers) return &timers;
    return nullptr;
}

// plugin stays null when there is no factory or create_plugin fails. If init fails, the plug-in is
// destroyed at once, so isValid is false.
ClapInstance::ClapInstance (const ClapBinary& binary, TestHost& host, const std::string& id)
{
    if (binary.factory() == nullptr)
        return;
    plugin = binary.factory()->create_plugin (binary.factory(), host.get(), id.c_str());
    if (plugin != nullptr && ! plugin->init (plugin))
    {
        plugin->destroy (plugin);
        plugin = nullptr;
    }
}

ClapInstance::~ClapInstance()
{
    if (plugin == nullptr)
        return;
    // CLAP requires an activated plug-in to be deactivated before destroy; deactivate does nothing
    // when it was never activated.
    deactivate();
    plugin->destroy (plugin);
}

bool ClapInstance::activate (double sampleRate, uint32_t frames)
{
    // Minimum block size is 1 and maximum is frames; render clamps every block to that maximum. If
    // start_processing fails, active stays true, so deactivate still undoes the activation.
    active = plugin->activate (plugin, sampleRate, 1, frames);
    maxFrames = frames;
    processing = active && plugin->start_processing (plugin);
    return processing;
}

void ClapInstance::deactivate()
{
    // stop_processing must come before deactivate. Resetting both flags makes a second call, such
    // as the destructor's, do nothing.
    if (processing)
        plugin->stop_processing (plugin);
    if (active)
        plugin->deactivate (plugin);
    active = processing = false;
}

Channels ClapInstance::render (const Channels& input, const std::vector<uint32_t>& blocks, bool inPlace,
                               const std::vector<ValueAt>& values, std::vector<SentEvent>* sent)
{
    const size_t numChannels = input.size();
    // All channels are assumed to have the length of the first; no channels gives an empty render.
    const size_t length = numChannels > 0 ? input[0].size() : 0;
    Channels output (numChannels, std::vector<float> (length, 0.0f));
    std::vector<SentEvent> ignored;

    // The host's own buffers, one block long, as a host reuses them.
    Channels inputBlock (numChannels, std::vector<float> (maxFrames)), outputBlock = inputBlock;
    std::vector<float*> inputPointers, outputPointers;
    for (size_t c = 0; c < numChannels; ++c)
    {
        inputPointers.push_back (inputBlock[c].data());
        outputPointers.push_back (inPlace ? inputBlock[c].data() : outputBlock[c].data());
    }

    size_t nextValue = 0, block = 0;
    for (size_t start = 0; start < length; ++block)
    {
        // Block sizes cycle and are clamped to the rest of the input and to maxFrames. For
        // example, blocks {7, 64} over 100 frames give blocks of 7, 64, 7 and 22.
        const uint32_t frames = (uint32_t) std::min<size_t> ({ blocks[block % blocks.size()], length - start, maxFrames });
        for (size_t c = 0; c < numChannels; ++c)
            std::copy_n (input[c].begin() + (long) start, frames, inputBlock[c].begin());

        std::vector<clap_event_param_value_t> events;
        // Values are consumed in order, and the loop stops at the first one beyond this block, so
        // they must be sorted by frame. With a block at start 64 of 7 frames, a value at frame 70
        // is sent at time 6; one whose frame has already passed is sent at time 0.
        for (; nextValue < values.size() && values[nextValue].frame < start + frames; ++nextValue)
        {
            const auto at = values[nextValue].frame > start ? values[nextValue].frame - start : 0;
            events.push_back (valueEvent ((uint32_t) at, values[nextValue].parameter, values[nextValue].value));
        }
        const InputEvents in (std::move (events));
        // Without a caller's vector, pushed events go into a local vector and are discarded.
        const OutputEvents out (sent != nullptr ? *sent : ignored);

        clap_audio_buffer_t audioIn {}, audioOut {};
        audioIn.data32 = inputPointers.data();
        audioIn.channel_count = (uint32_t) numChannels;
        audioOut.data32 = outputPointers.data();
        audioOut.channel_count = (uint32_t) numChannels;

        clap_process_t process {};
        // steady_time counts frames from the start of this render.
        process.steady_time = (int64_t) start;
        process.frames_count = frames;
        process.audio_inputs = &audioIn;
        process.audio_outputs = &audioOut;
        process.audio_inputs_count = 1;
        process.audio_outputs_count = 1;
        process.in_events = in.get();
        process.out_events = out.get();
        plugin->process (plugin, &process);

        // Reading through outputPointers picks up the result in both modes, because in place they
        // point into the input buffers.
        for (size_t c = 0; c < numChannels; ++c)
            std::copy_n (outputPointers[c], frames, output[c].begin() + (long) start);
        start += frames;
    }
    return output;
}

std::vector<SentEvent> ClapInstance::flush (const std::vector<ValueAt>& values)
{
    std::vector<clap_event_param_value_t> events;
    // Every value is sent at time 0; flush has no frames.
    for (const auto& v : values)
        events.push_back (valueEvent (0, v.parameter, v.value));
    std::vector<SentEvent> sent;
    const InputEvents in (std::move (events));
    const OutputEvents out (sent);
    // Events pushed during the flush are recorded into a vector that starts empty.
    extension<clap_plugin_params_t> (CLAP_EXT_PARAMS)->flush (plugin, in.get(), out.get());
    return sent;
}

std::optional<double> ClapInstance::value (clap_id parameter) const
{
    double v = 0.0;
    // nullopt when the plug-in does not report a value for this id.
    if (! extension<clap_plugin_params_t> (CLAP_EXT_PARAMS)->get_value (plugin, parameter, &v))
        return std::nullopt;
    return v;
}

std::vector<clap_param_info_t> ClapInstance::parameters() const
{
    const auto* params = extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);
    // A count of 0 gives an empty list. If any get_info call fails, the whole list is discarded
    // and an empty one returned.
    std::vector<clap_param_info_t> list (params->count (plugin));
    for (uint32_t i = 0; i < list.size(); ++i)
        if (! params->get_info (plugin, i, &list[i]))
            return {};
    return list;
}

std::optional<std::vector<uint8_t>> ClapInstance::saveState() const
{
    std::vector<uint8_t> bytes;
    // Each write appends all the bytes it is given and reports the full size as written.
    clap_ostream_t stream { &bytes, [] (const clap_ostream_t* s, const void* data, uint64_t size) -> int64_t
    {
        auto& out = *static_cast<std::vector<uint8_t>*> (s->ctx);
        out.insert (out.end(), static_cast<const uint8_t*> (data), static_cast<const uint8_t*> (data) + size);
        return (int64_t) size;
    } };
    if (! extension<clap_plugin_state_t> (CLAP_EXT_STATE)->save (plugin, &stream))
        return std::nullopt;
    return bytes;
}

// Reads stop at the end of the bytes by returning 0.
bool ClapInstance::loadState (const std::vector<uint8_t>& bytes, size_t chunk, std::optional<size_t> failAfter) const
{
    struct Reader
    {
        const std::vector<uint8_t>& bytes;
        size_t chunk, position = 0;
        std::optional<size_t> failAfter;
    } reader { bytes, chunk, 0, failAfter };

    clap_istream_t stream { &reader, [] (const clap_istream_t* s, void* data, uint64_t size) -> int64_t
    {
        auto& r = *static_cast<Reader*> (s->ctx);
        // The limit is checked before a read, not during it, so the last successful read can pass
        // it. With failAfter 10 and chunk 4, reads of 4, 4 and 4 succeed (position 12) and the
        // next one returns -1.
        if (r.failAfter && r.position >= *r.failAfter)
            return -1;
        const size_t n = std::min<size_t> ({ (size_t) size, r.chunk, r.bytes.size() - r.position });
        if (n > 0)
            std::memcpy (data, r.bytes.data() + r.position, n);
        r.position += n;
        return (int64_t) n;
    } };
    return extension<clap_plugin_state_t> (CLAP_EXT_STATE)->load (plugin, &stream);
}

} // namespace tavik::test
