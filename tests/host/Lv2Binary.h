#pragma once

// The built LV2 binary, loaded as an LV2 host loads it (dlopen and the LV2 C
// API, no framework in between), and one plug-in instance with its ports.

#include <lv2/core/lv2.h>
#include <lv2/ui/ui.h>

#include <array>
#include <string>
#include <vector>

namespace tavik::test
{

class Lv2Binary
{
public:
    Lv2Binary();
    ~Lv2Binary();

    bool isLoaded() const { return plugin != nullptr && ui != nullptr; }
    const LV2_Descriptor* pluginDescriptor (uint32_t index) const { return plugin (index); }
    const LV2UI_Descriptor* uiDescriptor (uint32_t index) const { return ui (index); }
    const LV2_Descriptor* findPlugin (const std::string& uri) const;

private:
    void* library = nullptr;
    LV2_Descriptor_Function plugin = nullptr;
    LV2UI_DescriptorFunction ui = nullptr;
};

// One instance at 48 kHz with every port connected to a buffer of its own
// (or, with inPlace, each output to its input's buffer); the control ports
// start at the bundle's defaults.
class Lv2Instance
{
public:
    static constexpr int numControls = 5;
    static constexpr uint32_t maxBlock = 8192;

    Lv2Instance (const LV2_Descriptor& descriptor, int numChannels, bool inPlace = false,
                 const LV2_Feature* const* features = nullptr);
    ~Lv2Instance();

    bool isValid() const { return handle != nullptr; }
    LV2_Handle getHandle() const { return handle; }

    std::array<float, numControls> controls { 0.3f, 0.3333f, 0.4f, 1.0f, 0.0f };
    float outputLevel = 0.0f;

    // Runs blocks of the given sizes over the whole input, channel by
    // channel, and returns the output; the sizes repeat until the end.
    std::vector<std::vector<float>> render (const std::vector<std::vector<float>>& input,
                                            const std::vector<uint32_t>& blockSizes);

    void activate() { descriptor.activate (handle); }
    const void* extensionData (const char* uri) const { return descriptor.extension_data (uri); }
    void run (uint32_t n) { descriptor.run (handle, n); }
    std::vector<float>& inputBuffer (int channel) { return inputs[(size_t) channel]; }
    std::vector<float>& outputBuffer (int channel) { return inPlace ? inputs[(size_t) channel] : outputs[(size_t) channel]; }

private:
    const LV2_Descriptor& descriptor;
    const int numChannels;
    const bool inPlace;
    LV2_Handle handle = nullptr;
    std::vector<std::vector<float>> inputs, outputs;
};

} // namespace tavik::test
