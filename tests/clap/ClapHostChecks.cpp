/*
 * Runs a fixed battery of checks against a built CLAP binary and returns how many failed, printing
 * a line for each failure and an ok or FAILED line for each group. runClapChecks loads the binary
 * once and hands it, with one shared Checks, to each group function in turn. Most groups make
 * their own TestHost and ClapInstance objects, so what carries from group to group is only the
 * loaded binary and the failure count. A failed check never stops the run; a group skips ahead
 * only where later steps would index or call into something that is not there.
 */
#include "ClapHostChecks.h"

#include "ClapTestHost.h"

#include <clap/ext/latency.h>

#include <cmath>
#include <cstring>
#include <iostream>
#include <sstream>

namespace tavik::test
{

namespace
{
    // The two plug-in IDs, in the order the factory must list them: descriptor 0 is the stereo
    // one, descriptor 1 the mono one.
    const std::string stereoId = "com.orvalmere.tavik", monoId = "com.orvalmere.tavik.mono";
    // The sample rate for every activation and render, unless a check picks its own.
    constexpr double rate = 48000.0;
    constexpr double twoPi = 6.283185307179586;

    // Collects failures without stopping: expect prints its message only when the condition is
    // false, and counts it.
    struct Checks
    {
        // runClapChecks returns this count, so zero means every check passed.
        int failures = 0;
        void expect (bool ok, const std::string& what)
        {
            if (! ok)
            {
                std::cout << "FAIL: " << what << "\n";
                ++failures;
            }
        }
    };

    // The framework's VST3 numbers each parameter by a hash of its string
    // ID (31 × hash + character) with the sign bit cleared.
    clap_id vst3IdOf (const std::string& stringId)
    {
        // Unsigned arithmetic wraps modulo 2^32. For "ab": 'a' gives 97, then 31 × 97 + 98 = 3105,
        // and the mask leaves 3105.
        uint32_t hash = 0;
        for (const unsigned char c : stringId)
            hash = 31u * hash + c;
        // Only bit 31 is dropped: a hash of 0x80000001 becomes 1.
        return hash & 0x7fffffffu;
    }

    // A parameter's name, the string ID hashed by vst3IdOf, and its normalised default. The rows
    // are in the order the plug-in lists its parameters, and every check indexes parameters[i] by
    // that order.
    struct ParameterExpectation { const char* name; const char* stringId; double defaultValue; };
    const ParameterExpectation expectedParameters[] {
        { "Tavik", "0Level", 0.3 }, { "Bite", "1Bite", 0.3333 }, { "Range Hz", "2Range", 0.4 },
        { "Output Gain", "3Output Gain", 1.0 }, { "Bypass", "4Bypass", 0.0 } };

    // A bass line's range with a little noise, loud enough to drive the
    // shaper hard; the same every run.
    Channels bassSignal (size_t numChannels, size_t frames)
    {
        // numChannels channels of `frames` zeroed samples each.
        Channels signal (numChannels, std::vector<float> (frames));
        // A fixed seed makes every call return the same samples, so renders can be compared bit
        // for bit. The generator runs on from channel 0 into channel 1, so the channels get
        // different noise.
        uint32_t noise = 12345;
        for (size_t c = 0; c < numChannels; ++c)
            for (size_t i = 0; i < frames; ++i)
            {
                // One 32-bit linear congruential step; the overflow wraps.
                noise = noise * 1664525u + 1013904223u;
                // Time restarts at 0 for each channel.
                const double t = (double) i / rate;
                // Channel c's fundamental is 55 + 27c Hz (55 Hz, then 82 Hz), plus a 140 Hz tone.
                // The top 24 bits of the noise divided by 2^24 lie in [0, 1); centred and scaled
                // by 0.02 they add at most ±0.01, so a peak stays under 0.71.
                signal[c][i] = (float) (0.5 * std::sin (twoPi * (55.0 + 27.0 * (double) c) * t)
                                        + 0.2 * std::sin (twoPi * 140.0 * t)
                                        + 0.02 * ((double) (noise >> 8) / 16777216.0 - 0.5));
            }
        return signal;
    }

