/*
 * Turns tavik-render's command line into RenderOptions. parseRenderOptions walks the arguments
 * once and applies each in turn, so a later option overrides an earlier one, and a dial option
 * clears the exact value a preset left for that parameter. Arguments that are neither flags nor
 * known options and do not start with -- are kept as file names and checked against the mode by
 * applyPositional at the end. normalisedParameters then turns the dial readings into the engine's
 * five normalised values, preferring any exact preset value, and describeSettings prints them
 * back.
 */
#include "RenderOptions.h"

#include "DialUnits.h"
#include "ParameterText.h"
#include "RenderPresets.h"

#include <cmath>
#include <limits>

namespace
{
    // Parses a whole argument as a finite number; "-inf" only when allowed.
    std::optional<float> parseNumber (const juce::String& text, bool allowMinusInfinity)
    {
        const auto trimmed = text.trim();
        if (allowMinusInfinity && trimmed.equalsIgnoreCase ("-inf"))
            return -std::numeric_limits<float>::infinity();

        const auto utf8 = trimmed.toStdString();
        if (utf8.empty())
            return std::nullopt;

        char* end = nullptr;
        // end marks where parsing stopped: "12abc" stops at 'a' and is refused, "1e3" is read as
        // 1000, and "nan" or "inf" parse but fail the finiteness test.
        const double value = std::strtod (utf8.c_str(), &end);
        if (end != utf8.c_str() + utf8.size() || ! std::isfinite (value))
            return std::nullopt;

        return static_cast<float> (value);
    }

    std::optional<int> parseWholeNumber (const juce::String& text, int minimum, int maximum)
    {
        const auto v = parseNumber (text, false);
        // "4.0" is accepted as 4 and "4.5" refused; the bounds are compared as floats.
        if (! v || *v < (float) minimum || *v > (float) maximum || *v != std::floor (*v))
            return std::nullopt;
        return static_cast<int> (*v);
    }

    juce::String quoted (const juce::String& s) { return "'" + s + "'"; }

    // Their order gives bite indices 0, 1 and 2, which normalisedParameters divides by 3.
    const juce::StringArray biteNames { "soft", "medium", "hard" };

    // The parameter each dial option sets, so that it takes over from a
    // preset given before it.
    int parameterOfOption (const juce::String& arg)
    {
        if (arg == "--tavik")                       return tavik::amountParameter;
        if (arg == "--bite")                        return tavik::biteParameter;
        // Both options set the same parameter, so either one clears a preset's exact range.
        if (arg == "--range" || arg == "--crossover") return tavik::rangeParameter;
        if (arg == "--output-gain")                 return tavik::outputGainParameter;
        if (arg == "--bypass")                      return tavik::bypassParameter;
        return -1;
    }

    // Sets every dial to a preset's values, and keeps the exact values.
    void applyPreset (RenderOptions& options, const tavik::FactoryPreset& preset)
    {
        const auto& v = preset.values;
        options.amount = v[tavik::amountParameter] * 100.0f;
        options.bite = biteNames.indexOf (biteModeText (v[tavik::biteParameter]).toLowerCase());
        options.rangeHz = rangeDialFromNormalised (v[tavik::rangeParameter]);
        // Cleared so that an earlier --crossover does not outrank the preset's range.
        options.crossoverHz.reset();
        const float gain = v[tavik::outputGainParameter];
        // A gain of 0 reads -inf dB; 0.5 reads about -6.0 dB.
        options.outputGainDb = gain > 0.0f ? 20.0f * std::log10 (gain) : -std::numeric_limits<float>::infinity();
        options.bypass = tavik::bypassMixFromNormalised (v[tavik::bypassParameter]) > 0.0f;

        // The exact values are kept so that normalisedParameters uses them rather than a round
        // trip through the dial readings.
        for (size_t i = 0; i < v.size(); ++i)
            options.presetValues[i] = v[i];
    }

