#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

struct Spread;

// Prints the usual console table, then a summary of each part, every figure as
// fastest / median / slowest repetition:
//  - the signal engine: for every case (parameters static or automated, block
//    size) the CPU time per sample frame of the reference and of the
//    plug-in's engine, and the ratio reference / fast against its target;
//  - the editor: for every zoom, the time of one periodic update plus a full
//    paint as a share of the 16 ms timer interval, against its target, the
//    median update and paint times, and the median time of the first paint
//    after the editor opened (against its goal at 200 %).
//
// Engine runs are named "<case>/<block size>/<engine>" and report their block
// size in the framesPerBlockCounter counter. Editor runs are named
// "editor/<zoom %>", time each update plus paint manually, and report the
// mean milliseconds of the two in updateCounter and paintCounter, and those
// of the untimed first paint in firstPaintCounter, of which the clearing of
// the window's new buffer (memory the kernel provides as the paint first
// touches it) in firstClearCounter.
//
// Runs named "editor-tick/<zoom %>" time one tick painted the way a window
// paints it: the update plus a paint of the invalidated areas only. They
// report the same counters (the first paint being the one after a change of
// zoom), the mean share of the window's pixels painted per tick in
// paintedShareCounter and the mean number of areas they were painted in,
// each sent to the display server on its own, in areasCounter. Their summary
// sets the tick's CPU time, as a share of one core at one tick per 16 ms,
// against the goal for the whole process with the editor open, and the first
// paint after a change of zoom against its goal.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    static constexpr const char* framesPerBlockCounter = "frames_per_block";
    static constexpr const char* referenceName = "reference";
    static constexpr const char* fastName = "fast";

    static constexpr const char* editorPrefix = "editor/";
    static constexpr const char* updateCounter = "update_ms";
    static constexpr const char* paintCounter = "paint_ms";
    static constexpr const char* firstPaintCounter = "first_paint_ms";
    static constexpr const char* firstClearCounter = "first_clear_ms";   // of it, clearing the window's new buffer
    static constexpr const char* editorTickPrefix = "editor-tick/";
    static constexpr const char* paintedShareCounter = "painted_pct";
    static constexpr const char* areasCounter = "areas";
    static constexpr double timerIntervalMs = 16.0;

    void ReportRuns (const std::vector<Run>& runs) override;
    void printSummary() const;

private:
    void addEngineRun (const Run&, double framesPerBlock);
    void printEngineSummary() const;
    void printEditorSummary() const;
    void printTickSummary() const;

    struct EngineTiming
    {
        std::vector<double> reference, fast;   // ns per sample frame, one per repetition
    };

    struct EditorTiming
    {
        std::vector<double> total, update, paint, firstPaint, firstClear;   // ms, one per repetition
        std::vector<double> paintedShare;                      // % of the window's pixels, tick runs only
        std::vector<double> areas;                             // areas painted per tick, tick runs only
    };

    static void addEditorRun (const Run&, EditorTiming&);

    // Ends a summary line with the first paint's goal, at 200 %.
    static void printFirstPaintGoal (int zoomPercentage, const Spread& firstPaint);

    std::map<std::string, EngineTiming> engineCases;
    std::map<int, EditorTiming> editorCases, tickCases;
};
