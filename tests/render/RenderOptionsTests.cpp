/*
 * Checks parseRenderOptions, which turns an argument list into either filled RenderOptions or a
 * one-line error. The tests read back the five normalised plugin parameters from
 * normalisedParameters, the dial text from describeSettings and the batch fields, and compare them
 * with the editor's units. Crossover cases go through the engine's curve
 * (crossoverHzFromNormalised) and the dial mapping (rangeDialFromNormalised) to check the round
 * trip. Preset cases compare against the stored factory values. Options are applied in order, so
 * where --preset sits among other options decides which value wins.
 */
#include "DialUnits.h"
#include "RenderOptions.h"
#include "RenderPresets.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    // Splits on single spaces with no quote characters, so no argument built here can hold a
    // space; tests that need one, such as the preset name "bass guitar", build the StringArray
    // directly.
    ParsedOptions parse (const char* commandLine)
    {
        return parseRenderOptions (juce::StringArray::fromTokens (commandLine, " ", ""));
    }
}

TEST (RenderOptions, ValidCommandLinesMapToEditorUnits)
{
    // Each value sits at a known point of its range: tavik 50 of 0 to 100 gives 0.5, range 550 on
    // the 100 to 1000 dial gives (550 - 100) / 900 = 0.5, and -6.0206 dB is a linear gain of one
    // half.
    const auto parsed = parse ("in.wav out.flac --tavik 50 --bite hard --range 550 --output-gain -6.0206 --bits 16 --block 64");
    ASSERT_TRUE (parsed.options.has_value()) << parsed.error;
    const auto& o = *parsed.options;
    EXPECT_EQ (o.inputPath, "in.wav");
    EXPECT_EQ (o.outputPath, "out.flac");
    EXPECT_EQ (o.bitDepth, 16);
    EXPECT_EQ (o.blockSize, 64);

    const auto p = o.normalisedParameters();
    EXPECT_FLOAT_EQ (p[0], 0.5f);
    EXPECT_FLOAT_EQ (p[1], 2.0f / 3.0f);
    EXPECT_FLOAT_EQ (p[2], 0.5f);
    // EXPECT_NEAR because -6.0206 dB is a rounded figure for half gain, so the mapped value lands
    // only close to 0.5.
    EXPECT_NEAR (p[3], 0.5f, 1.0e-5f);
    EXPECT_EQ (p[4], 0.0f);
}

TEST (RenderOptions, DefaultsAreThePluginDefaults)
{
    const auto parsed = parse ("a.wav b.wav");
    ASSERT_TRUE (parsed.options.has_value());
    const auto p = parsed.options->normalisedParameters();
    // The default dial of 460 maps to (460 - 100) / 900 = 0.4, and the default 0 dB output gain
    // maps to 1, the top of the gain range.
    EXPECT_EQ (p[0], 0.3f);
    EXPECT_EQ (p[2], 0.4f);
    EXPECT_EQ (p[3], 1.0f);
    EXPECT_EQ (p[4], 0.0f);
    EXPECT_EQ (parsed.options->bitDepth, 24);
    EXPECT_EQ (parsed.options->blockSize, 512);
}

TEST (RenderOptions, MinusInfinityGainAndBypass)
{
    const auto parsed = parse ("a.wav b.wav --output-gain -inf --bypass");
    ASSERT_TRUE (parsed.options.has_value());
    // -inf dB is accepted as the bottom of the gain range and maps to 0, the linear gain of
    // silence.
    EXPECT_EQ (parsed.options->normalisedParameters()[3], 0.0f);
    EXPECT_EQ (parsed.options->normalisedParameters()[4], 1.0f);
}

TEST (RenderOptions, DemoNeedsOnlyAnOutputAndHasAudibleDefaults)
{
    // --demo stands in for the input file, so the output path alone is enough; the test requires
    // its default amount to be above 30, yet an explicit --tavik after it still sets the amount,
    // here to 0.
    const auto parsed = parse ("--demo out.wav");
    ASSERT_TRUE (parsed.options.has_value()) << parsed.error;
    EXPECT_TRUE (parsed.options->demo);
    EXPECT_GT (parsed.options->amount, 30.0f);

    const auto overridden = parse ("--demo out.wav --tavik 0");
    ASSERT_TRUE (overridden.options.has_value());
    EXPECT_EQ (overridden.options->amount, 0.0f);
}