    // Text for failure messages, such as "7,64,333 from separate buffers".
    std::string describe (const std::vector<uint32_t>& blocks, bool inPlace)
    {
        std::ostringstream text;
        for (size_t i = 0; i < blocks.size(); ++i)
            text << (i > 0 ? "," : "") << blocks[i];
        text << (inPlace ? " in place" : " from separate buffers");
        return text.str();
    }

    // The first frame at which two renders differ, or -1.
    long firstDifference (const Channels& a, const Channels& b)
    {
        // The frame loop is the outer one, so the index returned is the earliest frame at which
        // any channel differs. memcmp demands equal bits: two identical NaNs match, and -0 against
        // +0 does not. a must hold at least one channel, and b at least as many channels and
        // frames as a.
        for (size_t i = 0; i < a[0].size(); ++i)
            for (size_t c = 0; c < a.size(); ++c)
                if (std::memcmp (&a[c][i], &b[c][i], sizeof (float)) != 0)
                    return (long) i;
        // No frame differs: the renders are identical.
        return -1;
    }

    // Values every check sets: none is a default.
    std::vector<ValueAt> settings (const std::vector<clap_param_info_t>& p)
    {
        // All four events are at frame 0, and each value differs from the defaults 0.3, 0.3333,
        // 0.4 and 1.0. Bypass, p[4], keeps its default 0, so the effect stays audible.
        return { { 0, p[0].id, 0.7 }, { 0, p[1].id, 0.6667 }, { 0, p[2].id, 0.25 }, { 0, p[3].id, 0.5 } };
    }

    void checkDescriptors (Checks& check, const ClapBinary& binary)
    {
        // runClapChecks calls the groups only once the factory is there, so it is not null here.
        const auto* factory = binary.factory();
        check.expect (factory->get_plugin_count (factory) == 2, "the factory offers two plug-ins");
        // Index 2 is one past the last of the two descriptors and must give null.
        check.expect (factory->get_plugin_descriptor (factory, 2) == nullptr, "there is no third descriptor");

        // `id` refers to the namespace's strings, which outlive this loop.
        struct Expected { const std::string& id; const char* name; const char* channels; };
        const Expected expected[] { { stereoId, "Tavik", "stereo" }, { monoId, "Tavik Mono", "mono" } };
        for (uint32_t i = 0; i < 2; ++i)
        {
            const auto* d = factory->get_plugin_descriptor (factory, i);
            // A missing descriptor is one failure, and the checks for that index are skipped.
            if (d == nullptr)
            {
                check.expect (false, "descriptor " + std::to_string (i) + " is there");
                continue;
            }
            const std::string id = d->id;
            check.expect (id == expected[i].id, "descriptor " + std::to_string (i) + "'s ID is " + expected[i].id + ", not " + id);
            check.expect (std::string (d->name) == expected[i].name, id + " is named " + expected[i].name);
            check.expect (std::string (d->vendor) == "Orvalmere", id + "'s vendor is Orvalmere");
            check.expect (std::string (d->version) == "1.1.2", id + "'s version is 1.1.2");
            // rfind at position 0 is a prefix test: the URL must start with this text.
            check.expect (std::string (d->url).rfind ("https://orvalmere.com", 0) == 0, id + " has Orvalmere's URL");
            check.expect (std::strlen (d->description) > 20, id + " has a description");
            check.expect (clap_version_is_compatible (d->clap_version), id + " declares a compatible CLAP version");

            std::vector<std::string> features;
            // features is a null-terminated array; a null array counts as no features.
            for (const char* const* f = d->features; f != nullptr && *f != nullptr; ++f)
                features.emplace_back (*f);
            // The features must match in count and in order.
            const std::vector<std::string> wanted { "audio-effect", "distortion", expected[i].channels };
            check.expect (features == wanted, id + "'s features are audio-effect, distortion, " + expected[i].channels);
        }

        TestHost host;
        check.expect (factory->create_plugin (factory, host.get(), "com.orvalmere.none") == nullptr,
                      "an unknown ID creates nothing");
        // A null host must be refused even when the ID is a known one.
        check.expect (factory->create_plugin (factory, nullptr, stereoId.c_str()) == nullptr,
                      "no instance is made without a host");
        check.expect (binary.entry()->get_factory ("clap.none") == nullptr, "the entry offers no other factory");
    }

