/*
 * Gathers each repetition's result as the console reporter prints it, sorting runs into engine,
 * editor and tick tables, then prints one summary per table against its targets. Engine runs are
 * known by their frames-per-block counter, editor and tick runs by their name's prefix, whose
 * remainder gives the zoom. Each table keeps one value per repetition, and Spread turns them into
 * fastest, median and slowest. ReportRuns must have seen the runs before printSummary; a table
 * with no runs prints nothing.
 */
#include "SummaryReporter.h"

#include "BenchRepetitions.h"

#include <algorithm>
#include <cstdio>

namespace
{
    // The largest share of the timer interval that an update plus a full
    // paint may take at a zoom.
    double editorTarget (int zoomPercentage)
    {
        // Any zoom above 100 % gets the looser 0.5; 100 % gets 0.2.
        return zoomPercentage > 100 ? 0.5 : 0.2;
    }

    // The largest share of one core that the process with the editor open and
    // audio playing may take at a zoom, and the longest first paint after a
    // change of zoom or after opening at 200 %.
    double processGoal (int zoomPercentage)
    {
        // Returns the share goal only: 0.12 above 100 %, otherwise 0.05.
        return zoomPercentage > 100 ? 0.12 : 0.05;
    }

    // Compared with the median first paint, and only at 200 %.
    constexpr double firstPaintGoalMs = 20.0;

    int zoomIn (const std::string& name, const std::string& prefix)
    {
        // Parses the digits after the prefix, "…200" giving 200; std::stoi throws if none follow.
        return std::stoi (name.substr (prefix.size()));
    }
}

void SummaryReporter::ReportRuns (const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns (runs);

    for (const auto& run : runs)
    {
        // Aggregate rows, failed runs and runs without iterations are left out; the divisions
        // below need at least one iteration.
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
            continue;

        const auto& name = run.run_name.function_name;
        const auto frames = run.counters.find (framesPerBlockCounter);

        // The counter is tested first, so engine runs are sorted by counter, never by name.
        if (frames != run.counters.end())
            addEngineRun (run, frames->second.value);
        else if (name.rfind (editorPrefix, 0) == 0)
            addEditorRun (run, editorCases[zoomIn (name, editorPrefix)]);
        else if (name.rfind (editorTickPrefix, 0) == 0)
            addEditorRun (run, tickCases[zoomIn (name, editorTickPrefix)]);
    }
}

void SummaryReporter::addEngineRun (const Run& run, double framesPerBlock)
{
    const auto& name = run.run_name.function_name;
    // If the name has no '/', npos + 1 wraps to 0 and both parts are the whole name, which then
    // counts as fast unless it equals referenceName.
    const auto split = name.rfind ('/');
    auto& timing = engineCases[name.substr (0, split)];
    auto& samples = name.substr (split + 1) == referenceName ? timing.reference : timing.fast;
    // CPU ns per frame: 0.002 s over 10 iterations of 512 frames gives 2e6 / 5120 ≈ 390.6 ns.
    samples.push_back (run.cpu_accumulated_time * 1.0e9 / ((double) run.iterations * framesPerBlock));
}

void SummaryReporter::addEditorRun (const Run& run, EditorTiming& timing)
{
    // With manual timing this accumulated time is the sum of the times each iteration set, here in
    // ms per iteration.
    timing.total.push_back (run.real_accumulated_time * 1.0e3 / (double) run.iterations);
    // at() throws if a run lacks the counter; these four come from both editor cases.
    timing.update.push_back (run.counters.at (updateCounter).value);
    timing.paint.push_back (run.counters.at (paintCounter).value);
    timing.firstPaint.push_back (run.counters.at (firstPaintCounter).value);
    timing.firstClear.push_back (run.counters.at (firstClearCounter).value);

    // Counters that only the tick runs report.
    const auto addIfReported = [&run] (const char* counter, std::vector<double>& values)
    {
        const auto found = run.counters.find (counter);
        if (found != run.counters.end())
            values.push_back (found->second.value);
    };

    addIfReported (paintedShareCounter, timing.paintedShare);
    addIfReported (areasCounter, timing.areas);
}

void SummaryReporter::printFirstPaintGoal (int zoomPercentage, const Spread& firstPaint)
{
    if (zoomPercentage == 200)
        std::printf (" goal <= %.0f ms: %s, slowest %.2f", firstPaintGoalMs, firstPaint.median <= firstPaintGoalMs ? "met" : "NOT MET",
                     firstPaint.slowest);

    std::printf ("\n");
}

