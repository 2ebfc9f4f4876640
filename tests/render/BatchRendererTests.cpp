/*
 * Tests `renderBatch`, which renders a list of inputs into one output folder using several
 * workers. It fills one BatchItem per input in input order and reports progress fractions and each
 * finished item through callbacks. A good input must give the same bytes and output peak as
 * `renderFile` run alone with the same options. A bad input, or an output that would replace an
 * input or another item's output, fails only its own item and writes nothing. An output folder
 * that is an ordinary file ends the whole batch with an error and no items.
 */
#include "BatchRenderer.h"
#include "RenderFixtures.h"

#include <gtest/gtest.h>

#include <map>

using namespace tavik::test;

namespace
{
    // Every batch, and every single render compared against one, uses the same processing
    // settings, so differences can only come from the batch path.
    RenderOptions batchOptions (const TempFolder& temp, const juce::StringArray& names, const juce::String& folder)
    {
        RenderOptions options;
        options.amount = 60.0f;
        options.bite = 2;
        options.crossoverHz = 200.0f;
        options.outputFolder = temp.file (folder).getFullPathName();
        for (const auto& name : names)
            options.batchInputs.add (temp.file (name).getFullPathName());
        return options;
    }

    // Counts hidden files too, where a partial output would be.
    int filesIn (const juce::File& folder)
    {
        // The "*" pattern with files and directories counts every entry, including hidden ones.
        return folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*");
    }
}

// Two workers render three good inputs exactly as one render each would,
// while an unreadable input, a missing one and an unwritable output each fail
// on their own and leave nothing behind.
TEST (BatchRenderer, OutputsMatchSingleRendersAndFailuresStayWithTheirFile)
{
    TempFolder temp;
    writeWav (temp.file ("a.wav"), sine (2, 9000, 70.0f, 44100.0), 44100.0);
    // b is mono, 16-bit and in a subfolder, yet its output is expected directly in "out" as b.wav.
    writeWav (temp.file ("sub/b.wav"), sine (1, 5000, 110.0f, 48000.0, 0.8f), 48000.0, 16);
    writeWav (temp.file ("c.wav"), sine (2, 7000, 50.0f, 48000.0), 48000.0, 32);
    writeWav (temp.file ("d.wav"), sine (2, 3000, 90.0f, 48000.0), 48000.0);
    // A text file with a WAV name, which must fail as unreadable.
    temp.file ("bad.wav").replaceWithText ("not audio");
    // Creating a file inside "out/d.wav" makes d's output path a folder, which the render cannot
    // replace.
    temp.file ("out/d.wav/keep").create();   // a folder where d's output should go

    // A missing input sits among the good ones, so the failures are mixed into the order.
    auto options = batchOptions (temp, { "a.wav", "bad.wav", "sub/b.wav", "gone.wav", "c.wav", "d.wav" }, "out");
    options.bitDepth = 24;

    // The inputs' bytes are kept so the test can show the batch never wrote to them.
    std::map<juce::String, std::vector<char>> inputsBefore;
    for (const auto& path : options.batchInputs)
        inputsBefore[path] = bytesOf (juce::File (path));

    std::vector<BatchItem> items;
    std::vector<double> fractions;
    int finishedCount = 0;
    const auto result = renderBatch (options, 2, items,
                                     [&] (double f) { fractions.push_back (f); },
                                     [&] (const BatchItem&) { ++finishedCount; });
    // Failures of single files do not fail the batch as a whole.
    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
    ASSERT_EQ (items.size(), 6u);
    EXPECT_EQ (finishedCount, 6);

    struct Expected { const char* name; const char* mustMention; };   // empty: rendered
    const Expected expected[] = {
        { "a.wav", "" }, { "bad.wav", "bad.wav: not a WAV, AIFF or FLAC file" }, { "b.wav", "" },
        { "gone.wav", "gone.wav: no such file" }, { "c.wav", "" }, { "d.wav", "out/d.wav: cannot replace the output file" },
    };

    // Items follow the order of `batchInputs`; each expected output is named after its input,
    // inside "out".
    for (size_t i = 0; i < items.size(); ++i)
    {
        const auto& item = items[i];
        EXPECT_EQ (item.output, temp.file ("out").getChildFile (expected[i].name));

        if (juce::String (expected[i].mustMention).isNotEmpty())
        {
            EXPECT_TRUE (item.result.failed()) << expected[i].name;
            EXPECT_TRUE (item.result.getErrorMessage().contains (expected[i].mustMention)) << item.result.getErrorMessage();
            continue;
        }

        ASSERT_TRUE (item.result.wasOk()) << item.result.getErrorMessage();
        // The same input is rendered alone to a separate file, for a byte-for-byte and peak
        // comparison.
        auto alone = options;
        alone.inputPath = item.input.getFullPathName();
        alone.outputPath = temp.file (juce::String ("alone-") + expected[i].name).getFullPathName();
        RenderSummary summary;
        ASSERT_TRUE (renderFile (alone, {}, summary).wasOk());
        EXPECT_EQ (bytesOf (item.output), bytesOf (juce::File (alone.outputPath))) << expected[i].name;
        EXPECT_EQ (item.summary.outputPeak, summary.outputPeak);
    }

    // Only the three outputs and the folder that blocked d's are there, no
    // partial files; the inputs are untouched.
    EXPECT_EQ (filesIn (temp.file ("out")), 4);
    // The inputs are compared with the bytes recorded before the batch ran.
    for (const auto& [path, bytes] : inputsBefore)
        EXPECT_EQ (bytesOf (juce::File (path)), bytes) << path;

    // Progress never goes backwards and ends at exactly 1.0.
    ASSERT_FALSE (fractions.empty());
    EXPECT_TRUE (std::is_sorted (fractions.begin(), fractions.end()));
    EXPECT_EQ (fractions.back(), 1.0);
}

