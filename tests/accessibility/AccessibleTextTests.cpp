// The texts behind the accessible elements: readout texts read back into
// values, and the output level element's description.

#include "EditorAccessibility.h"
#include "ParameterText.h"

#include <gtest/gtest.h>

TEST (ParameterValueForText, ReadsTheReadoutsOwnForms)
{
    struct Case { int tag; const char* text; std::optional<float> value; };
    // Units are optional and are read without regard to case or surrounding spaces, and values
    // past the ends clamp (50 Hz to 0, +6 dB to 1). A wrong unit, a lone unit, nan, a wrong-signed
    // infinity, overflow or a space inside the number gives no value.
    const Case cases[] = {
        { 2, "460 Hz", 0.4f }, { 2, "460", 0.4f }, { 2, " 460hz ", 0.4f }, { 2, "50 Hz", 0.0f }, { 2, "5000 Hz", 1.0f },
        { 0, "30", 0.3f }, { 0, "-5", 0.0f }, { 0, "30 Hz", std::nullopt },
        { 3, "-6.02 dB", 0.50004f }, { 3, "0.00 dB", 1.0f }, { 3, "+6 dB", 1.0f }, { 3, "-inf dB", 0.0f }, { 3, "-INF", 0.0f },
        { 1, "67%", 0.67f }, { 4, "50", 0.5f },
        { 3, "loud", std::nullopt }, { 3, "", std::nullopt }, { 3, "dB", std::nullopt }, { 3, "inf dB", std::nullopt },
        { 3, "nan", std::nullopt }, { 2, "-inf Hz", std::nullopt }, { 0, "1e999", std::nullopt }, { 2, "4 60", std::nullopt },
    };

    for (const auto& c : cases)
    {
        const auto value = parameterValueForText (c.tag, c.text);
        // ASSERT stops the case before an empty optional would be read.
        ASSERT_EQ (value.has_value(), c.value.has_value()) << c.tag << " '" << c.text << "'";
        if (value.has_value())
        {
            EXPECT_NEAR (*value, *c.value, 1.0e-4f) << c.tag << " '" << c.text << "'";
        }
    }
}

TEST (ParameterValueForText, EveryReadoutTextReadsBackToItself)
{
    for (int tag : { 0, 2, 3 })
    {
        for (int step = 0; step <= 100; ++step)
        {
            // Compares texts rather than values, because a text rounds its value and so can only
            // be read back to a value that prints the same. There are 101 steps each for the Tavik
            // amount, Range Hz and Output Gain.
            const auto text = parameterText (tag, (float) step / 100.0f);
            const auto back = parameterValueForText (tag, text);
            ASSERT_TRUE (back.has_value()) << text;
            EXPECT_EQ (parameterText (tag, *back), text) << tag << " " << step;
        }
    }
}

TEST (OutputLevelText, MeterValueInDecibelsAndLampColour)
{
    struct Case { float meter; int lamp; const char* text; };
    // Zero reads as silent, and a meter at 1 or above gives the top reading. Lamp 0, 1 or 2 names
    // green, yellow or red.
    const Case cases[] = {
        { 0.0f, 0, "Output silent, peak lamp green" },
        { 0.5f, 1, "Output -32 dB, peak lamp yellow" },
        { 0.01f, 0, "Output -50 dB, peak lamp green" },
        { 1.0f, 2, "Output -14 dB or more, peak lamp red" },
        { 1.5f, 2, "Output -14 dB or more, peak lamp red" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (outputLevelText (c.meter, c.lamp), c.text) << c.meter;
}
