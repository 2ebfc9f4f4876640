// The manual's "Settings to start from" against the factory presets: every
// row of its table is a preset of that name, and the preset sits in the
// middle of the row's ranges as the editor shows them; every preset has a row.

#include "FactoryPresets.h"
#include "ParameterText.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace
{
    // The rows of the table that follows the heading, each split into its
    // trimmed cells, without the header and the separator line.
    std::vector<juce::StringArray> tableAfter (const juce::String& heading)
    {
        juce::StringArray lines;
        lines.addLines (juce::File (TAVIK_MANUAL).loadFileAsString());
        const int start = lines.indexOf (heading);
        EXPECT_GE (start, 0) << "no heading " << heading;

        std::vector<juce::StringArray> rows;
        bool inTable = false;
        for (int i = start + 1; start >= 0 && i < lines.size(); ++i)
        {
            if (! lines[i].startsWith ("|"))
            {
                if (inTable)
                    break;
                continue;
            }
            inTable = true;
            auto cells = juce::StringArray::fromTokens (lines[i].substring (1, lines[i].length() - 1), "|", "");
            cells.trim();
            rows.push_back (cells);
        }
        if (rows.size() >= 2)
            rows.erase (rows.begin(), rows.begin() + 2);
        return rows;
    }

    struct Span { float low, high; float middle() const { return 0.5f * (low + high); } };

    // "30 to 45", "460" or "-1 to -3 dB": the numbers a cell gives.
    Span spanIn (juce::String text)
    {
        text = text.upToFirstOccurrenceOf ("(", false, false).replace ("dB", "").replace ("Hz", "").trim();
        const auto low = text.upToFirstOccurrenceOf (" to ", false, false).getFloatValue();
        const auto high = text.contains (" to ") ? text.fromFirstOccurrenceOf (" to ", false, false).getFloatValue() : low;
        return { std::min (low, high), std::max (low, high) };
    }

    // "(133 to 161 Hz)": the crossover frequencies a "Range Hz" cell gives.
    Span crossoverIn (const juce::String& text)
    {
        return spanIn (text.fromFirstOccurrenceOf ("(", false, false).upToFirstOccurrenceOf (")", false, false));
    }

    const tavik::FactoryPreset* presetNamed (const juce::String& name)
    {
        for (const auto& preset : tavik::factoryPresets)
            if (name == preset.name)
                return &preset;
        return nullptr;
    }
}

TEST (ManualStartingPoints, EveryRowIsAPresetInTheMiddleOfItsRanges)
{
    const auto rows = tableAfter ("## Settings to start from");
    ASSERT_FALSE (rows.empty());

    // A whole step of a readout either way of the middle is the nearest
    // whole reading; the dB readout shows two decimals.
    constexpr float halfStep = 0.5f + 1.0e-3f;
    std::set<std::string> named;

    for (const auto& row : rows)
    {
        ASSERT_EQ (row.size(), 6) << row.joinIntoString (" | ");
        const auto* preset = presetNamed (row[0]);
        ASSERT_NE (preset, nullptr) << "the manual's row \"" << row[0] << "\" is no factory preset";
        named.insert (preset->name);

        const auto& v = preset->values;
        const float dialTavik = 100.0f * v[tavik::amountParameter];
        const float dialRange = rangeDialFromNormalised (v[tavik::rangeParameter]);
        const float crossover = tavik::crossoverHzFromNormalised (v[tavik::rangeParameter]);
        const float gainDb = 20.0f * std::log10 (v[tavik::outputGainParameter]);

        EXPECT_NEAR (dialTavik, spanIn (row[1]).middle(), halfStep) << row[0] << ": Tavik";
        EXPECT_NEAR (dialRange, spanIn (row[2]).middle(), halfStep) << row[0] << ": Range Hz";
        EXPECT_GE (crossover, crossoverIn (row[2]).low - 0.5f) << row[0] << ": the crossover " << crossover;
        EXPECT_LE (crossover, crossoverIn (row[2]).high + 0.5f) << row[0] << ": the crossover " << crossover;
        EXPECT_EQ (biteModeText (v[tavik::biteParameter]), row[3]) << row[0] << ": Bite";
        EXPECT_NEAR (gainDb, spanIn (row[4]).middle(), 0.005f) << row[0] << ": Output Gain";
        EXPECT_EQ (v[tavik::bypassParameter], 0.0f) << row[0];
    }

    for (const auto& preset : tavik::factoryPresets)
        EXPECT_EQ (named.count (preset.name), 1u) << "the manual has no row for the preset " << preset.name;
}

TEST (FactoryPresets, DefaultIsThePluginsDefaultsAndNamesDifferInAnyCase)
{
    const auto* defaults = presetNamed ("Default");
    ASSERT_NE (defaults, nullptr);
    for (int i = 0; i < tavik::numParameters; ++i)
        EXPECT_EQ (defaults->values[(size_t) i], tavik::normalisedDefault (i)) << i;

    std::set<std::string> lowerCase;
    for (const auto& preset : tavik::factoryPresets)
    {
        EXPECT_TRUE (lowerCase.insert (juce::String (preset.name).toLowerCase().toStdString()).second) << preset.name;
        for (float value : preset.values)
        {
            EXPECT_GE (value, 0.0f) << preset.name;
            EXPECT_LE (value, 1.0f) << preset.name;
        }
    }
}
