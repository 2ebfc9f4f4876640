/*
 * Opens the built LV2 library with dlopen, reads its plugin and UI descriptor functions, and runs
 * one instance through the raw descriptor. Lv2Instance wires its ports in a fixed order, with the
 * audio inputs first, then the outputs, the five controls and the output level. render then copies
 * the audio through the instance's own buffers in chunks.
 */
#include "Lv2Binary.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>

namespace tavik::test
{

Lv2Binary::Lv2Binary()
{
    // RTLD_NOW resolves every symbol at load, so an unresolved one fails here rather than during a
    // later call. If the load fails, both descriptor functions stay null and isLoaded is false.
    library = dlopen (TAVIK_LV2_BUNDLE "/libTavik.so", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return;

    plugin = reinterpret_cast<LV2_Descriptor_Function> (dlsym (library, "lv2_descriptor"));
    ui = reinterpret_cast<LV2UI_DescriptorFunction> (dlsym (library, "lv2ui_descriptor"));
}

// The library stays loaded: the framework inside it keeps threads and
// singletons until the process ends, as it does in any host.
Lv2Binary::~Lv2Binary() = default;

const LV2_Descriptor* Lv2Binary::findPlugin (const std::string& uri) const
{
    // Testing plugin in the loop condition makes an unloaded library return null at once;
    // otherwise the indexes are tried in turn until the first null descriptor.
    for (uint32_t i = 0; plugin != nullptr; ++i)
    {
        const auto* d = plugin (i);
        if (d == nullptr)
            break;
        if (uri == d->URI)
            return d;
    }
    return nullptr;
}

Lv2Instance::Lv2Instance (const LV2_Descriptor& d, int channels, bool inPlaceIn, const LV2_Feature* const* features)
    : descriptor (d), numChannels (channels), inPlace (inPlaceIn),
      inputs ((size_t) channels, std::vector<float> (maxBlock)),
      outputs ((size_t) channels, std::vector<float> (maxBlock))
{
    // When no features are given, the plug-in gets an empty list that is only the null terminator.
    const LV2_Feature* const noFeatures[] { nullptr };
    handle = descriptor.instantiate (&descriptor, 48000.0, TAVIK_LV2_BUNDLE "/", features != nullptr ? features : noFeatures);
    if (handle == nullptr)
        return;

    // In stereo the ports are 0 and 1 for input, 2 and 3 for output, 4 to 8 for the controls and 9
    // for the output level.
    uint32_t port = 0;
    for (int c = 0; c < numChannels; ++c)
        descriptor.connect_port (handle, port++, inputs[(size_t) c].data());
    for (int c = 0; c < numChannels; ++c)
        descriptor.connect_port (handle, port++, outputBuffer (c).data());
    for (auto& value : controls)
        descriptor.connect_port (handle, port++, &value);
    descriptor.connect_port (handle, port, &outputLevel);
}

Lv2Instance::~Lv2Instance()
{
    // Cleanup runs only for a handle that instantiate returned.
    if (handle != nullptr)
        descriptor.cleanup (handle);
}

std::vector<std::vector<float>> Lv2Instance::render (const std::vector<std::vector<float>>& input,
                                                     const std::vector<uint32_t>& blockSizes)
{
    // The length is taken from channel 0, so every channel of input must be at least that long and
    // there must be numChannels of them.
    const size_t length = input[0].size();
    std::vector<std::vector<float>> output ((size_t) numChannels, std::vector<float> (length));

    size_t done = 0;
    for (size_t b = 0; done < length; ++b)
    {
        // The sizes are used in turn and start again from the first, and the last block is cut to
        // what remains. For example, sizes {1, 0, 333} give blocks of 1, 0, 333, 1, 0, 333, and so
        // on. A size of 0 runs the plug-in with no frames. A block must fit in the maxBlock frames
        // of the port buffers.
        const auto n = (uint32_t) std::min<size_t> (blockSizes[b % blockSizes.size()], length - done);
        for (int c = 0; c < numChannels; ++c)
            std::copy_n (input[(size_t) c].begin() + (long) done, n, inputs[(size_t) c].begin());
        run (n);
        for (int c = 0; c < numChannels; ++c)
            std::copy_n (outputBuffer (c).begin(), n, output[(size_t) c].begin() + (long) done);
        done += n;
    }
    return output;
}

} // namespace tavik::test
