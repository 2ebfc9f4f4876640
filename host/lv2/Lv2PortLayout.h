#pragma once

// The port numbers of the two plug-ins in the bundle: the audio inputs, the
// audio outputs, one control input per host parameter in parameter order, and
// the output level. The stereo plug-in has two channels, the mono one one.

#include "ParameterMapping.h"

#include <cstdint>

namespace tavik::lv2
{

struct PortLayout
{
    int numChannels = 2;

    constexpr uint32_t audioInput (int channel) const noexcept   { return (uint32_t) channel; }
    constexpr uint32_t audioOutput (int channel) const noexcept  { return (uint32_t) (numChannels + channel); }
    constexpr uint32_t control (int parameter) const noexcept    { return (uint32_t) (2 * numChannels + parameter); }
    constexpr uint32_t outputLevel() const noexcept              { return control (numParameters); }
    constexpr uint32_t numPorts() const noexcept                 { return outputLevel() + 1; }

    // The parameter a port carries, or -1 for the audio and level ports.
    constexpr int parameterOfPort (uint32_t port) const noexcept
    {
        const auto first = control (0);
        return port >= first && port < first + (uint32_t) numParameters ? (int) (port - first) : -1;
    }
};

// The output level port reads the block's mean output level in decibels,
// from this floor (silence) up.
inline constexpr float outputLevelFloorDb = -90.0f;

} // namespace tavik::lv2