void SummaryReporter::printSummary() const
{
    printEngineSummary();
    printEditorSummary();
    printTickSummary();
}

void SummaryReporter::printEngineSummary() const
{
    std::printf ("\nSignal engine, 48 kHz stereo: CPU ns per sample frame, fastest / median / slowest repetition\n");
    std::printf ("%-15s %-26s %-26s %-24s %s\n", "case", "reference", "fast", "ratio: median (range)", "target");

    for (const auto& [name, timing] : engineCases)
    {
        // Spread reads the first element, so a case missing either side is skipped.
        if (timing.reference.empty() || timing.fast.empty())
            continue;

        const Spread reference (timing.reference), fast (timing.fast);
        const double target = name.rfind ("static", 0) == 0 ? 5.0 : 2.0;
        // A reference median of 50 ns over a fast median of 8 ns gives 6.25x, which meets either
        // target.
        const double ratio = reference.median / fast.median;

        std::printf ("%-15s %7.1f / %7.1f / %7.1f  %6.1f / %6.1f / %6.1f   %5.1fx (%4.1fx to %4.1fx)   >= %.0fx %s\n",
                     name.c_str(),
                     reference.fastest, reference.median, reference.slowest,
                     fast.fastest, fast.median, fast.slowest,
                     ratio, reference.fastest / fast.slowest, reference.slowest / fast.fastest,
                     target, ratio >= target ? "met" : "NOT MET");
    }
}

void SummaryReporter::printEditorSummary() const
{
    if (editorCases.empty())
        return;

    std::printf ("\nEditor: CPU time of one periodic update (two new display frames) plus a full paint, share of the\n"
                 "%.0f ms timer interval, fastest / median / slowest repetition\n", timerIntervalMs);
    std::printf ("%-6s %-27s %-34s %-12s %s\n", "zoom", "update + paint", "median ms: update / paint", "target",
                 "first paint after opening (clearing the new buffer)");

    for (const auto& [zoom, timing] : editorCases)
    {
        const Spread total (timing.total), update (timing.update), paint (timing.paint), firstPaint (timing.firstPaint),
                     firstClear (timing.firstClear);
        // A median that is a tenth of the interval gives 10 %, under the 20 % target at 100 %
        // zoom.
        const double share = total.median / timerIntervalMs;
        const double target = editorTarget (zoom);

        // No newline here; printFirstPaintGoal ends the line.
        std::printf ("%3d %%  %5.1f %% / %5.1f %% / %5.1f %%   %6.3f / %6.3f                    < %.0f %% %-7s %6.2f ms (%5.2f)",
                     zoom,
                     100.0 * total.fastest / timerIntervalMs, 100.0 * share, 100.0 * total.slowest / timerIntervalMs,
                     update.median, paint.median,
                     100.0 * target, share < target ? "met" : "NOT MET", firstPaint.median, firstClear.median);
        printFirstPaintGoal (zoom, firstPaint);
    }
}

void SummaryReporter::printTickSummary() const
{
    if (tickCases.empty())
        return;

    std::printf ("\nEditor, one tick as a window paints it: CPU time of the update plus a paint of the invalidated\n"
                 "areas, share of one core at one tick per %.0f ms, fastest / median / slowest repetition; the goal\n"
                 "is the one for the whole process with the editor open and audio playing\n", timerIntervalMs);
    std::printf ("%-6s %-27s %-8s %-26s %-25s %s\n", "zoom", "share of a core", "goal", "median ms: update / paint",
                 "painted pixels in areas", "first paint after a zoom change (clearing the new buffer)");

    for (const auto& [zoom, timing] : tickCases)
    {
        const Spread total (timing.total), update (timing.update), paint (timing.paint), firstPaint (timing.firstPaint),
                     firstClear (timing.firstClear), painted (timing.paintedShare), areas (timing.areas);
        // Unlike the editor table, meeting the goal exactly counts as met.
        const double share = total.median / timerIntervalMs;
        const double goal = processGoal (zoom);

        std::printf ("%3d %%  %5.2f %% / %5.2f %% / %5.2f %%   <= %2.0f %% %-7s %6.3f / %6.3f          %5.1f %% in %4.1f          %6.2f ms (%5.2f)",
                     zoom,
                     100.0 * total.fastest / timerIntervalMs, 100.0 * share, 100.0 * total.slowest / timerIntervalMs,
                     100.0 * goal, share <= goal ? "met" : "NOT MET",
                     update.median, paint.median, painted.median, areas.median, firstPaint.median, firstClear.median);
        printFirstPaintGoal (zoom, firstPaint);
    }
}
