/*
 * Tests renderFile and renderToFile, which run a source through the processor with the settings in
 * RenderOptions, write the result and fill a RenderSummary with levels and problem counts. Each
 * test writes its own input with the fixtures and renders it into a TempFolder. It then opens the
 * output to check format, length and content against what the summary reports.
 * summary.warnings(options) turns those counts into the text a user sees, and the tests check that
 * text against the counts.
 */
#include "DemoSignal.h"
#include "RenderFixtures.h"
#include "Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace tavik::test;

namespace
{
    // Only the two paths are set; every other setting keeps its RenderOptions default, and the
    // tests change them field by field.
    RenderOptions optionsFor (const juce::File& in, const juce::File& out)
    {
        RenderOptions o;
        o.inputPath = in.getFullPathName();
        o.outputPath = out.getFullPathName();
        return o;
    }

    // Energy of harmonics 2 to 5 relative to the fundamental, from the second half.
    double harmonicContent (const juce::File& file, float fundamental)
    {
        auto reader = openReader (file);
        juce::AudioBuffer<float> audio ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);

        // A single-frequency Fourier sum over the second half of channel 0: correlating with cos
        // and sin and taking the length gives the magnitude of that frequency's component,
        // whatever its phase.
        auto energyAt = [&] (double frequency)
        {
            double re = 0.0, im = 0.0;
            for (int i = audio.getNumSamples() / 2; i < audio.getNumSamples(); ++i)
            {
                // The phase uses the absolute sample index, so all the frequencies share the same
                // time zero.
                const double phase = 2.0 * juce::MathConstants<double>::pi * frequency * i / reader->sampleRate;
                re += audio.getSample (0, i) * std::cos (phase);
                im += audio.getSample (0, i) * std::sin (phase);
            }
            return std::sqrt (re * re + im * im);
        };

        double harmonics = 0.0;
        for (int h = 2; h <= 5; ++h)
            harmonics += energyAt (fundamental * h);
        // A ratio of magnitudes, the harmonics' summed and divided by the fundamental's: 0.05
        // means harmonics 2 to 5 together reach 5% of the fundamental.
        return harmonics / energyAt (fundamental);
    }

    // Shared by all the tests; each check reads it straight after the render it is about, since
    // the next render's values replace it.
    RenderSummary summary;
}

TEST (Renderer, KeepsRateAndChannelsAndWrites24BitByDefault)
{
    TempFolder temp;
    for (int channels : { 1, 2 })
    {
        const auto in = temp.file (channels == 1 ? "mono.wav" : "stereo.wav");
        const auto out = temp.file (channels == 1 ? "mono.aiff" : "stereo.aiff");
        // A 16-bit input rendered with default options: the output must keep 48 kHz, the channel
        // count and all 9600 samples, but be written at 24 bits, with the .aiff extension choosing
        // the format.
        writeWav (in, sine (channels, 9600, 80.0f, 48000.0), 48000.0, 16);
        const auto result = renderFile (optionsFor (in, out), {}, summary);
        ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();

        auto reader = openReader (out);
        ASSERT_NE (reader, nullptr);
        EXPECT_EQ (reader->sampleRate, 48000.0);
        EXPECT_EQ ((int) reader->numChannels, channels);
        EXPECT_EQ (reader->bitsPerSample, 24u);
        EXPECT_EQ (reader->lengthInSamples, 9600);
        EXPECT_GT (summary.outputPeak, 0.1f);
    }
}

TEST (Renderer, DriveAddsHarmonicsThatBypassDoesNot)
{
    TempFolder temp;
    const auto in = temp.file ("sine.wav"), driven = temp.file ("driven.flac"), bypassed = temp.file ("bypassed.flac");
    // One second of 80 Hz at half scale, rendered once driven and once bypassed, so only the
    // processing differs between the two outputs.
    writeWav (in, sine (2, 44100, 80.0f, 44100.0), 44100.0);

    auto options = optionsFor (in, driven);
    options.amount = 50.0f;
    ASSERT_TRUE (renderFile (options, {}, summary).wasOk());

    options.outputPath = bypassed.getFullPathName();
    options.bypass = true;
    ASSERT_TRUE (renderFile (options, {}, summary).wasOk());

    // The driven render must add at least 5% in harmonics, and the bypassed one must stay under
    // 0.2%.
    EXPECT_GT (harmonicContent (driven, 80.0f), 0.05);
    EXPECT_LT (harmonicContent (bypassed, 80.0f), 0.002);
}

