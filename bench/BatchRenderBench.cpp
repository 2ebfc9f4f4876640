// tavik_batch_bench: wall-clock time of tavik-render's batch mode on eight
// files with one worker thread and with two, each repeated so that the
// machine's noise shows, then the speed-up of two threads over one against
// its target. It measures and prints; it passes no judgement by exit status.
// The CPU time of the whole process is shown beside it: when both thread
// counts take the same CPU time but two threads do not finish sooner, other
// programs held the cores.

#include "BatchRenderer.h"

#include "BenchRepetitions.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace
{
    // Eight files of ten seconds make 80 seconds of audio per batch, the figure the rate counter
    // below rests on.
    constexpr int numFiles = 8;
    constexpr double sampleRate = 48000.0;
    constexpr double secondsPerFile = 10.0;
    constexpr double targetSpeedUp = 1.7;
    // Each case's name is this prefix plus its thread count; the reporter finds its runs by the
    // prefix and reads the count back from what follows it.
    const char* const casePrefix = "batch/8 files/threads:";

    // Eight ten-second stereo bass takes, different from each other, written once
    // into a temporary folder that the cases render from.
    class Fixture
    {
    public:
        Fixture()
        {
            folder.createDirectory();
            const int length = (int) (secondsPerFile * sampleRate);
            juce::WavAudioFormat wav;

            for (int f = 0; f < numFiles; ++f)
            {
                juce::AudioBuffer<float> audio (2, length);
                // Each file seeds its generator with its index plus one, so the eight hiss signals
                // differ and every run writes the same files.
                uint32_t noise = 1u + (uint32_t) f;
                // The fundamental rises one equal-tempered semitone per file: file 0 at 41.2 Hz,
                // file 7 at 41.2 × 2^(7/12), about 61.7 Hz.
                const double note = 41.2 * std::pow (2.0, f / 12.0);

                for (int i = 0; i < length; ++i)
                {
                    noise = noise * 1664525u + 1013904223u;
                    const double t = (double) i / sampleRate;
                    // A fundamental at 0.5 plus its third harmonic at 0.2, so with the hiss each
                    // channel stays within ±0.725.
                    const float tone = (float) (0.5 * std::sin (2.0 * juce::MathConstants<double>::pi * note * t)
                                                + 0.2 * std::sin (2.0 * juce::MathConstants<double>::pi * 3.0 * note * t));
                    // The top 24 bits divided by 2^24 fall in [0, 1); centred and scaled, the hiss
                    // stays within ±0.025.
                    const float hiss = 0.05f * ((float) (noise >> 8) / 16777216.0f - 0.5f);
                    audio.setSample (0, i, tone + hiss);
                    audio.setSample (1, i, tone - hiss);
                }

                const auto file = folder.getChildFile ("take" + juce::String (f + 1) + ".wav");
                std::unique_ptr<juce::AudioFormatWriter> writer (
                    wav.createWriterFor (new juce::FileOutputStream (file), sampleRate, 2, 24, {}, 0));
                writer->writeFromAudioSampleBuffer (audio, 0, length);
                inputs.add (file.getFullPathName());
            }
        }

        ~Fixture() { folder.deleteRecursively(); }

        RenderOptions options() const
        {
            RenderOptions o;
            o.amount = 70.0f;
            o.bite = 2;
            o.batchInputs = inputs;
            o.outputFolder = folder.getChildFile ("out").getFullPathName();
            return o;
        }

    private:
        juce::File folder = juce::File::createTempFile ("tavik-batch-bench");
        juce::StringArray inputs;
    };

    void renderEightFiles (benchmark::State& state, const Fixture& fixture, int threads)
    {
        const auto options = fixture.options();
        // Handed to renderBatch on each call and read back afterwards; if it comes back empty,
        // std::all_of yields true and only the batch's own result decides.
        std::vector<BatchItem> items;

        for (auto _ : state)
        {
            const auto result = renderBatch (options, threads, items, {}, {});
            const bool allRendered = result.wasOk()
                                  && std::all_of (items.begin(), items.end(), [] (const BatchItem& i) { return i.result.wasOk(); });
            if (! allRendered)
            {
                state.SkipWithError ("a file of the batch failed to render");
                break;
            }
        }

        // Invariant rate: 80 s of audio times the iterations, divided by the measured wall-clock
        // time; a batch taking 4 s shows 20 audio seconds per second.
        state.counters["audio_s_per_s"] = benchmark::Counter (numFiles * secondsPerFile,
                                                              benchmark::Counter::kIsIterationInvariantRate);
    }

    // The usual table, then the speed-up of two threads over one.
    class SpeedUpReporter : public benchmark::ConsoleReporter
    {
    public:
        void ReportRuns (const std::vector<Run>& runs) override
        {
            ConsoleReporter::ReportRuns (runs);

            for (const auto& run : runs)
            {
                const auto& name = run.run_name.function_name;
                // Skips the aggregate rows added after repetitions, failed runs, runs with no
                // iterations (the divisions below need one) and other cases; rfind from position 0
                // tests for the prefix at the start.
                if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0
                    || name.rfind (casePrefix, 0) != 0)
                    continue;

                // The text after the prefix is the thread count: "batch/8 files/threads:2" gives
                // 2.
                const int threads = std::stoi (name.substr (std::string (casePrefix).size()));
                // One value per repetition, in seconds per batch, with process CPU time beside it.
                secondsPerBatch[threads].push_back (run.real_accumulated_time / (double) run.iterations);
                cpuSecondsPerBatch[threads].push_back (run.cpu_accumulated_time / (double) run.iterations);
            }
        }

        void printSummary() const
        {
            const auto one = secondsPerBatch.find (1), two = secondsPerBatch.find (2);
            // Nothing is printed unless both thread counts kept at least one repetition; a map
            // entry always holds a value, so Spread never sees an empty list.
            if (one == secondsPerBatch.end() || two == secondsPerBatch.end())
                return;

            const Spread single (one->second), pair (two->second);
            // Medians, so one disturbed repetition moves it little: 10 s with one thread and 5.5 s
            // with two give about 1.82, which meets 1.7.
            const double speedUp = single.median / pair.median;

            std::printf ("\nBatch render, %d files of %.0f s, 48 kHz stereo, on %u cores: seconds per batch,\n"
                         "fastest / median / slowest repetition\n", numFiles, secondsPerFile, std::thread::hardware_concurrency());
            std::printf ("%-9s %-26s %s\n", "threads", "wall clock", "CPU, all threads (median)");
            for (const int threads : { 1, 2 })
            {
                const Spread wall (secondsPerBatch.at (threads)), cpu (cpuSecondsPerBatch.at (threads));
                std::printf ("%-9d %6.3f / %6.3f / %6.3f   %6.3f\n", threads, wall.fastest, wall.median, wall.slowest, cpu.median);
            }
            // The bracket is the widest the repetitions allow: the fastest single batch over the
            // slowest pair, and the slowest single over the fastest pair.
            std::printf ("speed-up with 2 threads: %.2fx median (%.2fx to %.2fx), target >= %.1fx: %s\n",
                         speedUp, single.fastest / pair.slowest, single.slowest / pair.fastest, targetSpeedUp,
                         speedUp >= targetSpeedUp ? "met" : "NOT MET");
        }

    private:
        std::map<int, std::vector<double>> secondsPerBatch, cpuSecondsPerBatch;
    };
}

int main (int argc, char** argv)
{
    // Each repetition runs at least one second unless the command line says otherwise; unknown
    // arguments end the program with status 1.
    if (! initialiseRepeatedBenchmarks (argc, argv, "1"))
        return 1;

    // Built before registration and destroyed only on return, because the registered lambdas hold
    // a reference to it while the cases run.
    const Fixture fixture;
    // Wall-clock time drives the iterations and the reported time, while process CPU time sums all
    // worker threads, so the two thread counts can be compared at equal CPU cost.
    for (const int threads : { 1, 2 })
        benchmark::RegisterBenchmark ((casePrefix + std::to_string (threads)).c_str(),
                                      [&fixture, threads] (benchmark::State& s) { renderEightFiles (s, fixture, threads); })
            ->Unit (benchmark::kMillisecond)
            ->MeasureProcessCPUTime()
            ->UseRealTime();

    SpeedUpReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
