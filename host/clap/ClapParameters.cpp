/*
 * Gives CLAP hosts their view of Tavik's parameters: a stable ID for each index, its info record,
 * its value in host units and its readout text, all built from parameterTable and the shared text
 * conversions. The ID table is built once, on first use, and searched linearly to find an index
 * from an ID. Only Bypass has a host value different from its normalised value, and only Bite and
 * Bypass parse text of their own before the shared parser.
 */
#include "ClapParameters.h"

#include "ParameterMapping.h"
#include "ParameterText.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace tavik::clap
{

namespace
{
    // The framework's VST3 derives each parameter's ID from its string ID
    // ("0Level" for the first), a hash with the sign bit cleared. The CLAP
    // uses the same numbers, so that a host that knows one knows the other.
    std::array<clap_id, numParameters> makeIds()
    {
        std::array<clap_id, numParameters> ids {};
        for (const auto& info : parameterTable)
        {
            const auto stringId = juce::String (info.index) + info.idWord;
            // Clearing the top bit keeps each ID below 2^31, whatever the hash's sign.
            ids[(size_t) info.index] = (clap_id) stringId.hashCode() & 0x7fffffffu;
        }
        return ids;
    }

    const std::array<clap_id, numParameters>& ids()
    {
        // A function-local static is built once, and the language makes its first use thread-safe.
        static const auto table = makeIds();
        return table;
    }

    // The three "Bite" modes at the values of their buttons and the LV2's
    // scale points.
    constexpr std::array<std::pair<const char*, float>, 3> biteModes {{
        { "Soft", 0.0f }, { "Medium", 0.3333f }, { "Hard", 0.6667f } }};

    // strncpy does not terminate a copy that fills the buffer, so the last byte is always set;
    // `size` must be at least 1.
    void copyName (char* destination, size_t size, const char* text)
    {
        std::strncpy (destination, text, size - 1);
        destination[size - 1] = '\0';
    }
}

clap_id parameterId (int index)
{
    return ids()[(size_t) index];
}

int parameterIndexOf (clap_id id)
{
    const auto& table = ids();
    const auto found = std::find (table.begin(), table.end(), id);
    // Any ID not in the table, CLAP_INVALID_ID included, gives -1.
    return found == table.end() ? -1 : (int) (found - table.begin());
}

void describeParameter (int index, clap_param_info_t& info)
{
    info = {};
    info.id = parameterId (index);
    info.flags = CLAP_PARAM_IS_AUTOMATABLE;
    // Bypass is flagged both as bypass and as stepped, so a host's own bypass control drives it.
    if (index == bypassParameter)
        info.flags |= CLAP_PARAM_IS_BYPASS | CLAP_PARAM_IS_STEPPED;
    info.cookie = nullptr;
    copyName (info.name, sizeof (info.name), parameterTable[(size_t) index].name);
    copyName (info.module, sizeof (info.module), "");
    info.min_value = 0.0;
    info.max_value = 1.0;
    // The default is given in host units, so Bypass's default passes through the same conversion
    // as its value.
    info.default_value = hostValueOf (index, normalisedDefault (index));
}

double hostValueOf (int index, float normalised)
{
    if (index == bypassParameter)
        return bypassMixFromNormalised (normalised);
    return normalised;
}

float normalisedOf (int index, double hostValue)
{
    // Bypass snaps to one of its two states at 0.5; for example, 0.4 gives 0.0f and 0.5 gives
    // 1.0f.
    if (index == bypassParameter)
        return hostValue >= 0.5 ? 1.0f : 0.0f;
    // Other values are clamped into range; for example, 1.2 becomes 1.0.
    return (float) std::clamp (hostValue, 0.0, 1.0);
}

std::string textOf (int index, double hostValue)
{
    // The value is converted first, so an out-of-range host value reads as its clamped value.
    const float value = normalisedOf (index, hostValue);
    switch (index)
    {
        case biteParameter:   return biteModeText (value).toStdString();
        case bypassParameter: return value >= 0.5f ? "On" : "Off";
        default:              return parameterText (index, value).toStdString();
    }
}

std::optional<double> valueOfText (int index, const char* text)
{
    if (text == nullptr)
        return std::nullopt;

    // Surrounding spaces are removed, so " medium " matches Medium.
    const auto trimmed = juce::String::fromUTF8 (text).trim();
    // A Bite name gives its button's value; any other text for Bite falls through to the shared
    // parser.
    if (index == biteParameter)
        for (const auto& [name, value] : biteModes)
            if (trimmed.equalsIgnoreCase (name))
                return value;

    // Bypass accepts only "on", "off", "1" and "0", and never falls through to the shared parser.
    if (index == bypassParameter)
    {
        if (trimmed.equalsIgnoreCase ("on") || trimmed == "1")
            return 1.0;
        if (trimmed.equalsIgnoreCase ("off") || trimmed == "0")
            return 0.0;
        return std::nullopt;
    }

    if (const auto value = parameterValueForText (index, trimmed))
        return *value;
    return std::nullopt;
}

} // namespace tavik::clap
