/*
 * Converts between a parameter's normalised 0 to 1 value and the text its readout shows, in both
 * directions, with the format chosen by tag. Parsing takes off the tag's unit and needs the whole
 * remaining text to be one finite number or "-inf". It maps that number back through the scale the
 * display used and limits the result to 0 to 1.
 */
#include "ParameterText.h"

#include "ParameterMapping.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{
    // Rounds first, then prints with no decimals: 0.335 → 33.5 → "34".
    juce::String wholeNumber (float x) { return juce::String ((double) std::round (x), 0); }

    const char* unitOf (int tag)
    {
        switch (tag)
        {
            case tavik::amountParameter:     return "";
            case tavik::rangeParameter:      return "Hz";
            case tavik::outputGainParameter: return "dB";
            default:                         return "%";
        }
    }

    // The number a whole text spells, after an optional unit is taken off.
    std::optional<double> numberIn (juce::String text, const juce::String& unit)
    {
        text = text.trim();
        // The unit is matched without case, so "460 hz" → "460"; the amount has no unit, so "30%"
        // keeps its sign and fails below.
        if (unit.isNotEmpty() && text.endsWithIgnoreCase (unit))
            text = text.dropLastCharacters (unit.length()).trimEnd();

        if (text.equalsIgnoreCase ("-inf"))
            return -std::numeric_limits<double>::infinity();

        const auto utf8 = text.toStdString();
        char* end = nullptr;
        const double number = std::strtod (utf8.c_str(), &end);

        // Rejects empty text, trailing characters (strtod stops before "abc" in "12abc") and
        // strtod's own infinity and NaN spellings.
        if (utf8.empty() || end != utf8.c_str() + utf8.size() || ! std::isfinite (number))
            return std::nullopt;

        return number;
    }
}

juce::String parameterText (int tag, float v)
{
    switch (tag)
    {
        case tavik::amountParameter:
            return wholeNumber (100.0f * v);

        case tavik::rangeParameter:
            return wholeNumber (rangeDialFromNormalised (v)) + " Hz";

        case tavik::outputGainParameter:
        {
            // E.g. 0.5 → −6.02 dB, shown with two decimals; 0.1 → −20 dB, shown as "-20.0 dB"; 0
            // makes log10 −inf, which the next test catches.
            const float decibels = 20.0f * std::log10 (v);
            if (v <= 0.00001f || decibels <= -100.0f || std::isnan (decibels))
                return "-inf dB";
            return juce::String ((double) decibels, decibels > -10.0f ? 2 : 1) + " dB";
        }

        default:
            return wholeNumber (100.0f * v) + "%";
    }
}

std::optional<float> parameterValueForText (int tag, const juce::String& text)
{
    const auto number = numberIn (text, unitOf (tag));
    if (! number.has_value())
        return std::nullopt;

    double v;
    switch (tag)
    {
        // E.g. "460 Hz" → (460 − 100) / 900 = 0.4.
        case tavik::rangeParameter:      v = normalisedFromRangeDial ((float) *number); break;
        // Inverse of the decibel display: −6.02 → about 0.5, and −inf → 0.
        case tavik::outputGainParameter: v = std::pow (10.0, *number / 20.0); break;
        default:                         v = *number / 100.0; break;
    }

    // Only the gain spells minus infinity, as its silent end.
    if (std::isnan (v) || (std::isinf (*number) && tag != tavik::outputGainParameter))
        return std::nullopt;

    // Out-of-range text is limited, e.g. "1200 Hz" → 1.22 → 1.
    return (float) juce::jlimit (0.0, 1.0, v);
}

juce::String biteModeText (float value)
{
    const float q = tavik::resonanceQFromNormalised (value);
    // Thresholds on the resonance Q: below 1 is Soft, below 2 Medium, otherwise Hard.
    return q < 1.0f ? "Soft" : (q < 2.0f ? "Medium" : "Hard");
}

juce::String settingsText (const std::array<float, 5>& v)
{
    // Each tag doubles as the index of its value in the array.
    return "Tavik " + parameterText (tavik::amountParameter, v[tavik::amountParameter])
         + ", Bite " + biteModeText (v[tavik::biteParameter])
         + ", Range Hz " + parameterText (tavik::rangeParameter, v[tavik::rangeParameter])
         + ", Output Gain " + parameterText (tavik::outputGainParameter, v[tavik::outputGainParameter])
         + ", Bypass " + (tavik::bypassMixFromNormalised (v[tavik::bypassParameter]) > 0.0f ? "on" : "off");
}
