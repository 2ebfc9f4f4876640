#pragma once

// A CLAP host of the tests' own: the host interface a plug-in instance sees
// (params, gui, timer-support, state), which records what the plug-in asks
// of it, and one instance driven as a host drives it: parameter values
// flushed or sent as events at their frames, blocks of any size, in place
// or not, and its state saved and loaded through streams.

#include "ClapBinary.h"

#include <clap/ext/audio-ports.h>
#include <clap/ext/gui.h>
#include <clap/ext/params.h>
#include <clap/ext/state.h>
#include <clap/ext/timer-support.h>
#include <clap/host.h>
#include <clap/plugin.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavik::test
{

// A parameter event the plug-in sent to the host.
struct SentEvent
{
    uint16_t type = 0;
    clap_id parameter = 0;
    double value = 0.0;
};

// A host value for a parameter, at a frame of the whole render.
struct ValueAt
{
    uint64_t frame = 0;
    clap_id parameter = 0;
    double value = 0.0;
};

class TestHost
{
public:
    explicit TestHost (bool offerTimers = true);

    const clap_host_t* get() const { return &host; }

    // What the plug-in asked of the host.
    int flushRequests = 0;
    int valueRescans = 0;
    std::vector<std::pair<uint32_t, uint32_t>> resizeRequests;
    struct Timer { clap_id id; uint32_t periodMs; };
    std::vector<Timer> timers;

private:
    static const void* extensionOf (const clap_host_t* host, const char* id);
    static TestHost& of (const clap_host_t* host) { return *static_cast<TestHost*> (host->host_data); }

    const bool offerTimers;
    clap_id nextTimer = 1;
    clap_host_t host {};
};

using Channels = std::vector<std::vector<float>>;

class ClapInstance
{
public:
    ClapInstance (const ClapBinary& binary, TestHost& host, const std::string& id);
    ~ClapInstance();

    ClapInstance (const ClapInstance&) = delete;
    ClapInstance& operator= (const ClapInstance&) = delete;

    bool isValid() const { return plugin != nullptr; }
    const clap_plugin_t* get() const { return plugin; }

    template <typename Extension>
    const Extension* extension (const char* id) const
    {
        return static_cast<const Extension*> (plugin->get_extension (plugin, id));
    }

    bool activate (double sampleRate, uint32_t maxFrames = 4096);
    void deactivate();

    // Renders the input in blocks of the given sizes (repeated to the end),
    // in place or from separate buffers, with the values given at their
    // frames; what the plug-in sent back is added to `sent`.
    Channels render (const Channels& input, const std::vector<uint32_t>& blocks, bool inPlace,
                     const std::vector<ValueAt>& values = {}, std::vector<SentEvent>* sent = nullptr);

    // params.flush with these values (frames are ignored); returns what the
    // plug-in sent.
    std::vector<SentEvent> flush (const std::vector<ValueAt>& values = {});

    std::optional<double> value (clap_id parameter) const;
    std::vector<clap_param_info_t> parameters() const;

    // The state as the plug-in writes it; nothing when saving failed.
    std::optional<std::vector<uint8_t>> saveState() const;
    // Loads bytes handed over in reads of at most `chunk` bytes; with
    // failAfter, the stream fails (returns -1) once that many are read.
    bool loadState (const std::vector<uint8_t>& bytes, size_t chunk = 4096,
                    std::optional<size_t> failAfter = std::nullopt) const;

private:
    const clap_plugin_t* plugin = nullptr;
    bool active = false, processing = false;
    uint32_t maxFrames = 0;
};

} // namespace tavik::test