TEST (RenderOptions, BadCommandLinesNameTheOptionAndTheAllowedRange)
{
    struct Case { const char* commandLine; const char* mustMention; };
    // Each message must name the option and, where one exists, its allowed range. nan, inf and
    // text such as 5x are refused for --tavik just as out-of-range numbers are. Batch-only options
    // without --out-dir, and bit depths a format cannot hold, are refused while parsing, before
    // any file is touched.
    const Case cases[] = {
        { "a.wav b.wav --tavik 101", "--tavik: expected a number from 0 to 100" },
        { "a.wav b.wav --tavik -1", "--tavik" },
        { "a.wav b.wav --tavik 5x", "--tavik" },
        { "a.wav b.wav --tavik nan", "--tavik" },
        { "a.wav b.wav --tavik inf", "--tavik" },
        { "a.wav b.wav --bite loud", "--bite: expected soft, medium or hard" },
        { "a.wav b.wav --range 99", "--range: expected a dial reading from 100 to 1000" },
        { "a.wav b.wav --range 1000.5", "--range" },
        { "a.wav b.wav --output-gain 3", "--output-gain: expected a gain in dB from -inf to 0" },
        { "a.wav b.wav --output-gain +inf", "--output-gain" },
        { "a.wav b.wav --bits 20", "--bits: expected 16, 24 or 32" },
        { "a.wav b.wav --block 0", "--block: expected a whole number from 1 to 65536" },
        { "a.wav b.wav --block 1.5", "--block" },
        { "a.wav b.wav --block", "--block: missing value" },
        { "a.wav b.wav --volume 3", "unknown option '--volume'" },
        { "a.wav b.wav --crossover 99", "--crossover: expected a frequency from 100 to 1000 Hz" },
        { "a.wav b.wav --crossover 1001", "--crossover" },
        { "a.wav b.wav --crossover 300 --range 400", "--crossover and --range both set the crossover" },
        { "a.wav b.wav --format flac", "--format and -j need --out-dir" },
        { "a.wav b.wav -j 2", "--format and -j need --out-dir" },
        { "--out-dir out", "--out-dir: expected at least one input file" },
        { "--out-dir out a.wav --format ogg", "--format: expected wav, aiff or flac" },
        { "--out-dir out a.wav --format flac --bits 32", "--format flac cannot be written with 32 bits" },
        { "--out-dir out a.wav --format aiff --bits 32", "--format aiff cannot be written with 32 bits" },
        { "--out-dir out a.wav -j 0", "-j: expected a whole number of threads" },
        { "--out-dir out a.wav -j", "-j: missing value" },
        { "--demo out.wav --out-dir out", "--demo cannot be combined with --out-dir" },
        { "a.wav", "expected an input and an output file" },
        { "a.wav b.wav c.wav", "expected an input and an output file" },
        { "--demo out.wav in.wav", "--demo takes no input file" },
    };

    for (const auto& c : cases)
    {
        const auto parsed = parse (c.commandLine);
        EXPECT_FALSE (parsed.options.has_value()) << c.commandLine;
        EXPECT_TRUE (parsed.error.contains (c.mustMention)) << c.commandLine << " -> " << parsed.error;
        // A newline anywhere in the error fails the case, a trailing one included.
        EXPECT_FALSE (parsed.error.containsChar ('\n')) << c.commandLine;
    }
}

