// Cost of the editor on the message thread: one periodic update, in which the
// editor takes a new frame from each display feed and transforms both, plus a
// paint of the whole editor into an image the way the window's peer paints it
// (cleared, then drawn through the zoom's scale), at 100 % and 200 % zoom.
// The audio that fills the next frames runs between the timed updates, outside
// the timing, which counts the message thread's CPU time.
//
// A second case times one real tick the way a window on screen goes through
// it: the update, then a paint of only the areas the update invalidated, each
// cleared and drawn through the zoom's scale into the window's image, as the
// framework's window peer does; and the first paint after a change of zoom.
//
// The editor is never put on the desktop, so no display is needed, and it
// keeps its settings file in a private home folder.

#include "BenchCases.h"
#include "FixedSignal.h"
#include "FreshWindowBuffer.h"
#include "SummaryReporter.h"
#include "TavikAudioProcessor.h"
#include "TavikAudioProcessorEditor.h"
#include "WindowPaint.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

namespace
{
    constexpr int editorWidth = 656;
    constexpr int editorHeight = 460;
    constexpr float playingLevel = 0.6f;   // of the fixed signal, whose peak is about 1

    // Points HOME at a new temporary folder for its lifetime, where the
    // framework finds the user's configuration folder.
    class PrivateHome
    {
    public:
        PrivateHome() : folder (juce::File::createTempFile ("tavik-bench-home"))
        {
            folder.createDirectory();
            if (const char* home = std::getenv ("HOME"))
                savedHome = home;
            setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        }

        ~PrivateHome()
        {
            setenv ("HOME", savedHome.c_str(), 1);
            folder.deleteRecursively();
        }

    private:
        juce::File folder;
        std::string savedHome;
    };

    // CPU time of the calling thread, so that other programs on the machine
    // do not count.
    double threadSeconds()
    {
        timespec now {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
        return (double) now.tv_sec + 1.0e-9 * (double) now.tv_nsec;
    }

    struct Timing
    {
        double update, paint;   // seconds
        double clear = 0.0;     // seconds of the paint spent clearing the window's buffer
    };

    // Plays until both feeds have a frame, then times one periodic update and
    // a paint of the whole editor into the image, cleared first and drawn
    // through the zoom's scale, as the window's peer paints.
    Timing updateAndPaintOnce (FixedSignal& player, TavikAudioProcessorEditor& editor, juce::Image& image, float scale)
    {
        player.playUntilFramesReady (playingLevel);

        const double start = threadSeconds();
        editor.timerCallback();
        const double updated = threadSeconds();

        image.clear (image.getBounds());
        const double cleared = threadSeconds();
        {
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (scale));
            editor.paintEntireComponent (g, true);
        }
        const double painted = threadSeconds();

        return { updated - start, painted - updated, cleared - updated };
    }

    // A new window's back buffer at a device scale.
    juce::Image windowImage (float scale)
    {
        return freshWindowBuffer (juce::roundToInt ((float) editorWidth * scale), juce::roundToInt ((float) editorHeight * scale));
    }

    // An editor opened the way a host opens it, on a processor that the fixed
    // signal plays through, with its settings in a private home folder.
    struct Session
    {
        PrivateHome home;
        juce::ScopedJuceInitialiser_GUI framework;
        TavikAudioProcessor processor;
        FixedSignal player { processor };
        std::unique_ptr<TavikAudioProcessorEditor> openedEditor {
            dynamic_cast<TavikAudioProcessorEditor*> (processor.createEditorIfNeeded()) };
        TavikAudioProcessorEditor& editor = *openedEditor;
    };

    void updateAndPaint (benchmark::State& state, int zoomPercentage)
    {
        Session session;
        auto& processor = session.processor;
        auto& player = session.player;
        auto& editor = session.editor;

        const float scale = (float) zoomPercentage / 100.0f;
        auto image = windowImage (scale);

        // The first paint after opening (or after a zoom change) also makes the
        // editor's cached layers: it is reported on its own, and the timed
        // updates are the ones of a window that stays open.
        const auto first = updateAndPaintOnce (player, editor, image, scale);

        double updateSeconds = 0.0, paintSeconds = 0.0;

        for (auto _ : state)
        {
            const auto timing = updateAndPaintOnce (player, editor, image, scale);

            if (processor.getModulatorFeed().isReady())
            {
                state.SkipWithError ("the update took no display frame");
                break;
            }

            updateSeconds += timing.update;
            paintSeconds += timing.paint;
            state.SetIterationTime (timing.update + timing.paint);
        }

        state.counters[SummaryReporter::updateCounter] = benchmark::Counter (updateSeconds * 1.0e3, benchmark::Counter::kAvgIterations);
        state.counters[SummaryReporter::paintCounter] = benchmark::Counter (paintSeconds * 1.0e3, benchmark::Counter::kAvgIterations);
        state.counters[SummaryReporter::firstPaintCounter] = first.paint * 1.0e3;
        state.counters[SummaryReporter::firstClearCounter] = first.clear * 1.0e3;
    }