    void checkPortsAndParameters (Checks& check, const ClapBinary& binary)
    {
        // Each variant gets a fresh host and instance, with 2 channels expected for stereo and 1
        // for mono.
        for (const auto& [id, channels] : { std::pair { stereoId, 2u }, std::pair { monoId, 1u } })
        {
            TestHost host;
            ClapInstance instance (binary, host, id);
            check.expect (instance.isValid(), id + " is created and initialised");
            // Every check below calls into the instance, so a failed one skips this variant.
            if (! instance.isValid())
                continue;

            const auto* ports = instance.extension<clap_plugin_audio_ports_t> (CLAP_EXT_AUDIO_PORTS);
            check.expect (ports != nullptr, id + " has audio ports");
            if (ports != nullptr)
                for (const bool isInput : { true, false })
                {
                    const std::string side = isInput ? " input" : " output";
                    check.expect (ports->count (instance.get(), isInput) == 1, id + " has one" + side + " port");
                    clap_audio_port_info_t info {};
                    check.expect (ports->get (instance.get(), 0, isInput, &info), id + side + " port 0 is described");
                    check.expect (! ports->get (instance.get(), 1, isInput, &info), id + " has no" + side + " port 1");
                    // The refused request for port 1 may have written into info, so port 0 is read
                    // again before its fields are checked.
                    ports->get (instance.get(), 0, isInput, &info);
                    check.expect (info.channel_count == channels, id + side + " has " + std::to_string (channels) + " channels");
                    check.expect ((info.flags & CLAP_AUDIO_PORT_IS_MAIN) != 0, id + side + " is the main port");
                    check.expect (std::string (info.port_type) == (channels == 2 ? CLAP_PORT_STEREO : CLAP_PORT_MONO),
                                  id + side + "'s port type");
                    // The port's in_place_pair must be the port's own id.
                    check.expect (info.in_place_pair == info.id, id + side + " is an in-place pair with its twin");
                }

            const auto* latency = instance.extension<clap_plugin_latency_t> (CLAP_EXT_LATENCY);
            // A missing latency extension fails here, since the && never calls get then.
            check.expect (latency != nullptr && latency->get (instance.get()) == 0, id + " reports a latency of 0");

            const auto parameters = instance.parameters();
            check.expect (parameters.size() == 5, id + " has five parameters");
            // The loop indexes all five parameters, so any other count skips it.
            if (parameters.size() != 5)
                continue;
            for (size_t i = 0; i < 5; ++i)
            {
                const auto& p = parameters[i];
                const auto& e = expectedParameters[i];
                const std::string name = e.name;
                check.expect (p.name == name, "parameter " + std::to_string (i) + " is " + name + ", not " + p.name);
                // The CLAP ID must be the hash vst3IdOf computes from the expected string ID.
                check.expect (p.id == vst3IdOf (e.stringId), name + "'s ID is the VST3's");
                check.expect (p.min_value == 0.0 && p.max_value == 1.0, name + " goes from 0 to 1");
                check.expect (std::abs (p.default_value - e.defaultValue) < 1e-6, name + "'s default");
                // value_or(-1) makes a missing value fail, since no default is -1.
                check.expect (std::abs (instance.value (p.id).value_or (-1.0) - e.defaultValue) < 1e-6,
                              name + " starts at its default");
                check.expect ((p.flags & CLAP_PARAM_IS_AUTOMATABLE) != 0, name + " is automatable");
                const bool isBypass = (p.flags & CLAP_PARAM_IS_BYPASS) != 0;
                // Exactly one parameter, Bypass, may carry the bypass flag.
                check.expect (isBypass == (name == "Bypass"), name + (isBypass ? " is" : " is not") + " the host's bypass");
            }
            // 12345 serves as an ID the plug-in does not have.
            check.expect (! instance.value (12345).has_value(), id + " has no value for an unknown parameter");
        }
    }

