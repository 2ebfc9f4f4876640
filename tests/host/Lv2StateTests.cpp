// The LV2's state interface against the state that Tavik 1.1.2 saved, whose
// LV2 kept the five values only in a state string (the one that 1.1.2 saved
// in the Ardour session in saved-by-1.1.2): a restore
// takes its values, which run although the host's ports still show others,
// each until the host moves that port; a save stores them again meanwhile,
// and stores nothing once the ports show them all, as for a session of
// today. Corrupt or missing state changes nothing.

#include "Lv2Binary.h"
#include "Lv2StateHost.h"
#include "TavikAudioProcessor.h"

#include <lv2/atom/atom.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    using tavik::test::Lv2Binary;
    using tavik::test::Lv2Instance;
    using tavik::test::Host;
    using tavik::test::savedStateKey;
    using tavik::test::savedStateString;
    using Channels = std::vector<std::vector<float>>;
    using Values = std::array<float, 5>;

    constexpr Values defaults { 0.3f, 0.3333f, 0.4f, 1.0f, 0.0f };
    // What the session in saved-by-1.1.2 was set to before 1.1.2 saved it.
    constexpr Values savedBy112 { 0.7f, 0.9f, 0.25f, 0.8f, 0.0f };

    std::string stateStringOf (const std::vector<float>& values)
    {
        juce::MemoryBlock block;
        {
            juce::MemoryOutputStream out (block, false);
            for (float v : values)
                out.writeFloat (v);
        }
        return block.toBase64Encoding().toStdString();
    }

    Channels bassLine (int numChannels, size_t length)
    {
        Channels channels ((size_t) numChannels, std::vector<float> (length));
        for (size_t i = 0; i < length; ++i)
            for (size_t c = 0; c < channels.size(); ++c)
                channels[c][i] = (float) (0.5 * std::sin (2.0 * M_PI * (55.0 + 27.5 * (double) c) * (double) i / 48000.0));
        return channels;
    }

    Channels part (const Channels& input, size_t start, size_t end)
    {
        Channels result;
        for (const auto& channel : input)
            result.emplace_back (channel.begin() + (long) start, channel.begin() + (long) end);
        return result;
    }

    // A plug-in the host set to the values through its ports, without state.
    Channels renderAtPorts (const LV2_Descriptor& descriptor, int numChannels, const Values& values, const Channels& input)
    {
        Lv2Instance plugin (descriptor, numChannels);
        plugin.controls = values;
        plugin.activate();
        return plugin.render (input, { 512 });
    }

    std::string monoUri() { return std::string (TAVIK_LV2_URI) + "#mono"; }
}

TEST (Lv2State, A112SessionRunsItsValuesUntilTheHostMovesEachControl)
{
    Lv2Binary binary;
    for (const auto& uri : { std::string (TAVIK_LV2_URI), monoUri() })
    {
        SCOPED_TRACE (uri);
        const auto* descriptor = binary.findPlugin (uri);
        ASSERT_NE (descriptor, nullptr);
        const int numChannels = uri == monoUri() ? 1 : 2;
        const auto input = bassLine (numChannels, 8192);

        Host host;
        host.state[host.urid (savedStateKey())] = { savedStateString (TAVIK_SAVED_BY_112), host.urid (LV2_ATOM__String) };
        Lv2Instance plugin (*descriptor, numChannels, false, host.featureList.data());
        ASSERT_TRUE (plugin.isValid());
        plugin.controls = defaults;   // the host has no port values of 1.1.2's to set
        EXPECT_EQ (host.restore (plugin), LV2_STATE_SUCCESS);
        plugin.activate();

        // The host is told which values run, in the editor's words.
        ASSERT_EQ (host.warnings.size(), 1u);
        EXPECT_NE (host.warnings[0].find ("Tavik 70, Bite Hard, Range Hz 325 Hz, Output Gain -1.94 dB, Bypass off"),
                   std::string::npos) << host.warnings[0];

        // The restored values run from the first block, as if the ports held them.
        const auto head = plugin.render (part (input, 0, 2048), { 512 });
        EXPECT_EQ (head, renderAtPorts (*descriptor, numChannels, savedBy112, part (input, 0, 2048)));

        // Meanwhile a save keeps them.
        const auto whileHidden = host.save (plugin);
        ASSERT_EQ (whileHidden.count (host.urid (savedStateKey())), 1u);
        EXPECT_EQ (whileHidden.at (host.urid (savedStateKey())).value, stateStringOf ({ savedBy112.begin(), savedBy112.end() }));
        EXPECT_EQ (whileHidden.at (host.urid (savedStateKey())).type, host.urid (LV2_ATOM__String));

        // The host moves Output Gain: that control is the host's again, the
        // other four keep their restored values.
        plugin.controls[3] = 0.5f;
        const auto tail = plugin.render (part (input, 2048, 8192), { 512 });

        Lv2Instance reference (*descriptor, numChannels);
        reference.controls = savedBy112;
        reference.activate();
        reference.render (part (input, 0, 2048), { 512 });
        reference.controls[3] = 0.5f;
        EXPECT_EQ (tail, reference.render (part (input, 2048, 8192), { 512 }));
        EXPECT_EQ (host.save (plugin).count (host.urid (savedStateKey())), 1u) << "four values are still not shown";

        // Once the ports show the other values too, a save stores nothing:
        // the host's ports hold the whole state, as for a session of today.
        plugin.controls = { savedBy112[0], savedBy112[1], savedBy112[2], 0.5f, savedBy112[4] };
        plugin.render (part (input, 0, 512), { 512 });
        EXPECT_TRUE (host.save (plugin).empty());
    }
}

TEST (Lv2State, CorruptOrMissingStateChangesNothing)
{
    const auto saved = savedStateString (TAVIK_SAVED_BY_112);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { const char* name; std::string text; bool isString; bool warns; };
    const Case cases[] {
        { "no state string", {}, true, false },
        { "nothing after the length", "20.", true, true },
        { "one character short", saved.substr (0, saved.size() - 1), true, true },
        { "a character outside the code", saved.substr (0, 10) + "*" + saved.substr (11), true, true },
        { "four values", stateStringOf ({ 0.7f, 0.9f, 0.25f, 0.8f }), true, true },
        { "six values", stateStringOf ({ 0.7f, 0.9f, 0.25f, 0.8f, 0.0f, 0.5f }), true, true },
        { "a value that is not a number", stateStringOf ({ 0.7f, nan, 0.25f, 0.8f, 0.0f }), true, true },
        { "a value above 1", stateStringOf ({ 0.7f, 0.9f, 1.5f, 0.8f, 0.0f }), true, true },
        { "a length of a huge block", "99999999999." + saved.substr (3), true, true },
        { "not a string", saved, false, true },
    };

    Lv2Binary binary;
    const auto* descriptor = binary.findPlugin (TAVIK_LV2_URI);
    ASSERT_NE (descriptor, nullptr);
    const auto input = bassLine (2, 4096);
    const auto atDefaults = renderAtPorts (*descriptor, 2, defaults, input);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Host host;
        if (! c.text.empty())
            host.state[host.urid (savedStateKey())] = { c.text, host.urid (c.isString ? LV2_ATOM__String : LV2_ATOM__Int) };

        Lv2Instance plugin (*descriptor, 2, false, host.featureList.data());
        host.restore (plugin);
        plugin.activate();
        EXPECT_EQ (plugin.render (input, { 512 }), atDefaults);
        EXPECT_TRUE (host.save (plugin).empty());
        EXPECT_EQ (host.warnings.size(), c.warns ? 1u : 0u);
    }
}