    // Applies one option that takes a value; returns an error line, or an
    // empty string when the value is good.
    juce::String applyValuedOption (RenderOptions& options, const juce::String& arg, const juce::String& value)
    {
        if (arg == "--preset")
        {
            const auto* preset = findFactoryPreset (value);
            if (preset == nullptr)
                return "--preset: no preset named " + quoted (value) + "; the presets are " + factoryPresetNames();
            applyPreset (options, *preset);
        }
        else if (arg == "--demo")
        {
            options.demo = true;
            // --demo's value is the output file, so the demo needs no positional argument.
            options.outputPath = value;
        }
        else if (arg == "--out-dir")
        {
            if (value.isEmpty())
                return "--out-dir: the folder name is empty";
            options.outputFolder = value;
        }
        else if (arg == "--format")
        {
            static const juce::StringArray formats { "wav", "aiff", "flac" };
            // Trimmed and lowercased, so " FLAC " is accepted and stored as "flac".
            if (! formats.contains (value.trim().toLowerCase()))
                return "--format: expected wav, aiff or flac, got " + quoted (value);
            options.batchFormat = value.trim().toLowerCase();
        }
        else if (arg == "-j" || arg == "--jobs")
        {
            const auto v = parseWholeNumber (value, 1, 256);
            if (! v)
                return arg + ": expected a whole number of threads from 1 to 256, got " + quoted (value);
            options.jobs = *v;
        }
        else if (arg == "--tavik")
        {
            const auto v = parseNumber (value, false);
            if (! v || *v < 0.0f || *v > 100.0f)
                return "--tavik: expected a number from 0 to 100, got " + quoted (value);
            options.amount = *v;
        }
        else if (arg == "--bite")
        {
            const int index = biteNames.indexOf (value.trim().toLowerCase());
            if (index < 0)
                return "--bite: expected soft, medium or hard, got " + quoted (value);
            options.bite = index;
        }
        else if (arg == "--range")
        {
            const auto v = parseNumber (value, false);
            if (! v || *v < 100.0f || *v > 1000.0f)
                return "--range: expected a dial reading from 100 to 1000, got " + quoted (value);
            options.rangeHz = *v;
        }
        else if (arg == "--crossover")
        {
            const auto v = parseNumber (value, false);
            if (! v || *v < 100.0f || *v > 1000.0f)
                return "--crossover: expected a frequency from 100 to 1000 Hz, got " + quoted (value);
            options.crossoverHz = *v;
        }
        else if (arg == "--output-gain")
        {
            const auto v = parseNumber (value, true);
            if (! v || *v > 0.0f)
                return "--output-gain: expected a gain in dB from -inf to 0, got " + quoted (value);
            options.outputGainDb = *v;
        }
        else if (arg == "--bits")
        {
            const auto v = parseNumber (value, false);
            // Only 16, 24 and 32 pass; 24.5 is refused.
            if (! v || (*v != 16.0f && *v != 24.0f && *v != 32.0f))
                return "--bits: expected 16, 24 or 32, got " + quoted (value);
            options.bitDepth = static_cast<int> (*v);
        }
        else if (arg == "--block")
        {
            const auto v = parseWholeNumber (value, 1, 65536);
            if (! v)
                return "--block: expected a whole number from 1 to 65536, got " + quoted (value);
            options.blockSize = *v;
        }

        // Reached for every option in the valued list that passed its checks.
        return {};
    }

    // Checks the files named on the command line against the mode.
    juce::String applyPositional (RenderOptions& options, const juce::StringArray& positional)
    {
        if (options.demo)
        {
            if (options.isBatch())
                return "--demo cannot be combined with --out-dir";
            if (! positional.isEmpty())
                return "--demo takes no input file, got " + quoted (positional[0]);
            return {};
        }

        if (options.isBatch())
        {
            if (positional.isEmpty())
                return "--out-dir: expected at least one input file";
            options.batchInputs = positional;
            return {};
        }

        // jobs is 0 unless -j was given, so either option without --out-dir is refused.
        if (options.batchFormat.isNotEmpty() || options.jobs != 0)
            return "--format and -j need --out-dir; a single output takes its format from its extension";

        if (positional.size() != 2)
            return "expected an input and an output file, or --out-dir DIR and input files (see --help)";

        options.inputPath = positional[0];
        options.outputPath = positional[1];
        return {};
    }