// --crossover inverts the engine's curve from the "Range Hz" value to the
// crossover frequency: through the engine's own mapping it comes back to the
// frequency asked for, and it lands on the dial readings whose crossover is known.
TEST (RenderOptions, CrossoverRoundTripsThroughTheEnginesCurve)
{
    // A dialReading of -1 marks a frequency with no known dial reading; for those only the round
    // trip through the engine's curve is checked.
    struct Case { const char* hz; float dialReading; };
    const Case cases[] = {
        { "100", 100.0f }, { "133.333333", 200.0f }, { "327.68", 460.0f }, { "418.198", 550.0f },
        { "1000", 1000.0f }, { "101", -1.0f }, { "250", -1.0f }, { "777.7", -1.0f }, { "999.5", -1.0f },
    };

    for (const auto& c : cases)
    {
        const auto parsed = parse ((juce::String ("a.wav b.wav --crossover ") + c.hz).toRawUTF8());
        ASSERT_TRUE (parsed.options.has_value()) << parsed.error;
        const float range = parsed.options->normalisedParameters()[tavik::rangeParameter];
        const float hz = juce::String (c.hz).getFloatValue();

        // The tolerance scales with the frequency: 1e-4 of 1000 Hz is 0.1 Hz, of 100 Hz only 0.01
        // Hz.
        EXPECT_NEAR (tavik::crossoverHzFromNormalised (range), hz, 1.0e-4f * hz) << c.hz;
        if (c.dialReading > 0.0f)
        {
            // The known pairs tie down both ends and the default: 100 Hz at the bottom of the
            // dial, 1000 Hz at the top, and 327.68 Hz at the default reading of 460.
            EXPECT_NEAR (rangeDialFromNormalised (range), c.dialReading, 0.01f) << c.hz;
        }
    }
}

// The settings line names both the dial readings and what the engine makes of them.
TEST (RenderOptions, SettingsShowTheRealCrossoverAndDrive)
{
    // The figures in parentheses come from the engine's mappings, so a change to either curve
    // changes these expected strings.
    struct Case { const char* commandLine; const char* mustMention; };
    const Case cases[] = {
        { "a.wav b.wav", "Tavik 30.0 (drive 4.11), Bite medium, Range Hz 460.0 (crossover 327.7 Hz)" },
        { "a.wav b.wav --range 200 --tavik 50", "Tavik 50.0 (drive 8.84), Bite medium, Range Hz 200.0 (crossover 133.3 Hz)" },
        { "a.wav b.wav --crossover 250 --bite hard", "Bite hard, Range Hz 372.6 (crossover 250.0 Hz)" },
        { "a.wav b.wav --output-gain -inf --bypass", "Output Gain -inf dB, bypassed" },
    };

    for (const auto& c : cases)
    {
        const auto parsed = parse (c.commandLine);
        ASSERT_TRUE (parsed.options.has_value()) << parsed.error;
        EXPECT_TRUE (parsed.options->describeSettings().contains (c.mustMention))
            << c.commandLine << " -> " << parsed.options->describeSettings();
    }
}

TEST (RenderOptions, BatchTakesAnOutputFolderAndManyInputs)
{
    // Options may come before, between or after the inputs; each argument that is not an option or
    // its value becomes a batch input, in order, and the format name is lowercased, so WAV becomes
    // wav.
    const auto parsed = parse ("--tavik 80 --out-dir rendered a.wav dir/b.aiff c.flac -j 3 --format WAV");
    ASSERT_TRUE (parsed.options.has_value()) << parsed.error;
    const auto& o = *parsed.options;
    EXPECT_TRUE (o.isBatch());
    EXPECT_EQ (o.outputFolder, "rendered");
    EXPECT_EQ (o.batchInputs, juce::StringArray ({ "a.wav", "dir/b.aiff", "c.flac" }));
    EXPECT_EQ (o.batchFormat, "wav");
    EXPECT_EQ (o.jobs, 3);
    EXPECT_EQ (o.amount, 80.0f);

    const auto defaults = parse ("--out-dir rendered a.wav");
    ASSERT_TRUE (defaults.options.has_value()) << defaults.error;
    // Without -j or --format the parser leaves jobs at 0 and the format empty.
    EXPECT_EQ (defaults.options->jobs, 0);
    EXPECT_TRUE (defaults.options->batchFormat.isEmpty());
}

