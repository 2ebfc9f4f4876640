// Loads the built LV2 bundle through the framework's own LV2 hosting and reads
// every parameter back as such a host does: at instantiation, right after a
// state restore, and after the blocks that follow it.
//
// The parameters are control ports, whose values the host owns and saves: a
// restore sets the ports, and the host reads the restored values at once.
// This host writes its edits to the ports at the start of the next block, so
// a state saved before that block holds the values from before the edits.

#include "HostedPlugin.h"
#include "InstalledLv2Bundles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace
{
    using Values = std::array<float, 5>;

    const char* const names[] = { "Tavik", "Bite", "Range Hz", "Output Gain", "Bypass" };
    constexpr Values defaults { 0.3f, 0.3333f, 0.4f, 1.0f, 0.0f };
    constexpr Values savedValues { 0.1f, 0.9f, 0.25f, 0.6f, 0.75f };
    constexpr Values editedValues { 0.7f, 0.2f, 0.85f, 0.35f, 0.25f };

    // Values pass through the bundle's text description and the plug-in's
    // denormalised messages on their way to the host.
    constexpr float tolerance = 1.0e-5f;

    void expectValues (const Values& actual, const Values& expected, const char* when)
    {
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR (actual[i], expected[i], tolerance) << names[i] << ", " << when;
    }

    using Parameters = std::array<juce::AudioProcessorParameter*, 5>;

    // The control-port values in a state the host saved, as its text holds
    // them: lv2:symbol "name" ; pset:value number.
    Values portValuesIn (const juce::MemoryBlock& hostState)
    {
        const char* const symbols[] = { "tavik", "bite", "range_hz", "output_gain", "bypass" };
        const auto text = hostState.toString();
        Values values {};
        for (size_t i = 0; i < values.size(); ++i)
        {
            const auto after = text.fromFirstOccurrenceOf ("lv2:symbol \"" + juce::String (symbols[i]) + "\"", false, false);
            EXPECT_TRUE (after.isNotEmpty()) << symbols[i] << " is not in the state:\n" << text;
            values[i] = after.fromFirstOccurrenceOf ("pset:value", false, false).trim().getFloatValue();
        }
        return values;
    }

    // One instance of the built LV2 plug-in in the framework's LV2 host,
    // prepared for blocks of 512 samples.
    class Lv2Host
    {
    public:
        Lv2Host()
        {
            const juce::File folder (TAVIK_LV2_DIR);
            if (const auto installed = tavik::test::installedLv2BundlesDeclaring (TAVIK_LV2_URI, folder); ! installed.isEmpty())
            {
                ADD_FAILURE() << "installed bundles would be loaded in place of the build's: " << tavik::test::describe (installed);
                return;
            }
            format.searchPathsForPlugins (juce::FileSearchPath (TAVIK_LV2_DIR), false, false);
            plugin = tavik::test::loadPlugin (format, TAVIK_LV2_URI);
            if (plugin == nullptr)
                return;

            // A host bypass of the framework's own, if it adds one, is left out.
            for (size_t i = 0; i < std::size (names); ++i)
                for (auto* p : plugin->getParameters())
                    if (p->getName (100) == names[i] && p != plugin->getBypassParameter())
                        parameters[i] = p;
        }

        bool isLoaded() const
        {
            return plugin != nullptr
                && std::all_of (parameters.begin(), parameters.end(), [] (auto* p) { return p != nullptr; });
        }

        void prepare() { plugin->prepareToPlay (48000.0, 512); }

        // One block of a 55 Hz sine; returns the output.
        juce::AudioBuffer<float> processBlock()
        {
            juce::AudioBuffer<float> buffer (2, 512);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample (c, i, 0.5f * std::sin ((float) i * 0.0072f));
            juce::MidiBuffer midi;
            plugin->processBlock (buffer, midi);
            return buffer;
        }

        // As a host's automation or generic controls set them.
        void set (const Values& values)
        {
            for (size_t i = 0; i < values.size(); ++i)
                parameters[i]->setValueNotifyingHost (values[i]);
        }

        Values read() const
        {
            Values values;
            for (size_t i = 0; i < values.size(); ++i)
                values[i] = parameters[i]->getValue();
            return values;
        }

        juce::MemoryBlock save()
        {
            juce::MemoryBlock state;
            plugin->getStateInformation (state);
            return state;
        }

        void restore (const juce::MemoryBlock& state) { plugin->setStateInformation (state.getData(), (int) state.getSize()); }

        const Parameters& getParameters() const { return parameters; }

    private:
        juce::LV2PluginFormat format;
        std::unique_ptr<juce::AudioPluginInstance> plugin;
        Parameters parameters {};
    };

}
TEST (Lv2Host, ReadsTheDefaultsBeforeAndAfterTheFirstBlock)
{
    Lv2Host host;
    ASSERT_TRUE (host.isLoaded()) << "cannot load " << TAVIK_LV2_URI << " from " << TAVIK_LV2_DIR;

    expectValues (host.read(), defaults, "right after instantiation");
    host.prepare();
    expectValues (host.read(), defaults, "right after preparing");
    host.processBlock();
    expectValues (host.read(), defaults, "after the first block");
}

