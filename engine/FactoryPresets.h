#pragma once

// The factory presets: settings to start from, by name as hosts show them,
// each with the five host parameters' normalised values in parameter order.
// This table is their one source: tavik-render's --preset, the LV2 bundle's
// preset descriptions and the VST3's preset files are made from it, and the
// manual's "Settings to start from" is checked against it. The build reads
// the rows too (cmake/FactoryPresets.cmake), so each stays on one line in
// this form.

#include "ParameterMapping.h"

#include <array>

namespace tavik
{

struct FactoryPreset
{
    const char* name;
    std::array<float, numParameters> values;
};

// Bite: Soft 0, Medium 0.3333, Hard 0.6667 (the editor's buttons). Output
// Gain: -1 dB 0.8912509, -2 dB 0.7943282, -3 dB 0.7079458, -4.5 dB 0.5956621,
// -6 dB 0.5011872. Range Hz: (dial - 100) / 900.
inline constexpr std::array<FactoryPreset, 7> factoryPresets {{
    //                      Tavik  Bite     Range Hz    Output Gain  Bypass
    { "Default",          { 0.3f,  0.3333f, 0.4f,       1.0f,        0.0f } },
    { "Kick",             { 0.38f, 0.0f,    0.1388889f, 0.7079458f,  0.0f } },
    { "Bass Guitar",      { 0.33f, 0.3333f, 0.4f,       0.7943282f,  0.0f } },
    { "Synth Bass",       { 0.6f,  0.6667f, 0.2222222f, 0.5956621f,  0.0f } },
    { "Full Mix",         { 0.15f, 0.0f,    0.1111111f, 0.8912509f,  0.0f } },
    { "Small Speakers",   { 0.5f,  0.3333f, 0.5833333f, 0.7079458f,  0.0f } },
    { "Hard Growl",       { 0.85f, 0.6667f, 0.1666667f, 0.5011872f,  0.0f } },
}};

} // namespace tavik