    void checkTexts (Checks& check, const ClapBinary& binary)
    {
        TestHost host;
        ClapInstance instance (binary, host, stereoId);
        const auto* params = instance.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);
        const auto parameters = instance.parameters();
        // With no params extension or the wrong count, the whole group is one failure.
        if (params == nullptr || parameters.size() != 5)
            return check.expect (false, "the parameters are there for their texts");

        // A refused conversion reads "(none)", which shows in the message and matches no expected
        // text.
        auto text = [&] (size_t i, double value)
        {
            char display[CLAP_NAME_SIZE] {};
            return params->value_to_text (instance.get(), parameters[i].id, value, display, sizeof display)
                       ? std::string (display) : std::string ("(none)");
        };
        // nullopt when the plug-in refuses the text.
        auto valueOf = [&] (size_t i, const char* display) -> std::optional<double>
        {
            double value = -1.0;
            if (! params->text_to_value (instance.get(), parameters[i].id, display, &value))
                return std::nullopt;
            return value;
        };

        // The editor's readouts.
        struct Readout { size_t parameter; double value; const char* text; };
        // These follow from the readouts' scales. Range Hz is 100 + 900 × v, so 0.4 reads 100 +
        // 360 = 460 Hz. Output Gain reads as decibels of the value taken as a linear gain, so 0.5
        // is 20 × log10(0.5) = -6.02 dB and 0 is -inf. text runs a second time only to build the
        // message.
        for (const auto& r : { Readout { 0, 0.3, "30" }, Readout { 0, 1.0, "100" }, Readout { 1, 0.0, "Soft" },
                               Readout { 1, 0.3333, "Medium" }, Readout { 1, 0.8, "Hard" }, Readout { 2, 0.4, "460 Hz" },
                               Readout { 2, 0.0, "100 Hz" }, Readout { 3, 0.5, "-6.02 dB" }, Readout { 3, 0.0, "-inf dB" },
                               Readout { 3, 1.0, "0.00 dB" }, Readout { 4, 0.0, "Off" }, Readout { 4, 1.0, "On" } })
            check.expect (text (r.parameter, r.value) == r.text,
                          std::string (expectedParameters[r.parameter].name) + " at " + std::to_string (r.value)
                              + " reads " + r.text + ", not " + text (r.parameter, r.value));

        // Every text reads back as the value it shows.
        for (size_t i = 0; i < 5; ++i)
            for (const double v : { 0.0, 0.05, 0.25, 0.3333, 0.5, 0.6667, 0.77, 0.9, 1.0 })
            {
                // A round trip has to give back the same text, not the same value, since a text
                // rounds its value.
                const auto shown = text (i, v);
                const auto back = valueOf (i, shown.c_str());
                check.expect (back.has_value() && text (i, *back) == shown,
                              std::string (expectedParameters[i].name) + "'s text " + shown + " reads back as itself");
            }

        // Lower case is accepted. The plug-in must give back exactly the float nearest 0.6667,
        // widened to double.
        check.expect (valueOf (1, "hard") == std::optional<double> ((double) 0.6667f), "\"hard\" is Bite's Hard");
        // In float arithmetic (325 - 100) / 900 is 225 / 900 = 0.25 exactly.
        check.expect (valueOf (2, "325") == std::optional<double> ((325.0f - 100.0f) / 900.0f), "\"325\" is Range Hz 325");
        check.expect (valueOf (4, "on") == std::optional<double> (1.0), "\"on\" is Bypass on");
        // For every parameter, a word that is no value and the empty string are both refused.
        for (size_t i = 0; i < 5; ++i)
            check.expect (! valueOf (i, "loud").has_value() && ! valueOf (i, "").has_value(),
                          std::string (expectedParameters[i].name) + " refuses a text that is no value");
        char display[8];
        check.expect (! params->value_to_text (instance.get(), 12345, 0.5, display, sizeof display),
                      "an unknown parameter has no text");
        // A capacity of 4 holds three characters and the terminator: "460 Hz" comes back as "460".
        check.expect (params->value_to_text (instance.get(), parameters[2].id, 0.4, display, 4)
                          && std::string (display) == "460", "a short display gets the text's start, terminated");
    }

