#pragma once

// The editor's dial readings of "Tavik" (0 to 100) and "Range Hz" (100 to
// 1000) are linear in the parameter's normalised value, while the engine maps
// that value through a curve to the drive and the crossover frequency it
// really uses. These convert between the two (the dial readings themselves
// are the editor's, in ParameterText.h).

#include "ParameterMapping.h"
#include "ParameterText.h"

#include <cmath>

// The crossover frequency the engine uses for a "Range Hz" dial reading.
inline float crossoverHzForRangeDial (float dial) noexcept
{
    return tavik::crossoverHzFromNormalised (normalisedFromRangeDial (dial));
}

// The normalised "Range Hz" value whose crossover is `hz` (100 to 1000): the
// inverse of the engine's curve 100 + 900 v^1.5.
inline float normalisedForCrossoverHz (float hz) noexcept
{
    const float fraction = (hz - 100.0f) / 900.0f;
    return fraction <= 0.0f ? 0.0f : std::cbrt (fraction * fraction);
}

// The drive the engine uses for a "Tavik" dial reading.
inline float driveForTavikDial (float dial) noexcept
{
    return tavik::driveFromNormalised (dial / 100.0f);
}
