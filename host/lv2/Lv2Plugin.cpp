// The framework declares its X11 window system, which its message thread
// below needs, only where the X11 headers are asked for.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "Lv2Plugin.h"

#include "ParameterText.h"
#include "ProcessorForChannels.h"

#include <lv2/atom/atom.h>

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

    template <typename Data>
    const Data* findFeature (const LV2_Feature* const* features, const char* uri)
    {
        for (auto* const* f = features; f != nullptr && *f != nullptr; ++f)
            if (std::strcmp ((*f)->URI, uri) == 0)
                return static_cast<const Data*> ((*f)->data);
        return nullptr;
    }

    std::unique_ptr<TavikAudioProcessor> makeProcessor (int numChannels)
    {
        // The processor and its editor ask which wrapper they run in.
        juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_LV2;
        return makeProcessorForChannels (numChannels);
    }
}

PluginInstance::PluginInstance (double rate, int numChannels, const LV2_Feature* const* features)
    : layout { numChannels },
      sampleRate (rate),
      processor (makeProcessor (numChannels))
{
    lastControlValues.fill (std::numeric_limits<float>::quiet_NaN());
    processor->setRateAndBufferSizeDetails (sampleRate, nominalBlockSize);

    log = findFeature<LV2_Log_Log> (features, LV2_LOG__log);
    if (const auto* map = findFeature<LV2_URID_Map> (features, LV2_URID__map))
    {
        stateKey = map->map (map->handle, savedStateKey);
        stringType = map->map (map->handle, LV2_ATOM__String);
        warningType = map->map (map->handle, LV2_LOG__Warning);
    }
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
        if (port == nullptr || ! std::isfinite (*port))
            continue;

        // A restored value the port does not show runs until the port moves
        // or comes to show it; then the port's value is handed on as usual.
        if (hiddenFromHost[(size_t) i].load (std::memory_order_relaxed))
        {
            auto& atRestore = portValuesAtRestore[(size_t) i];
            if (std::isnan (atRestore))
                atRestore = *port;
            if (*port == atRestore && *port != restoredValues[(size_t) i])
                continue;
            hiddenFromHost[(size_t) i].store (false, std::memory_order_relaxed);
        }

        if (*port == lastControlValues[(size_t) i])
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

LV2_State_Status PluginInstance::restoreState (LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle)
{
    // Without a URID map no host can hand over a state string. Without one
    // in the state, the host's ports hold every value: nothing to take.
    if (stateKey == 0)
        return LV2_STATE_SUCCESS;

    size_t size = 0;
    uint32_t type = 0, flags = 0;
    const void* data = retrieve (handle, stateKey, &size, &type, &flags);
    if (data == nullptr)
        return LV2_STATE_SUCCESS;

    const auto values = type == stringType ? valuesFromStateString (static_cast<const char*> (data), size)
                                           : std::nullopt;
    if (! values)
    {
        warn ("Tavik: the session's settings from Tavik 1.1.2 cannot be read; Tavik keeps the values its controls show.");
        return type == stringType ? LV2_STATE_ERR_UNKNOWN : LV2_STATE_ERR_BAD_TYPE;
    }

    restoredValues = *values;
    for (int i = 0; i < numParameters; ++i)
    {
        static_cast<juce::AudioProcessorParameter&> (processor->parameterAt (i)).setValue (restoredValues[(size_t) i]);
        lastControlValues[(size_t) i] = std::numeric_limits<float>::quiet_NaN();
        portValuesAtRestore[(size_t) i] = std::numeric_limits<float>::quiet_NaN();
        hiddenFromHost[(size_t) i].store (true, std::memory_order_relaxed);
    }

    warn ("Tavik: took the settings this session saved with Tavik 1.1.2: " + settingsText (restoredValues)
          + ". The host's controls for Tavik may still show other values; Tavik keeps these until a control is moved."
            " Open Tavik's editor once to set the host's controls to them, then save.");
    return LV2_STATE_SUCCESS;
}

LV2_State_Status PluginInstance::saveState (LV2_State_Store_Function store, LV2_State_Handle handle) const
{
    bool anyHidden = false;
    for (const auto& hidden : hiddenFromHost)
        anyHidden = anyHidden || hidden.load (std::memory_order_relaxed);

    if (stateKey == 0 || ! anyHidden)
        return LV2_STATE_SUCCESS;

    ParameterValues values {};
    for (int i = 0; i < numParameters; ++i)
        values[(size_t) i] = processor->parameterAt (i).getValue();

    const auto text = stateStringFor (values);
    return store (handle, stateKey, text.toRawUTF8(), text.getNumBytesAsUTF8() + 1, stringType,
                  LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE);
}

std::optional<float> PluginInstance::valueHiddenFromHost (int parameter) const noexcept
{
    if (! hiddenFromHost[(size_t) parameter].load (std::memory_order_relaxed))
        return {};
    return processor->parameterAt (parameter).getValue();
}

void PluginInstance::warn (const juce::String& message) const
{
    if (log != nullptr && warningType != 0)
        log->printf (log->handle, warningType, "%s\n", message.toRawUTF8());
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
    LV2_Handle instantiate (const LV2_Descriptor*, double sampleRate, const char*, const LV2_Feature* const* features)
    {
        if (! (sampleRate > 0.0) || ! std::isfinite (sampleRate))
            return nullptr;

        return new PluginInstance (sampleRate, numChannels, features);
    }

    const void* extensionData (const char* uri)
    {
        static const LV2_State_Interface state {
            [] (LV2_Handle h, LV2_State_Store_Function store, LV2_State_Handle handle, uint32_t, const LV2_Feature* const*)
            { return instanceOf (h)->saveState (store, handle); },
            [] (LV2_Handle h, LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle, uint32_t, const LV2_Feature* const*)
            { return instanceOf (h)->restoreState (retrieve, handle); },
        };
        return std::strcmp (uri, LV2_STATE__interface) == 0 ? &state : nullptr;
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
            extensionData,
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
