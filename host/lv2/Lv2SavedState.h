#pragma once

// The LV2 state of Tavik 1.1.2, whose LV2 kept the five parameter values only
// as one state property: the processor's state (five little-endian floats)
// in the framework's base-64 text ("20." and the encoded bytes). Today's
// LV2 reads it when a host restores such a session or preset, and writes it
// only while it runs values that the host's controls do not show.

#include "ParameterMapping.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstddef>
#include <optional>

namespace tavik::lv2
{

// The state property's key, as 1.1.2 stored it: the plug-in's URI, ":",
// "StateString".
inline constexpr const char* savedStateKey = TAVIK_LV2_URI ":StateString";

using ParameterValues = std::array<float, numParameters>;

// The five values in a state string of `size` bytes (the host's copy may or
// may not end in a null); nothing unless it holds exactly five finite values
// from 0 to 1, so that corrupt data changes nothing.
std::optional<ParameterValues> valuesFromStateString (const char* text, size_t size);

// The state string for five values, without its terminating null.
juce::String stateStringFor (const ParameterValues& values);

} // namespace tavik::lv2