// An output that would replace an input, or that another input already
// renders to, fails before anything is written; the others render.
TEST (BatchRenderer, OutputsNeverReplaceInputs)
{
    struct Case
    {
        const char* what;
        juce::StringArray inputs;
        const char* folder;
        const char* format;
        std::vector<const char*> mustMention;   // per input; empty: rendered
    };

    // Writing WAV into the inputs' own folder collides with the inputs, while FLAC gets a new name
    // and renders. When two inputs share a name, or one input is listed twice, only the later one
    // fails.
    const Case cases[] = {
        { "into the inputs' folder", { "in/x.wav", "in/y.wav" }, "in", "",
          { "would replace the input", "would replace the input" } },
        { "into the inputs' folder as another format", { "in/x.wav" }, "in", "flac", { "" } },
        { "onto another input", { "in/x.wav", "out/x.wav" }, "out", "",
          { "would replace the input", "would replace the input" } },
        { "the same name twice", { "in/x.wav", "other/x.wav", "in/y.wav" }, "out", "",
          { "", "is already the output of", "" } },
        { "the same input twice", { "in/x.wav", "in/x.wav" }, "out", "aiff", { "", "is already the output of" } },
    };

    for (const auto& c : cases)
    {
        TempFolder temp;
        // Every case creates all four files, so each listed input exists and only the collision
        // decides the result.
        for (const auto* name : { "in/x.wav", "in/y.wav", "other/x.wav", "out/x.wav" })
            writeWav (temp.file (name), sine (1, 2000, 100.0f, 44100.0), 44100.0);
        const auto before = bytesOf (temp.file ("in/x.wav"));

        auto options = batchOptions (temp, c.inputs, c.folder);
        options.batchFormat = c.format;
        std::vector<BatchItem> items;
        ASSERT_TRUE (renderBatch (options, 2, items, {}, {}).wasOk()) << c.what;

        for (size_t i = 0; i < items.size(); ++i)
        {
            const juce::String mention (c.mustMention[i]);
            EXPECT_EQ (items[i].result.wasOk(), mention.isEmpty()) << c.what << ": " << items[i].result.getErrorMessage();
            EXPECT_TRUE (items[i].result.getErrorMessage().contains (mention)) << c.what;
        }

        EXPECT_EQ (bytesOf (temp.file ("in/x.wav")), before) << c.what;
        // y.wav must still open with its 2000 samples, so a refused output has not overwritten it.
        EXPECT_EQ (openReader (temp.file ("in/y.wav"))->lengthInSamples, 2000) << c.what;
    }
}

// An output folder path that names an existing file fails the whole batch before any item is
// created.
TEST (BatchRenderer, AnOutputFolderThatIsAFileStopsTheBatch)
{
    TempFolder temp;
    writeWav (temp.file ("x.wav"), sine (1, 1000, 100.0f, 44100.0), 44100.0);
    temp.file ("taken").replaceWithText ("a file");

    std::vector<BatchItem> items;
    const auto result = renderBatch (batchOptions (temp, { "x.wav" }, "taken"), 1, items, {}, {});
    EXPECT_TRUE (result.getErrorMessage().contains ("is a file, not a folder")) << result.getErrorMessage();
    EXPECT_TRUE (items.empty());
}