    juce::String decibelsText (float db)
    {
        return std::isinf (db) ? juce::String ("-inf dB") : juce::String (db, 1) + " dB";
    }
}

std::array<float, 5> RenderOptions::normalisedParameters() const
{
    // -inf dB gives a gain of 0; parsing already refuses anything above 0 dB, and jlimit keeps the
    // value in 0 to 1.
    const float gain = std::isinf (outputGainDb) ? 0.0f : std::pow (10.0f, outputGainDb / 20.0f);
    // An exact crossover outranks the dial: --crossover 325 gives (325 - 100) / 900 = 0.25, and
    // cbrt(0.0625), about 0.397.
    const float range = crossoverHz ? normalisedForCrossoverHz (*crossoverHz) : normalisedFromRangeDial (rangeHz);
    std::array<float, 5> values { amount / 100.0f,
                                  static_cast<float> (bite) / 3.0f,
                                  range,
                                  juce::jlimit (0.0f, 1.0f, gain),
                                  bypass ? 1.0f : 0.0f };

    // Only parameters that no dial option set after the preset still hold an exact value here.
    for (size_t i = 0; i < values.size(); ++i)
        if (presetValues[i])
            values[i] = *presetValues[i];
    return values;
}

juce::String RenderOptions::describeSettings() const
{
    const auto p = normalisedParameters();
    // Both the dial reading and the engine's value come from the same normalised p, so a preset's
    // exact values show as they are used.
    return "Tavik " + juce::String (amount, 1) + " (drive " + juce::String (tavik::driveFromNormalised (p[0]), 2) + ")"
         + ", Bite " + biteNames[bite]
         + ", Range Hz " + juce::String (rangeDialFromNormalised (p[2]), 1)
         + " (crossover " + juce::String (tavik::crossoverHzFromNormalised (p[2]), 1) + " Hz)"
         + ", Output Gain " + decibelsText (outputGainDb)
         + (bypass ? ", bypassed" : "");
}

ParsedOptions parseRenderOptions (const juce::StringArray& arguments)
{
    RenderOptions options;
    juce::StringArray positional;

    // The demo starts from settings that make the effect plainly audible;
    // options given on the command line still override them.
    if (arguments.contains ("--demo"))
    {
        options.amount = 70.0f;
        options.bite = 2;
        options.rangeHz = 200.0f;
    }

    // Returns no options and the message, which main prints with status 2.
    auto fail = [] (const juce::String& message) { return ParsedOptions { std::nullopt, message }; };
    bool rangeGiven = false;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& arg = arguments[i];

        // Help returns at once, whatever follows it.
        if (arg == "--help" || arg == "-h")
        {
            options.help = true;
            return { options, {} };
        }

        if (arg == "--list-presets")
        {
            options.listPresets = true;
            return { options, {} };
        }

        // Cleared before the value is checked; --preset maps to -1 and clears nothing.
        if (const int parameter = parameterOfOption (arg); parameter >= 0)
            options.presetValues[(size_t) parameter].reset();

        // --bypass takes no value.
        if (arg == "--bypass")
        {
            options.bypass = true;
            continue;
        }

        static const juce::StringArray valued { "--preset", "--demo", "--out-dir", "--format", "-j", "--jobs", "--tavik", "--bite",
                                                "--range", "--crossover", "--output-gain", "--bits", "--block" };

        if (! valued.contains (arg))
        {
            if (arg.startsWith ("--"))
                return fail ("unknown option " + quoted (arg) + " (see --help)");
            positional.add (arg);
            continue;
        }

        // "--tavik" as the last argument fails here with "--tavik: missing value".
        if (i + 1 >= arguments.size())
            return fail (arg + ": missing value");

        // The ++i consumes the value, so in "--output-gain -6" the "-6" is never taken for a file
        // name.
        const auto error = applyValuedOption (options, arg, arguments[++i]);
        if (error.isNotEmpty())
            return fail (error);

        // A preset sets the crossover afresh, so only a --range after it
        // conflicts with a later --crossover.
        rangeGiven = (rangeGiven || arg == "--range") && arg != "--preset";
    }

    if (rangeGiven && options.crossoverHz)
        return fail ("--crossover and --range both set the crossover; give only one");

    // Only checked for a batch format; a single output's format comes from its extension.
    if (options.bitDepth == 32 && (options.batchFormat == "flac" || options.batchFormat == "aiff"))
        return fail ("--format " + options.batchFormat + " cannot be written with 32 bits; use --bits 16 or 24");

    const auto error = applyPositional (options, positional);
    if (error.isNotEmpty())
        return fail (error);

    // This also catches "--demo" given an empty file name.
    if (! options.isBatch() && options.outputPath.isEmpty())
        return fail ("the output file name is empty");

    return { options, {} };
}

