// The framework declares its X11 window system, which its message thread
// below needs, only where the X11 headers are asked for.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "Lv2Plugin.h"

#include <lv2/core/lv2.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tavik::lv2
{

namespace
{
    // The processor ignores the block size it is prepared with; LV2 hosts
    // need not say theirs, and any length is processed.
    constexpr int nominalBlockSize = 4096;

    std::unique_ptr<TavikAudioProcessor> makeProcessor (int numChannels)
    {
        // The processor and its editor ask which wrapper they run in.
        juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_LV2;
        auto processor = std::make_unique<TavikAudioProcessor>();

        if (numChannels == 1)
        {
            juce::AudioProcessor::BusesLayout mono;
            mono.inputBuses.add (juce::AudioChannelSet::mono());
            mono.outputBuses.add (juce::AudioChannelSet::mono());
            processor->setBusesLayout (mono);
        }
        return processor;
    }
}

PluginInstance::PluginInstance (double rate, int numChannels)
    : layout { numChannels },
      sampleRate (rate),
      processor (makeProcessor (numChannels))
{
    lastControlValues.fill (std::numeric_limits<float>::quiet_NaN());
    processor->setRateAndBufferSizeDetails (sampleRate, nominalBlockSize);
}

void PluginInstance::connectPort (uint32_t port, void* data) noexcept
{
    for (int c = 0; c < layout.numChannels; ++c)
    {
        if (port == layout.audioInput (c))
            inputs[(size_t) c] = static_cast<const float*> (data);
        else if (port == layout.audioOutput (c))
            outputs[(size_t) c] = static_cast<float*> (data);
    }

    if (const int parameter = layout.parameterOfPort (port); parameter >= 0)
        controls[(size_t) parameter] = static_cast<const float*> (data);
    else if (port == layout.outputLevel())
        outputLevel = static_cast<float*> (data);
}

void PluginInstance::takeControlValues() noexcept
{
    for (int i = 0; i < numParameters; ++i)
    {
        const float* port = controls[(size_t) i];
        if (port == nullptr || ! std::isfinite (*port) || *port == lastControlValues[(size_t) i])
            continue;

        lastControlValues[(size_t) i] = *port;
        // Not the notifying call: the value comes from the host, and telling
        // the host of it again would make it a new edit.
        static_cast<juce::AudioProcessorParameter&> (processor->parameterAt (i)).setValue (std::clamp (*port, 0.0f, 1.0f));
    }
}

void PluginInstance::run (uint32_t numSamples) noexcept
{
    takeControlValues();

    // The first block after activation starts from the values the host has
    // set by then, without a glide, as preparing does in the other formats.
    if (preparePending)
    {
        processor->prepareToPlay (sampleRate, nominalBlockSize);
        preparePending = false;
    }

    for (int c = 0; c < layout.numChannels; ++c)
        if (inputs[(size_t) c] == nullptr || outputs[(size_t) c] == nullptr)
            return;

    if (numSamples == 0)
        return;

    // The processor works in place on the outputs; a host may hand the same
    // memory for an input and its output.
    for (int c = 0; c < layout.numChannels; ++c)
        if (outputs[(size_t) c] != inputs[(size_t) c])
            std::memmove (outputs[(size_t) c], inputs[(size_t) c], numSamples * sizeof (float));

    juce::AudioBuffer<float> buffer (outputs.data(), layout.numChannels, (int) numSamples);
    processor->processBlock (buffer, noMidi);

    publishOutputLevel();
}

void PluginInstance::publishOutputLevel() noexcept
{
    if (outputLevel == nullptr)
        return;

    const float level = processor->getMeters().outputLevel.load (std::memory_order_relaxed);
    const float db = level > 0.0f ? 20.0f * std::log10 (level) : outputLevelFloorDb;
    *outputLevel = std::max (outputLevelFloorDb, db);
}

} // namespace tavik::lv2

//==============================================================================
namespace
{
    using tavik::lv2::PluginInstance;

    PluginInstance* instanceOf (LV2_Handle handle) { return static_cast<PluginInstance*> (handle); }

    template <int numChannels>
    LV2_Handle instantiate (const LV2_Descriptor*, double sampleRate, const char*, const LV2_Feature* const*)
    {
        if (! (sampleRate > 0.0) || ! std::isfinite (sampleRate))
            return nullptr;

        return new PluginInstance (sampleRate, numChannels);
    }

    template <int numChannels>
    LV2_Descriptor makeDescriptor (const char* uri)
    {
        return {
            uri,
            instantiate<numChannels>,
            [] (LV2_Handle h, uint32_t port, void* data) { instanceOf (h)->connectPort (port, data); },
            [] (LV2_Handle h) { instanceOf (h)->activate(); },
            [] (LV2_Handle h, uint32_t n) { instanceOf (h)->run (n); },
            [] (LV2_Handle) {},
            [] (LV2_Handle h) { delete instanceOf (h); },
            [] (const char*) -> const void* { return nullptr; },
        };
    }
}

LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor (uint32_t index)
{
    static const LV2_Descriptor stereo = makeDescriptor<2> (TAVIK_LV2_URI);
    static const LV2_Descriptor mono = makeDescriptor<1> (TAVIK_LV2_URI "#mono");

    switch (index)
    {
        case 0:  return &stereo;
        case 1:  return &mono;
        default: return nullptr;
    }
}