    // One update, then a paint of what it invalidated. Kept out of line, so
    // that a profiler can tell the ticks from the setup.
    [[gnu::noinline]] Timing updateAndPaintTick (TavikAudioProcessorEditor& editor, const InvalidatedAreas& invalidated,
                                                 juce::Image& window, float scale)
    {
        const double start = threadSeconds();
        editor.timerCallback();
        const double updated = threadSeconds();
        paintAreas (editor, window, scale, invalidated.areas);
        return { updated - start, threadSeconds() - updated };
    }

    // The first paint at a new zoom, into a new buffer, as the peer clears
    // and paints it. Kept out of line, so that a profiler can tell it from
    // the ticks.
    [[gnu::noinline]] Timing paintAfterZoomChange (TavikAudioProcessorEditor& editor, juce::Image& window, float scale)
    {
        const auto device = deviceAreas (editor.getLocalBounds(), scale, window.getBounds());
        const double start = threadSeconds();
        clearDeviceAreas (window, device);
        const double cleared = threadSeconds();
        paintDeviceAreas (editor, window, scale, device);
        return { 0.0, threadSeconds() - start, cleared - start };
    }

    void tick (benchmark::State& state, int zoomPercentage)
    {
        Session session;
        auto& player = session.player;
        auto& editor = session.editor;
        editor.setVisible (true);   // so that its repaints reach the window
        auto& invalidated = InvalidatedAreas::attachTo (editor);

        // The window opens at another zoom and is painted, then the zoom
        // changes: the first paint at the new zoom covers the whole window.
        const float scale = (float) zoomPercentage / 100.0f;
        const float otherScale = zoomPercentage == 100 ? 2.0f : 1.0f;
        auto otherWindow = windowImage (otherScale);
        paintAreas (editor, otherWindow, otherScale, juce::RectangleList<int> (editor.getLocalBounds()));

        auto window = windowImage (scale);
        const auto first = paintAfterZoomChange (editor, window, scale);

        const double windowPixels = (double) window.getWidth() * (double) window.getHeight();
        double updateSeconds = 0.0, paintSeconds = 0.0, paintedPixels = 0.0, paintedAreas = 0.0;

        for (auto _ : state)
        {
            player.playUntilFramesReady (playingLevel);
            invalidated.areas.clear();

            const auto timing = updateAndPaintTick (editor, invalidated, window, scale);

            const auto device = deviceAreas (invalidated.areas, scale, window.getBounds());
            for (const auto& area : device)
                paintedPixels += (double) area.getWidth() * (double) area.getHeight();
            paintedAreas += (double) device.getNumRectangles();

            updateSeconds += timing.update;
            paintSeconds += timing.paint;
            state.SetIterationTime (timing.update + timing.paint);
        }

        state.counters[SummaryReporter::updateCounter] = benchmark::Counter (updateSeconds * 1.0e3, benchmark::Counter::kAvgIterations);
        state.counters[SummaryReporter::paintCounter] = benchmark::Counter (paintSeconds * 1.0e3, benchmark::Counter::kAvgIterations);
        state.counters[SummaryReporter::paintedShareCounter] = benchmark::Counter (100.0 * paintedPixels / windowPixels, benchmark::Counter::kAvgIterations);
        state.counters[SummaryReporter::areasCounter] = benchmark::Counter (paintedAreas, benchmark::Counter::kAvgIterations);
        state.counters[SummaryReporter::firstPaintCounter] = first.paint * 1.0e3;
        state.counters[SummaryReporter::firstClearCounter] = first.clear * 1.0e3;
    }
}

void registerEditorCases()
{
    for (const int zoomPercentage : { 100, 200 })
    {
        const auto name = SummaryReporter::editorPrefix + std::to_string (zoomPercentage);
        benchmark::RegisterBenchmark (name.c_str(), [=] (benchmark::State& s) { updateAndPaint (s, zoomPercentage); })
            ->UseManualTime();

        const auto tickName = SummaryReporter::editorTickPrefix + std::to_string (zoomPercentage);
        benchmark::RegisterBenchmark (tickName.c_str(), [=] (benchmark::State& s) { tick (s, zoomPercentage); })
            ->UseManualTime();
    }
}