TEST (Renderer, RefusesBadInputsAndLeavesNoOutputBehind)
{
    TempFolder temp;
    const auto good = temp.file ("good.wav");
    writeWav (good, sine (2, 1000, 100.0f, 44100.0), 44100.0);
    const auto surround = temp.file ("surround.wav");
    writeWav (surround, sine (3, 1000, 100.0f, 44100.0), 44100.0);
    const auto garbage = temp.file ("garbage.wav");
    garbage.replaceWithText ("this is not audio");

    struct Case { juce::File in, out; int bits; const char* mustMention; };
    // Each case must fail and name its cause; a .flac output at 32 bits and an output into a
    // missing folder are among the refusals.
    const Case cases[] = {
        { temp.file ("missing.wav"), temp.file ("o1.wav"), 24, "no such file" },
        { temp.folder, temp.file ("o7.wav"), 24, "is a folder, not an audio file" },
        { garbage, temp.file ("o2.wav"), 24, "not a WAV, AIFF or FLAC file" },
        { surround, temp.file ("o3.wav"), 24, "only mono and stereo" },
        { good, good, 24, "would overwrite the input" },
        { good, temp.file ("o4.mp3"), 24, ".wav, .aif, .aiff or .flac" },
        { good, temp.file ("o5.flac"), 32, "cannot be written with 32 bits" },
        { good, temp.file ("no-folder/o6.wav"), 24, "the folder does not exist" },
    };

    for (const auto& c : cases)
    {
        auto options = optionsFor (c.in, c.out);
        options.bitDepth = c.bits;
        const auto result = renderFile (options, {}, summary);
        EXPECT_TRUE (result.failed()) << c.mustMention;
        EXPECT_TRUE (result.getErrorMessage().contains (c.mustMention)) << result.getErrorMessage();
    }

    // Nothing but the inputs is left in the folder, and the input is intact.
    EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 3);
    EXPECT_EQ (openReader (good)->lengthInSamples, 1000);
}

TEST (Renderer, DemoIsAudiblyProcessed)
{
    TempFolder temp;
    const auto demo = makeDemoSignal (demoSampleRate);
    EXPECT_GT (demo.getNumSamples() / demoSampleRate, 3.0);

    auto options = parseRenderOptions ({ "--demo", temp.file ("demo.wav").getFullPathName() }).options.value();
    ASSERT_TRUE (renderToFile (sourceFromBuffer (demo, demoSampleRate), temp.file ("demo.wav"), options, {}, summary).wasOk());
    // Copied because the dry render below fills the same summary. The RMS ratio is compared in dB:
    // a ratio of 1.2 gives 20 log10 1.2 = 1.6 dB, above the 1 dB required.
    const auto processed = summary;

    options.bypass = true;
    ASSERT_TRUE (renderToFile (sourceFromBuffer (demo, demoSampleRate), temp.file ("dry.wav"), options, {}, summary).wasOk());

    EXPECT_GT (std::abs (20.0f * std::log10 (processed.outputRms / summary.outputRms)), 1.0f);
    EXPECT_LT (processed.outputPeak, 1.0f);
}

// A hot input driven hard goes beyond full scale: integer outputs clip and say
// so with a way out, the float output keeps every sample as it is.
TEST (Renderer, IntegerOutputsReportClippingAndFloatOutputKeepsThePeak)
{
    TempFolder temp;
    const auto in = temp.file ("hot.wav");
    writeWav (in, sine (1, 24000, 60.0f, 48000.0, juce::Decibels::decibelsToGain (-0.9f)), 48000.0, 32);

    juce::int64 beyondFullScale = -1;   // counted in the float render, which comes first

    // The 32-bit render must come first: it counts the samples beyond full scale, and the 16- and
    // 24-bit renders must then report exactly that many as clipped.
    for (int bits : { 32, 16, 24 })
    {
        const auto out = temp.file ("hot-" + juce::String (bits) + ".wav");
        auto options = optionsFor (in, out);
        options.amount = 90.0f;
        options.bite = 2;
        options.rangeHz = 300.0f;
        options.bitDepth = bits;
        ASSERT_TRUE (renderFile (options, {}, summary).wasOk()) << bits;
        ASSERT_GT (summary.outputPeak, 1.0f) << "the fixture must drive the output past full scale";

        auto reader = openReader (out);
        juce::Range<float> written;
        reader->readMaxLevels (0, reader->lengthInSamples, &written, 1);
        const auto warnings = summary.warnings (options).joinIntoString ("\n");

        if (bits == 32)
        {
            juce::AudioBuffer<float> samples (1, (int) reader->lengthInSamples);
            reader->read (&samples, 0, samples.getNumSamples(), 0, true, true);
            beyondFullScale = std::count_if (samples.getReadPointer (0), samples.getReadPointer (0) + samples.getNumSamples(),
                                             [] (float x) { return std::abs (x) > 1.0f; });

            EXPECT_EQ (summary.clippedSamples[0], 0);
            EXPECT_FALSE (warnings.contains ("clipped")) << warnings;
            // The float file holds the peak the summary measured, to within 1e-6, so nothing was
            // cut on the way to disk.
            EXPECT_NEAR (juce::jmax (-written.getStart(), written.getEnd()), summary.outputPeak, 1.0e-6f);
            continue;
        }

        EXPECT_EQ (summary.clippedSamples[0], beyondFullScale) << bits;
        EXPECT_LE (written.getEnd(), 1.0f);
        EXPECT_TRUE (warnings.contains (juce::String (summary.clippedSamples[0]) + " samples in channel 1")) << warnings;
        EXPECT_TRUE (warnings.contains ("--bits 32")) << warnings;

        // The output gain the warning suggests brings the render under full scale.
        const auto suggested = warnings.fromFirstOccurrenceOf ("--output-gain ", false, false).upToFirstOccurrenceOf (" ", false, false);
        options.outputGainDb = suggested.getFloatValue();
        ASSERT_LT (options.outputGainDb, 0.0f) << warnings;
        ASSERT_TRUE (renderFile (options, {}, summary).wasOk());
        EXPECT_LE (summary.outputPeak, 1.0f);
        EXPECT_EQ (summary.clippedSamples[0], 0);
    }
}

