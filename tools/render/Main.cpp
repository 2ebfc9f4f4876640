/*
 * Entry point of tavik-render: it parses the arguments into RenderOptions, answers --help and
 * --list-presets, prints the settings, then renders one file (or the demo) or a whole batch. The
 * exit status is 0 on success, 1 when a render fails and 2 when the arguments do not parse.
 */
#include "BatchRenderer.h"
#include "DemoSignal.h"
#include "ProgressBar.h"
#include "RenderPresets.h"

#include <cstdio>
#include <unistd.h>

namespace
{
    // A single render shows its progress only when it is long enough to wait for.
    constexpr double progressBarMinimumSeconds = 5.0;

    // The bar is drawn only on a terminal, so redirected stderr gets no carriage-return lines.
    bool stderrIsTerminal() { return isatty (fileno (stderr)) != 0; }

    int fail (const juce::String& message, int code)
    {
        std::fprintf (stderr, "tavik-render: %s\n", message.toRawUTF8());
        return code;
    }

    void warn (const juce::String& prefix, const juce::StringArray& warnings)
    {
        for (const auto& w : warnings)
            std::fprintf (stderr, "tavik-render: warning: %s%s\n", prefix.toRawUTF8(), w.toRawUTF8());
    }

    int renderOne (const RenderOptions& options)
    {
        ProgressBar bar (stderrIsTerminal());
        const auto showProgress = [&bar] (double fraction, double totalSeconds)
        {
            // Shorter renders never draw the bar.
            if (totalSeconds > progressBarMinimumSeconds)
                bar.update (fraction);
        };

        RenderSummary summary;
        juce::Result result = juce::Result::ok();

        if (options.demo)
        {
            const auto demo = makeDemoSignal (demoSampleRate);
            const juce::File output (juce::File::getCurrentWorkingDirectory().getChildFile (options.outputPath));
            // The demo is rendered from a buffer made in memory rather than from an input file.
            result = renderToFile (sourceFromBuffer (demo, demoSampleRate), output, options, showProgress, summary);
        }
        else
        {
            result = renderFile (options, showProgress, summary);
        }

        // Finished before any message, so errors and the summary start on a fresh line.
        bar.finish();

        if (result.failed())
            return fail (result.getErrorMessage(), 1);

        std::printf ("%s\n", summary.describe().toRawUTF8());
        warn ({}, summary.warnings (options));
        return 0;
    }

    int renderMany (const RenderOptions& options)
    {
        ProgressBar bar (stderrIsTerminal());
        int rendered = 0, failed = 0;

        const auto finished = [&] (const BatchItem& item)
        {
            // Wiped before each item's lines; the next progress update draws the bar again.
            bar.clear();
            if (item.result.failed())
            {
                ++failed;
                fail (item.result.getErrorMessage(), 1);
                return;
            }

            ++rendered;
            std::printf ("%s -> %s: %s\n", item.inputPath.toRawUTF8(), item.output.getFullPathName().toRawUTF8(),
                         item.summary.describe().toRawUTF8());
            // Flushed so each item's line comes out before its warnings on stderr.
            std::fflush (stdout);
            warn (item.inputPath + ": ", item.summary.warnings (options));
        };

        std::vector<BatchItem> items;
        const auto result = renderBatch (options, batchThreadCount (options), items,
                                         [&bar] (double fraction) { bar.update (fraction); }, finished);
        bar.finish();

        if (result.failed())
            return fail (result.getErrorMessage(), 1);

        std::printf ("%d rendered, %d failed\n", rendered, failed);
        // A batch with any failed item exits 1, even though the others were written.
        return failed > 0 ? 1 : 0;
    }
}

int main (int argc, char* argv[])
{
    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    const auto parsed = parseRenderOptions (arguments);
    if (! parsed.options)
        return fail (parsed.error, 2);

    const auto& options = *parsed.options;
    if (options.help)
    {
        std::printf ("%s", renderUsage().toRawUTF8());
        return 0;
    }

    if (options.listPresets)
    {
        std::printf ("%s", factoryPresetList().toRawUTF8());
        return 0;
    }

    std::printf ("settings: %s\n", options.describeSettings().toRawUTF8());
    return options.isBatch() ? renderMany (options) : renderOne (options);
}