// --preset sets all five parameters to the preset's exact values, whatever
// the case of its name; an option after it changes its one parameter, an
// option before it is replaced.
TEST (RenderOptions, PresetsSetTheirExactValuesAndLaterOptionsOverrideThem)
{
    // findFactoryPreset is dereferenced without a check, so both names must stay among the factory
    // presets.
    const auto kick = findFactoryPreset ("Kick")->values;
    const auto bass = findFactoryPreset ("Bass Guitar")->values;
    // Copies the preset values and changes one of them, which gives the expected array when a
    // single option follows the preset.
    const auto withValue = [] (std::array<float, 5> values, int parameter, float value)
    {
        values[(size_t) parameter] = value;
        return values;
    };

    struct Case { juce::StringArray arguments; std::array<float, 5> expected; };
    // Names match in any case. --tavik 50 and --bypass before the preset are overwritten by it,
    // while --range 460 after it sets the range to (460 - 100) / 900 = 0.4. With a preset between
    // them, --range and --crossover are not refused as a clash, and the later --crossover wins.
    const Case cases[] = {
        { { "a.wav", "b.wav", "--preset", "Kick" }, kick },
        { { "a.wav", "b.wav", "--preset", "KICK" }, kick },
        { { "a.wav", "b.wav", "--preset", "bass guitar" }, bass },
        { { "a.wav", "b.wav", "--preset", "kick", "--tavik", "50" }, withValue (kick, tavik::amountParameter, 0.5f) },
        { { "a.wav", "b.wav", "--tavik", "50", "--bypass", "--preset", "kick" }, kick },
        { { "a.wav", "b.wav", "--preset", "kick", "--range", "460" }, withValue (kick, tavik::rangeParameter, 0.4f) },
        { { "a.wav", "b.wav", "--range", "300", "--preset", "kick", "--crossover", "250" },
          withValue (kick, tavik::rangeParameter, normalisedForCrossoverHz (250.0f)) },
        { { "a.wav", "b.wav", "--crossover", "250", "--preset", "kick" }, kick },
        { { "a.wav", "b.wav", "--preset", "kick", "--output-gain", "-inf" }, withValue (kick, tavik::outputGainParameter, 0.0f) },
        { { "a.wav", "b.wav", "--preset", "kick", "--bypass" }, withValue (kick, tavik::bypassParameter, 1.0f) },
        { { "a.wav", "b.wav", "--preset", "kick", "--preset", "bass guitar" }, bass },
        { { "--demo", "out.wav", "--preset", "kick" }, kick },
    };

    for (const auto& c : cases)
    {
        const auto parsed = parseRenderOptions (c.arguments);
        const auto commandLine = c.arguments.joinIntoString (" ");
        ASSERT_TRUE (parsed.options.has_value()) << commandLine << " -> " << parsed.error;
        const auto p = parsed.options->normalisedParameters();
        // Exact equality: a preset must reproduce its stored values bit for bit, with no trip
        // through dial units.
        for (int i = 0; i < tavik::numParameters; ++i)
            EXPECT_EQ (p[(size_t) i], c.expected[(size_t) i]) << commandLine << ", parameter " << i;
    }

    // The dials follow the preset too, so the settings line shows it.
    const auto described = parseRenderOptions ({ "a.wav", "b.wav", "--preset", "synth bass" }).options->describeSettings();
    // describeSettings prints the dial readings, so the preset has to set those dials as well as
    // the normalised values.
    EXPECT_TRUE (described.contains ("Tavik 60.0 (drive 11.62), Bite hard, Range Hz 300.0")) << described;
    EXPECT_TRUE (described.contains ("Output Gain -4.5 dB")) << described;
}

TEST (RenderOptions, AnUnknownPresetIsRefusedWithTheNames)
{
    // An empty name is refused too, and Kick2 shows that the whole name must match, not just its
    // start.
    for (const char* name : { "loud", "", "Kick2" })
    {
        const auto parsed = parseRenderOptions ({ "a.wav", "b.wav", "--preset", name });
        EXPECT_FALSE (parsed.options.has_value()) << name;
        EXPECT_TRUE (parsed.error.contains ("--preset: no preset named '" + juce::String (name) + "'")) << parsed.error;
        for (const auto& preset : tavik::factoryPresets)
            EXPECT_TRUE (parsed.error.contains (preset.name)) << parsed.error;
    }

    // --preset as the last argument counts as a missing value, not as an unknown name.
    const auto missing = parseRenderOptions ({ "a.wav", "b.wav", "--preset" });
    EXPECT_TRUE (missing.error.contains ("--preset: missing value")) << missing.error;
}