    void checkRenders (Checks& check, const ClapBinary& binary)
    {
        for (const auto& [id, channels] : { std::pair { stereoId, 2u }, std::pair { monoId, 1u } })
        {
            // Every block layout below renders this same 9000-frame input.
            const auto input = bassSignal (channels, 9000);
            // The first layout's output becomes the reference, and each later layout must match it
            // bit for bit.
            Channels reference;
            for (const auto& [blocks, inPlace] : { std::pair { std::vector<uint32_t> { 512 }, false },
                                                   std::pair { std::vector<uint32_t> { 1 }, true },
                                                   std::pair { std::vector<uint32_t> { 7, 64, 333 }, false },
                                                   std::pair { std::vector<uint32_t> { 4096 }, true },
                                                   std::pair { std::vector<uint32_t> { 4095, 1, 2 }, true } })
            {
                // A fresh host and instance for each layout, so nothing carries from one render to
                // the next.
                TestHost host;
                ClapInstance instance (binary, host, id);
                // The settings are flushed before activation, so processing starts at them.
                instance.flush (settings (instance.parameters()));
                instance.activate (rate);
                const auto output = instance.render (input, blocks, inPlace);
                if (reference.empty())
                {
                    reference = output;
                    // The reference has to differ from the dry input, or identical renders would
                    // prove nothing.
                    check.expect (firstDifference (output, input) >= 0, id + "'s settings change the sound");
                    continue;
                }
                check.expect (firstDifference (output, reference) < 0,
                              id + " renders the same in blocks of " + describe (blocks, inPlace));
            }
        }
    }

    void checkEventsAtTheirFrames (Checks& check, const ClapBinary& binary)
    {
        const auto input = bassSignal (2, 4096);
        TestHost host;
        // All three instances share one host and get the same settings, so their outputs differ
        // only by the events below.
        ClapInstance steady (binary, host, stereoId), changed (binary, host, stereoId), split (binary, host, stereoId);
        const auto parameters = steady.parameters();
        for (auto* instance : { &steady, &changed, &split })
        {
            instance->flush (settings (parameters));
            instance->activate (rate);
        }

        // Tavik from 0.7 to 0.2 and Bite to Soft at frame 1000 of the block
        // from 0 to 2048.
        const std::vector<ValueAt> change { { 1000, parameters[0].id, 0.2 }, { 1000, parameters[1].id, 0.0 } };
        const auto unchanged = steady.render (input, { 2048 }, false);
        std::vector<SentEvent> sent;
        // `sent` collects what the plug-in hands the host during processing.
        const auto withChange = changed.render (input, { 2048 }, false, change, &sent);
        const long first = firstDifference (unchanged, withChange);
        // The engine glides from the old value, starting at the event's frame.
        check.expect (first >= 1000 && first <= 1002, "a value event at frame 1000 changes the output from there on, "
                                                       "not from frame " + std::to_string (first));
        check.expect (sent.empty(), "values from the host do not come back as edits");

        // The same as a host that ends its block at the event's frame.
        const auto byBlocks = split.render (input, { 1000, 1048 }, false, change);
        // Blocks of 1000 and 1048 frames cover the same 2048 frames, split at the event's frame.
        check.expect (firstDifference (withChange, byBlocks) < 0, "an event inside a block sounds as a block boundary there");
        // The value is held at float precision, so 0.2 comes back as the float nearest it.
        check.expect (changed.value (parameters[0].id) == std::optional<double> ((double) 0.2f), "the host's value is the new one");

        // Values at the first frame of the first block are where processing
        // starts, as values flushed before it.
        TestHost host2;
        // `flushed` gets the settings before activation; `atFirstFrame` gets the same values only
        // as events at frame 0 of its first block.
        ClapInstance flushed (binary, host2, stereoId), atFirstFrame (binary, host2, stereoId);
        flushed.flush (settings (parameters));
        flushed.activate (rate);
        atFirstFrame.activate (rate);
        const auto a = flushed.render (input, { 512 }, true);
        const auto b = atFirstFrame.render (input, { 512 }, true, settings (parameters));
        // Identical renders mean frame-0 values take effect at once, not by gliding from the
        // defaults.
        check.expect (firstDifference (a, b) < 0, "values at the first frame sound as values flushed before it, without a glide");

        // Values that are no numbers or out of range change nothing, or
        // stop at the range's ends.
        TestHost host3;
        // Never activated: these values arrive through a flush alone.
        ClapInstance bad (binary, host3, stereoId);
        // NaN for Tavik, 7 for Range Hz, and one event for the unknown ID 12345.
        bad.flush ({ { 0, parameters[0].id, std::nan ("") }, { 0, parameters[2].id, 7.0 }, { 0, 12345, 0.5 } });
        // 0.3 is Tavik's default, read back at float precision.
        check.expect (bad.value (parameters[0].id) == std::optional<double> ((double) 0.3f), "a NaN value changes nothing");
        // Clamped to the top of the range, 1 exactly.
        check.expect (bad.value (parameters[2].id) == std::optional<double> (1.0), "a value above 1 is taken as 1");
    }

