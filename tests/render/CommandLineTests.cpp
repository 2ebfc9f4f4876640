// The tavik-render program itself, run as a user runs it: what it prints and
// the exit status it gives.

#include "RenderFixtures.h"

#include <gtest/gtest.h>

using namespace tavik::test;

namespace
{
    struct Run
    {
        int exitCode = -1;
        juce::String output;   // stdout and stderr together
    };

    Run runRender (const juce::StringArray& arguments, const juce::File& folder)
    {
        juce::StringArray command { TAVIK_RENDER_PROGRAM };
        command.addArray (arguments);

        const auto previous = juce::File::getCurrentWorkingDirectory();
        folder.setAsCurrentWorkingDirectory();

        juce::ChildProcess process;
        Run run;
        if (process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        {
            run.output = process.readAllProcessOutput();
            process.waitForProcessToFinish (60000);
            run.exitCode = (int) process.getExitCode();
        }

        previous.setAsCurrentWorkingDirectory();
        return run;
    }
}

TEST (CommandLine, PrintsWhatHappenedAndFailsWhenAnyFileFails)
{
    TempFolder temp;
    writeWav (temp.file ("hot.wav"), sine (1, 24000, 60.0f, 48000.0, juce::Decibels::decibelsToGain (-0.9f)), 48000.0);

    struct Case
    {
        juce::StringArray arguments;
        int exitCode;
        std::vector<const char*> mustMention;
    };

    const Case cases[] = {
        { { "--help" }, 0, { "the Range Hz dial as the editor shows it", "the Tavik dial as the editor shows it", "--crossover HZ" } },
        { { "hot.wav", "out.wav", "--tavik", "90", "--bite", "hard", "--range", "300" }, 0,
          { "drive 21.35", "crossover 194.3 Hz", "warning: the output clipped at full scale", "--bits 32" } },
        { { "hot.wav", "out32.wav", "--crossover", "250", "--bits", "32" }, 0, { "Range Hz 372.6 (crossover 250.0 Hz)" } },
        { { "--out-dir", "rendered", "hot.wav", "missing.wav", "-j", "2" }, 1,
          { "hot.wav -> ", "missing.wav: no such file", "1 rendered, 1 failed" } },
        { { "--out-dir", "rendered", "hot.wav" }, 0, { "1 rendered, 0 failed" } },
        { { ".", "out.wav" }, 1, { ".: is a folder, not an audio file" } },
        { { "hot.wav", "out.wav", "--crossover", "300", "--range", "400" }, 2, { "--crossover and --range" } },
        { { "--list-presets" }, 0, { "\nKick            Tavik 38, Bite Soft, Range Hz 225 Hz, Output Gain -3.00 dB, Bypass off\n",
                                     "\nSynth Bass      Tavik 60, Bite Hard, Range Hz 300 Hz, Output Gain -4.50 dB, Bypass off\n" } },
        { { "hot.wav", "preset.wav", "--preset", "Full Mix", "--tavik", "20" }, 0, { "Tavik 20.0", "Bite soft", "Range Hz 200.0" } },
        { { "hot.wav", "never.wav", "--preset", "warm" }, 2, { "no preset named 'warm'; the presets are Default, Kick" } },
    };

    for (const auto& c : cases)
    {
        const auto run = runRender (c.arguments, temp.folder);
        const auto commandLine = c.arguments.joinIntoString (" ");
        EXPECT_EQ (run.exitCode, c.exitCode) << commandLine << "\n" << run.output;
        for (const auto* text : c.mustMention)
            EXPECT_TRUE (run.output.contains (text)) << commandLine << ": no '" << text << "' in\n" << run.output;
    }

    EXPECT_TRUE (temp.file ("rendered/hot.wav").existsAsFile());
    EXPECT_TRUE (temp.file ("preset.wav").existsAsFile());
    EXPECT_FALSE (temp.file ("never.wav").exists());
}
