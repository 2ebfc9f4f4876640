#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

// The "Range Hz" dial reading (100 to 1000 Hz), linear in the parameter's
// normalised value, and back.
inline float rangeDialFromNormalised (float v) noexcept    { return 100.0f + 900.0f * v; }
inline float normalisedFromRangeDial (float dial) noexcept { return (dial - 100.0f) / 900.0f; }

// The text a value readout shows for a parameter's normalised value:
// "30" for the main amount, "550 Hz" for the range, "-6.02 dB" for the
// output gain and "33%" for the others.
juce::String parameterText (int tag, float value);

// The normalised value that a text in the readout's form stands for, with or
// without its unit ("460 Hz" or "460", "-6.02 dB", "-inf dB", "30", "33%"),
// limited to 0 to 1; nothing for a text that is not such a number.
std::optional<float> parameterValueForText (int tag, const juce::String& text);

// The "Bite" mode a normalised value selects, as its buttons name it: "Soft",
// "Medium" or "Hard".
juce::String biteModeText (float value);

// All five values as the editor shows them, on one line:
// "Tavik 38, Bite Soft, Range Hz 225 Hz, Output Gain -3.00 dB, Bypass off".
juce::String settingsText (const std::array<float, 5>& values);