juce::String renderUsage()
{
    // The demo defaults listed here match the values parseRenderOptions sets when --demo appears.
    return "Usage: tavik-render INPUT OUTPUT [options]\n"
           "       tavik-render [options] --out-dir DIR INPUT...\n"
           "       tavik-render --demo OUTPUT [options]\n"
           "       tavik-render --list-presets\n"
           "\n"
           "Runs audio files (WAV, AIFF or FLAC, mono or stereo) through Tavik.\n"
           "The output keeps the input's sample rate and channel count; its format\n"
           "follows the output file's extension (.wav, .aif/.aiff, .flac).\n"
           "With --out-dir, every INPUT is rendered into DIR under its own file name,\n"
           "several at once; an output never replaces an input.\n"
           "\n"
           "Options:\n"
           "  --preset NAME      start from a factory preset, named as hosts show it, in\n"
           "                     any case (\"bass guitar\"); the options after it change\n"
           "                     its values, those before it are replaced\n"
           "  --list-presets     list the factory presets with their values as the editor\n"
           "                     shows them\n"
           "  --tavik N          the Tavik dial as the editor shows it, 0 to 100\n"
           "                     (default 30); the drive follows a curve from 0 to 25\n"
           "  --bite MODE        soft, medium or hard (default medium)\n"
           "  --range N          the Range Hz dial as the editor shows it, 100 to 1000\n"
           "                     (default 460); the crossover follows a curve: 460 on\n"
           "                     the dial is 327.7 Hz\n"
           "  --crossover HZ     the real crossover frequency, 100 to 1000 Hz; sets the\n"
           "                     Range Hz dial to match (not together with --range)\n"
           "  --output-gain DB   output gain in dB, -inf to 0 (default 0)\n"
           "  --bypass           render with the effect bypassed\n"
           "  --bits N           output bit depth: 16, 24 or 32 (default 24; 32 is float\n"
           "                     in WAV); 16 and 24 bits clip above full scale, with a\n"
           "                     warning\n"
           "  --block N          processing block size, 1 to 65536 (default 512)\n"
           "  --out-dir DIR      render every INPUT into the folder DIR (made if missing)\n"
           "  --format FORMAT    with --out-dir: write wav, aiff or flac (default: the\n"
           "                     input's own format)\n"
           "  -j N               with --out-dir: render N files at once (default: one\n"
           "                     per core)\n"
           "  --demo OUTPUT      render the built-in demo (a bass line with drums) instead\n"
           "                     of an input file; its defaults are --tavik 70 --bite hard\n"
           "                     --range 200\n"
           "  --help             show this help\n";
}
