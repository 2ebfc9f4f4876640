// The built LV2 bundle's factory presets against the table they are written
// from: each preset of the table, for the stereo and the mono plug-in, in
// presets.ttl with the table's five values by port symbol, and in the
// manifest, which is where hosts look for the presets of a plug-in.

#include "FactoryPresets.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

namespace
{
    const char* const symbols[] { "tavik", "bite", "range_hz", "output_gain", "bypass" };

    // The descriptions of a turtle file, one per subject: the blocks between
    // blank lines that start with a URI.
    juce::StringArray subjectsOf (const juce::String& fileName)
    {
        const auto text = juce::File (TAVIK_LV2_BUNDLE).getChildFile (fileName).loadFileAsString();
        juce::StringArray blocks;
        for (const auto& block : juce::StringArray::fromTokens (text.replace ("\n\n", "\x01"), "\x01", ""))
            if (block.trim().startsWith ("<"))
                blocks.add (block.trim());
        return blocks;
    }

    // The one description of a preset of that label for that plug-in; empty
    // when there is none or more than one.
    juce::String presetFor (const juce::StringArray& subjects, const juce::String& plugin, const juce::String& label)
    {
        juce::StringArray found;
        for (const auto& block : subjects)
            if (block.contains ("a pset:Preset") && block.contains ("lv2:appliesTo <" + plugin + "> ;")
                && block.contains ("rdfs:label \"" + label + "\""))
                found.add (block);
        return found.size() == 1 ? found[0] : juce::String();
    }
}

TEST (Lv2Presets, EveryFactoryPresetIsInTheBundleWithItsValuesForBothPlugins)
{
    const auto presets = subjectsOf ("presets.ttl");
    const auto manifest = subjectsOf ("manifest.ttl");

    int described = 0;
    for (const auto& block : presets)
        described += block.contains ("a pset:Preset") ? 1 : 0;
    EXPECT_EQ (described, 2 * (int) tavik::factoryPresets.size());

    for (const juce::String plugin : { juce::String (TAVIK_LV2_URI), juce::String (TAVIK_LV2_URI) + "#mono" })
    {
        for (const auto& preset : tavik::factoryPresets)
        {
            const auto where = plugin + ", " + preset.name;
            const auto listed = presetFor (manifest, plugin, preset.name);
            ASSERT_TRUE (listed.isNotEmpty()) << "the manifest does not list " << where;
            EXPECT_TRUE (listed.contains ("rdfs:seeAlso <presets.ttl>")) << listed;

            const auto description = presetFor (presets, plugin, preset.name);
            ASSERT_TRUE (description.isNotEmpty()) << "presets.ttl does not describe " << where;
            EXPECT_EQ (description.upToFirstOccurrenceOf (">", true, false), listed.upToFirstOccurrenceOf (">", true, false));

            for (int i = 0; i < tavik::numParameters; ++i)
            {
                const juce::String port = "lv2:symbol \"" + juce::String (symbols[i]) + "\" ; pset:value ";
                ASSERT_TRUE (description.contains (port)) << where << ": no value for " << symbols[i];
                const auto value = description.fromFirstOccurrenceOf (port, false, false).upToFirstOccurrenceOf (" ", false, false);
                EXPECT_EQ (value.getFloatValue(), preset.values[(size_t) i]) << where << ", " << symbols[i] << " = " << value;
            }
        }
    }
}
