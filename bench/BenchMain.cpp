// tavik_bench: the cost of the signal engine and of the editor, each case
// repeated so that the machine's noise shows, then a summary against the
// targets (SummaryReporter).

#include "BenchCases.h"
#include "BenchRepetitions.h"
#include "SummaryReporter.h"

#include <benchmark/benchmark.h>

int main (int argc, char** argv)
{
    if (! initialiseRepeatedBenchmarks (argc, argv, "0.2"))
        return 1;

    registerEngineCases();
   #if TAVIK_BENCH_EDITOR
    registerEditorCases();
   #endif

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
