#pragma once

// What the benchmark programs share: their default command line, and the
// fastest, median and slowest of a case's repetitions.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

// Initialises Google Benchmark with several repetitions of every case,
// interleaved at random, each running at least `minTime` seconds; the command
// line may override any of these. False when it holds unknown arguments.
inline bool initialiseRepeatedBenchmarks (int argc, char** argv, const char* minTime)
{
    std::vector<std::string> defaults { "--benchmark_repetitions=7",
                                        "--benchmark_enable_random_interleaving=true",
                                        std::string ("--benchmark_min_time=") + minTime };
    std::vector<char*> arguments { argv[0] };
    for (auto& d : defaults)
        arguments.push_back (d.data());
    for (int i = 1; i < argc; ++i)
        arguments.push_back (argv[i]);

    int count = (int) arguments.size();
    benchmark::Initialize (&count, arguments.data());
    return ! benchmark::ReportUnrecognizedArguments (count, arguments.data());
}

// The fastest, median and slowest of a case's repetitions.
struct Spread
{
    explicit Spread (std::vector<double> values)
    {
        std::sort (values.begin(), values.end());
        fastest = values.front();
        slowest = values.back();
        const size_t middle = values.size() / 2;
        median = values.size() % 2 != 0 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
    }

    double fastest, median, slowest;
};
