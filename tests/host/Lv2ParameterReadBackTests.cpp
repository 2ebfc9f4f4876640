// Loads the built LV2 bundle through the framework's own LV2 hosting and reads
// every parameter back as such a host does: at instantiation, right after a
// state restore, and after the block that follows it.
//
// The host keeps its own copy of each parameter's value. Its edits reach the
// plug-in at the start of the next block, and the plug-in's values reach the
// host only as messages the plug-in writes during a block. A read between a
// restore and the next block is therefore the host's own copy, not the
// plug-in's value.

#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

    // Counts the values the plug-in reports to the host, parameter by parameter,
    // while it exists.
    class ReportCounter : private juce::AudioProcessorParameter::Listener
    {
    public:
        explicit ReportCounter (const Parameters& watched) : parameters (watched)
        {
            for (auto* p : parameters)
                p->addListener (this);
        }

        ~ReportCounter() override
        {
            for (auto* p : parameters)
                p->removeListener (this);
        }

        std::array<int, 5> reports {};

    private:
        void parameterValueChanged (int hostIndex, float) override
        {
            for (size_t i = 0; i < parameters.size(); ++i)
                if (parameters[i]->getParameterIndex() == hostIndex)
                    ++reports[i];
        }

        void parameterGestureChanged (int, bool) override {}

        const Parameters parameters;
    };

    // One instance of the built LV2 plug-in in the framework's LV2 host,
    // prepared for blocks of 512 samples.
    class Lv2Host
    {
    public:
        Lv2Host()
        {
            format.searchPathsForPlugins (juce::FileSearchPath (TAVIK_LV2_DIR), false, false);
            plugin = tavik::test::loadPlugin (format, TAVIK_LV2_URI);
            if (plugin == nullptr)
                return;

            // The host orders the plug-in's parameters by their identifiers and
            // adds one of its own for the bundle's "enabled" port, also named
            // Bypass, which is left out here.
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

        void processBlock()
        {
            juce::AudioBuffer<float> silence (2, 512);
            silence.clear();
            juce::MidiBuffer midi;
            plugin->processBlock (silence, midi);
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

    // The host saves the plug-in's own state as one property of a preset it
    // describes in text; the plug-in's part is its five normalised values, in
    // the framework's base 64 text.
    Values pluginValuesIn (const juce::MemoryBlock& hostState)
    {
        const auto text = hostState.toString();
        const auto encoded = text.fromFirstOccurrenceOf (TAVIK_LV2_URI ":StateString>", false, false)
                                 .fromFirstOccurrenceOf ("\"", false, false)
                                 .upToFirstOccurrenceOf ("\"", false, false);
        juce::MemoryBlock pluginState;
        EXPECT_TRUE (pluginState.fromBase64Encoding (encoded)) << text;
        EXPECT_EQ (pluginState.getSize(), sizeof (Values)) << text;

        juce::MemoryInputStream stream (pluginState, false);
        Values values {};
        for (auto& v : values)
            v = stream.readFloat();
        return values;
    }
}

TEST (Lv2Host, ReadsTheDefaultsAndHearsEveryValueInTheFirstBlock)
{
    Lv2Host host;
    ASSERT_TRUE (host.isLoaded()) << "cannot load " << TAVIK_LV2_URI << " from " << TAVIK_LV2_DIR;

    // Before any block the host's copies come from the bundle's declared defaults.
    expectValues (host.read(), defaults, "right after instantiation");
    host.prepare();
    expectValues (host.read(), defaults, "right after preparing");

    // A host that does not read the declared defaults learns the values from
    // what the plug-in reports in its first block: every parameter, once. The
    // plug-in announces its values when it is prepared, and this host's
    // prepareToPlay also restores the state into a new instance, which sets
    // every value again.
    {
        ReportCounter counter (host.getParameters());
        host.processBlock();
        EXPECT_EQ (counter.reports, (std::array<int, 5> { 1, 1, 1, 1, 1 }));
    }
    expectValues (host.read(), defaults, "after the first block");

    {
        ReportCounter counter (host.getParameters());
        host.processBlock();
        EXPECT_EQ (counter.reports, (std::array<int, 5> {})) << "the plug-in reports only values that changed";
    }

    expectValues (pluginValuesIn (host.save()), defaults, "in the plug-in's state");
}

namespace
{
    struct RestoreCase
    {
        const char* name;
        bool blockBeforeSave;     // the plug-in hears the first edits before its state is saved
        bool blockBeforeRestore;  // the plug-in hears the second edits before the restore
        Values restored;          // the plug-in's values in the saved state
        Values afterOneBlock;     // what host and plug-in hold once a block follows the restore
    };

    std::ostream& operator<< (std::ostream& out, const RestoreCase& c) { return out << c.name; }

    class Lv2HostRestore : public ::testing::TestWithParam<RestoreCase> {};
}

// Edits the host has not yet passed to the plug-in go out at the start of the
// next block, after the restore, and so override the restored values: without
// a block after the edits, the state holds the plug-in's earlier values and the
// second edits win over the restore.
INSTANTIATE_TEST_SUITE_P (BlocksBetweenEditsAndRestore, Lv2HostRestore, ::testing::Values (
    RestoreCase { "NoBlocks",                 false, false, defaults,    editedValues },
    RestoreCase { "BlockBeforeTheSaveOnly",   true,  false, savedValues, editedValues },
    RestoreCase { "BlockAfterEachEdit",       true,  true,  savedValues, savedValues }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

TEST_P (Lv2HostRestore, ReadsItsOwnCopyAtOnceAndThePluginsValuesAfterOneBlock)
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
    expectValues (pluginValuesIn (state), c.restored, "in the saved state");

    host.set (editedValues);
    if (c.blockBeforeRestore)
        host.processBlock();
    host.restore (state);

    // Stale: the restore updates the host's copies only of parameters that are
    // control ports, and every parameter of this plug-in is a patch property.
    // The host still reads the values it set itself.
    expectValues (host.read(), editedValues, "right after the restore");
    expectValues (pluginValuesIn (host.save()), c.restored, "in the plug-in's state right after the restore");

    host.processBlock();
    expectValues (host.read(), c.afterOneBlock, "after one block");
    expectValues (pluginValuesIn (host.save()), c.afterOneBlock, "in the plug-in's state after one block");
}