namespace
{
    struct RestoreCase
    {
        const char* name;
        bool blockBeforeSave;     // a block runs between the first edits and the save
        bool blockBeforeRestore;  // a block runs between the second edits and the restore
        Values inState;           // the port values the saved state holds
    };

    std::ostream& operator<< (std::ostream& out, const RestoreCase& c) { return out << c.name; }

    class Lv2HostRestore : public ::testing::TestWithParam<RestoreCase> {};
}

INSTANTIATE_TEST_SUITE_P (BlocksBetweenEditsAndRestore, Lv2HostRestore, ::testing::Values (
    RestoreCase { "NoBlocks",                  false, false, defaults },
    RestoreCase { "BlockBeforeTheSaveOnly",    true,  false, savedValues },
    RestoreCase { "BlockBeforeTheRestoreOnly", false, true,  defaults },
    RestoreCase { "BlockAfterEachEdit",        true,  true,  savedValues }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// Whatever the state holds is what every parameter reads right after the
// restore and after the blocks that follow: the plug-in has no values of its
// own that could disagree, and edits made before the restore are gone.
TEST_P (Lv2HostRestore, ReadsTheRestoredValuesAtOnceAndAfterBlocks)
{
    const auto& c = GetParam();

    Lv2Host host;
    ASSERT_TRUE (host.isLoaded()) << "cannot load " << TAVIK_LV2_URI << " from " << TAVIK_LV2_DIR;
    host.prepare();
    host.processBlock();

    host.set (savedValues);
    if (c.blockBeforeSave)
        host.processBlock();
    const auto state = host.save();
    expectValues (portValuesIn (state), c.inState, "in the saved state");

    host.set (editedValues);
    if (c.blockBeforeRestore)
        host.processBlock();
    host.restore (state);

    expectValues (host.read(), c.inState, "right after the restore");
    host.processBlock();
    expectValues (host.read(), c.inState, "after one block");
    host.processBlock();
    expectValues (host.read(), c.inState, "after two blocks");
    expectValues (portValuesIn (host.save()), c.inState, "in the state saved after the blocks");
}

// A saved state restored into another instance: the host reads the values,
// and the plug-in sounds as one set to them directly.
TEST (Lv2Host, AnotherInstanceRestoresTheStateAndSoundsAsSaved)
{
    Lv2Host original;
    ASSERT_TRUE (original.isLoaded()) << "cannot load " << TAVIK_LV2_URI << " from " << TAVIK_LV2_DIR;
    original.prepare();
    original.set (savedValues);
    const auto expected = original.processBlock();   // the first block after activation
    const auto state = original.save();

    Lv2Host restored;
    ASSERT_TRUE (restored.isLoaded());
    restored.set (editedValues);
    restored.restore (state);
    expectValues (restored.read(), savedValues, "right after the restore");
    restored.prepare();
    const auto output = restored.processBlock();

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (output.getSample (ch, i), expected.getSample (ch, i)) << "channel " << ch << ", sample " << i;

    Lv2Host unchanged;
    unchanged.prepare();
    EXPECT_NE (unchanged.processBlock().getSample (0, 511), expected.getSample (0, 511)) << "the values change the sound";
}