    void checkState (Checks& check, const ClapBinary& binary)
    {
        const auto input = bassSignal (2, 6000);
        TestHost host;
        ClapInstance original (binary, host, stereoId);
        const auto parameters = original.parameters();
        // Every parameter is set away from its default, Bypass included, so a restore that drops
        // any of them shows.
        original.flush ({ { 0, parameters[0].id, 0.123 }, { 0, parameters[1].id, 0.5 }, { 0, parameters[2].id, 0.777 },
                          { 0, parameters[3].id, 0.6 }, { 0, parameters[4].id, 1.0 } });
        const auto saved = original.saveState();
        // 20 bytes is five four-byte values, the layout the NaN and 7.0f patches below write into.
        check.expect (saved.has_value() && saved->size() == 20, "the state is the processor's five values");
        if (! saved.has_value())
            return;

        ClapInstance restored (binary, host, stereoId);
        const int rescansBefore = host.valueRescans;
        // Three-byte pieces never line up with the four-byte values: 20 bytes arrive as six pieces
        // of 3 and one of 2.
        check.expect (restored.loadState (*saved, 3), "a state handed over three bytes at a time loads");
        // Exactly one rescan request per load.
        check.expect (host.valueRescans == rescansBefore + 1, "after a load the host is told to read the values again");
        // Compares the optionals, so both values must be there and equal.
        for (const auto& p : parameters)
            check.expect (restored.value (p.id) == original.value (p.id), std::string (p.name) + " is restored");
        // The saved state has Bypass on. Turning it off in both instances compares the effect's
        // processing rather than a bypassed signal.
        original.flush ({ { 0, parameters[4].id, 0.0 } });
        restored.flush ({ { 0, parameters[4].id, 0.0 } });
        original.activate (rate);
        restored.activate (rate);
        check.expect (firstDifference (original.render (input, { 256 }, false), restored.render (input, { 256 }, false)) < 0,
                      "the restored instance renders what the original renders");

        // What is not Tavik's state is refused and changes nothing.
        auto withNaN = *saved;
        const float nan = std::nanf ("");
        // Overwrites the third four-byte value with a NaN.
        std::memcpy (withNaN.data() + 8, &nan, sizeof nan);
        auto outOfRange = *saved;
        const float seven = 7.0f;
        // Overwrites the first value with 7, which is outside 0 to 1.
        std::memcpy (outOfRange.data(), &seven, sizeof seven);
        auto longer = *saved;
        longer.push_back (0);
        // failAfter is the byte count after which the stream fails, or nullopt for a stream that
        // never fails; 10 is half of the 20-byte state.
        struct Junk { const char* what; std::vector<uint8_t> bytes; std::optional<size_t> failAfter; };
        const Junk junk[] {
            { "an empty state", {}, std::nullopt },
            { "a truncated state", std::vector<uint8_t> (saved->begin(), saved->begin() + 12), std::nullopt },
            { "a state with a NaN", withNaN, std::nullopt },
            { "a state with a value of 7", outOfRange, std::nullopt },
            { "a state one byte too long", longer, std::nullopt },
            { "text", std::vector<uint8_t> (std::begin ("<preset>Tavik</preset>"), std::end ("<preset>Tavik</preset>")), std::nullopt },
            { "a stream that fails half way", *saved, 10 },
            { "a huge state", std::vector<uint8_t> (100000, 0), std::nullopt },
        };
        // Tavik is at 0.9 and Range Hz at its default 0.4; no refused load may change either.
        ClapInstance target (binary, host, stereoId);
        target.flush ({ { 0, parameters[0].id, 0.9 } });
        for (const auto& j : junk)
        {
            // Each attempt hands the bytes over seven at a time.
            check.expect (! target.loadState (j.bytes, 7, j.failAfter), std::string (j.what) + " is refused");
            check.expect (target.value (parameters[0].id) == std::optional<double> ((double) 0.9f)
                              && target.value (parameters[2].id) == std::optional<double> ((double) 0.4f),
                          std::string (j.what) + " changes nothing");
        }
    }