// Samples that are not finite, or so large that the processing overflows,
// silence the blocks they arrive in; they are counted, and the input levels
// leave them out.
TEST (Renderer, BadInputSamplesAreCountedAndLeftOutOfTheLevels)
{
    TempFolder temp;
    // Block 0 is digital silence, which comes out silent without any damage.
    auto audio = sine (2, 4096, 100.0f, 48000.0);
    // This overload clears every channel, so samples 0 to 511 are silent on both.
    audio.clear (0, 512);
    // With the default block of 512 samples, sample 600 lies in block 1, samples 1100 and 1200 in
    // block 2 and sample 2100 in block 4, so three blocks are silenced and block 3 is left as it
    // is.
    audio.setSample (0, 600, std::numeric_limits<float>::quiet_NaN());     // block 1
    audio.setSample (1, 1100, std::numeric_limits<float>::infinity());     // block 2
    audio.setSample (0, 1200, -std::numeric_limits<float>::infinity());    // block 2
    audio.setSample (0, 2100, 3.0e38f);                                    // block 4
    const auto in = temp.file ("damaged.wav"), out = temp.file ("out.wav");
    writeWav (in, audio, 48000.0, 32);

    auto options = optionsFor (in, out);
    options.bitDepth = 32;
    ASSERT_TRUE (renderFile (options, {}, summary).wasOk());

    // NaN and both infinities count as not finite; 3e38 is finite but at least 1e30, so it counts
    // as overflowing.
    EXPECT_EQ (summary.nonFiniteSamples, 3);
    EXPECT_EQ (summary.overflowingSamples, 1);
    EXPECT_EQ (summary.silencedBlocks, 3);
    // The peak is that of the 0.5 sine, because the bad samples are left out of the levels.
    EXPECT_NEAR (summary.inputPeak, 0.5f, 1.0e-3f);
    double sumOfSquares = 0.0;
    int counted = 0;
    for (int c = 0; c < 2; ++c)
    {
        for (int i = 0; i < 4096; ++i)
        {
            const float x = audio.getSample (c, i);
            // The same rule the summary must follow: only finite samples below 1e30 enter the RMS,
            // the zeros of block 0 included.
            if (std::isfinite (x) && std::abs (x) < 1.0e30f)
            {
                sumOfSquares += (double) x * x;
                ++counted;
            }
        }
    }
    EXPECT_NEAR (summary.inputRms, std::sqrt (sumOfSquares / counted), 1.0e-5f);

    const auto warnings = summary.warnings (options).joinIntoString ("\n");
    EXPECT_TRUE (warnings.contains ("3 samples that are not a finite number and 1 sample of magnitude 1e30 or more"))
        << warnings;
    EXPECT_TRUE (warnings.contains ("3 blocks")) << warnings;

    auto reader = openReader (out);
    juce::AudioBuffer<float> rendered (2, 4096);
    reader->read (&rendered, 0, 4096, 0, true, true);
    // The silenced blocks must come out as exact zeros, while block 3 still carries the processed
    // sine.
    for (int block : { 1, 2, 4 })
        EXPECT_EQ (rendered.getMagnitude (block * 512, 512), 0.0f) << block;
    EXPECT_GT (rendered.getMagnitude (3 * 512, 512), 0.0f);
}

TEST (Renderer, EmptyInputGivesAnEmptyOutputAndAWarning)
{
    TempFolder temp;
    const auto in = temp.file ("empty.wav"), out = temp.file ("out.flac");
    // A stereo file with no samples: the render succeeds, writes zero samples and gives a warning
    // rather than an error.
    writeWav (in, juce::AudioBuffer<float> (2, 0), 44100.0);

    const auto options = optionsFor (in, out);
    ASSERT_TRUE (renderFile (options, {}, summary).wasOk());
    EXPECT_EQ (openReader (out)->lengthInSamples, 0);
    EXPECT_TRUE (summary.warnings (options).joinIntoString ("\n").contains ("the input holds no samples"));
}