    void checkActivationCycles (Checks& check, const ClapBinary& binary)
    {
        const auto input = bassSignal (2, 3000);
        TestHost host;
        ClapInstance cycled (binary, host, stereoId);
        const auto parameters = cycled.parameters();
        cycled.flush (settings (parameters));
        // The rates come in turns, 48000 twice, each with a maximum block of 1024 frames.
        for (const double cycleRate : { 44100.0, 96000.0, 48000.0, 22050.0, 48000.0 })
        {
            check.expect (cycled.activate (cycleRate, 1024), "activates at " + std::to_string (cycleRate) + " Hz");
            const auto output = cycled.render (input, { 1024 }, false);

            // A reactivated instance starts afresh, as a new one does.
            ClapInstance fresh (binary, host, stereoId);
            fresh.flush (settings (parameters));
            fresh.activate (cycleRate, 1024);
            check.expect (firstDifference (output, fresh.render (input, { 1024 }, false)) < 0,
                          "after reactivation at " + std::to_string (cycleRate) + " Hz it renders what a new instance renders");
            // Deactivates before the next pass activates again, since a CLAP plug-in is activated
            // only while inactive.
            cycled.deactivate();
        }

        const auto* plugin = cycled.get();
        // After the loop the instance is inactive. The && tries NaN only once a rate of 0 has been
        // refused.
        check.expect (! plugin->activate (plugin, 0.0, 1, 512) && ! plugin->activate (plugin, std::nan (""), 1, 512),
                      "a sample rate of 0 or NaN is refused");
        // The refused activations must leave the instance able to activate.
        check.expect (cycled.activate (rate, 512), "activates again after refusals");

        // No audio buffers: an error, and the values still arrive.
        clap_process_t empty {};
        // 64 frames with zero input and output buffers.
        empty.frames_count = 64;
        check.expect (plugin->process (plugin, &empty) == CLAP_PROCESS_ERROR, "a block without buffers is an error");
    }
}

// Returns 1 when the binary does not load; otherwise the total failure count across all groups, 0
// when every check passed.
int runClapChecks (const std::string& clapFile)
{
    // One loaded binary serves every group, its entry initialised for as long as it lives.
    const ClapBinary binary (clapFile);
    if (binary.factory() == nullptr)
    {
        std::cout << "FAIL: " << clapFile << " does not load: " << binary.error << "\n";
        return 1;
    }

    Checks check;
    struct Group { const char* name; void (*run) (Checks&, const ClapBinary&); };
    for (const auto& group : { Group { "descriptors", checkDescriptors },
                               Group { "ports and parameters", checkPortsAndParameters },
                               Group { "parameter texts", checkTexts },
                               Group { "renders across blocks and buffers", checkRenders },
                               Group { "events at their frames", checkEventsAtTheirFrames },
                               Group { "state", checkState },
                               Group { "activation cycles", checkActivationCycles } })
    {
        // A group is ok when it added no failures.
        const int before = check.failures;
        group.run (check, binary);
        std::cout << (check.failures == before ? "ok: " : "FAILED: ") << group.name << "\n";
    }
    return check.failures;
}

} // namespace tavik::test
