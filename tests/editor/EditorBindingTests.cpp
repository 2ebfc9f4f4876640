/*
 * Checks how the editor's controls, readouts, display, meter and peak lamp stay bound to the
 * processor's parameters and audio. Most tests run on EditorFixture and call timerCallback by
 * hand, so each call stands for one periodic tick. HostRecorder collects what the processor
 * reports to a host as strings such as "begin 0", "change 0 …" and "end 0". After each tick the
 * tests check control values, readout texts and visibility, the lamp image, and what the window
 * paints and sends to the display server.
 */
#include "DisplayServerPixel.h"
#include "EditorFixture.h"

#include "ParameterText.h"

#include <thread>

using BindingTest = EditorFixture;

TEST (ParameterText, ReadoutTextsPerParameter)
{
    // Each case pairs a parameter index and a normalised value with the exact readout. Index 3 at
    // 0.5 is 20 · log10 (0.5) = -6.02 dB, and 0.25 is -12.04, shown as "-12.0 dB". At 0.00001,
    // which is -100 dB, it reads "-inf dB", while 0.000011 (-99.17 dB) still reads "-99.2 dB".
    struct Case { int tag; float value; const char* text; };
    // In these cases index 2 is linear from 100 to 1000 Hz, so 100 + 900 × 0.5 = 550 Hz.
    const Case cases[] = {
        { 0, 0.3f, "30" }, { 0, 0.0f, "0" }, { 0, 1.0f, "100" },
        { 2, 0.0f, "100 Hz" }, { 2, 0.5f, "550 Hz" }, { 2, 1.0f, "1000 Hz" },
        { 3, 1.0f, "0.00 dB" }, { 3, 0.5f, "-6.02 dB" }, { 3, 0.25f, "-12.0 dB" },
        { 3, 0.00001f, "-inf dB" }, { 3, 0.0f, "-inf dB" }, { 3, 0.000011f, "-99.2 dB" },
        { 1, 0.3333f, "33%" }, { 4, 0.5f, "50%" }, { 4, 0.0f, "0%" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (parameterText (c.tag, c.value), c.text) << c.tag << " " << c.value;
}

TEST_F (BindingTest, KnobDragWritesTheParameterInsideAGestureAndShowsTheReadout)
{
    HostRecorder host;
    processor.addListener (&host);

    // Pressing the amount knob shows its own readout below the knob with the default 0.3 as "30",
    // while the shared readout stays hidden.
    window.press (editor->amountKnob, { 24, 24 });
    EXPECT_EQ (editor->amountValueView.text, "30");
    EXPECT_EQ (editor->amountValueView.getBounds(), juce::Rectangle<int> (70, 378, 58, 19));
    EXPECT_TRUE (editor->amountValueView.shown);
    EXPECT_FALSE (editor->valueView.shown);

    // The drag goes upwards from y 24 to 6, which raises the value; the check below needs at least
    // two change events between begin and end.
    window.dragTo (editor->amountKnob, { 24, 12 });
    window.dragTo (editor->amountKnob, { 24, 6 });
    window.release (editor->amountKnob, { 24, 6 });
    processor.removeListener (&host);

    // Every event between the first and the last must change parameter 0, so the whole drag stays
    // inside one gesture.
    ASSERT_GE (host.events.size(), 4);
    EXPECT_EQ (host.events[0], "begin 0");
    EXPECT_EQ (host.events[host.events.size() - 1], "end 0");
    for (int i = 1; i < host.events.size() - 1; ++i)
        EXPECT_TRUE (host.events[i].startsWith ("change 0 ")) << host.events[i];

    // After release, knob and parameter agree exactly, and the readout shows the final value but
    // is marked hidden again.
    EXPECT_GT (parameter (0).getValue(), 0.3f);
    EXPECT_EQ (parameter (0).getValue(), editor->amountKnob.getValue());
    EXPECT_EQ (editor->amountValueView.text, parameterText (0, parameter (0).getValue()));
    EXPECT_FALSE (editor->amountValueView.shown);
}

TEST_F (BindingTest, ReadoutsFadeInWhileShownAndOutAfterwards)
{
    // Setting shown by hand tests the fade without a gesture: 13 ticks must take fadeLevel from 0
    // to 1, and after clearing it, back to 0.
    editor->valueView.shown = true;
    for (int tick = 0; tick < 13; ++tick)
        editor->timerCallback();
    EXPECT_EQ (editor->valueView.fadeLevel, 1.0f);
    EXPECT_EQ (editor->valueView.getAlpha(), 1.0f);

    editor->valueView.shown = false;
    for (int tick = 0; tick < 13; ++tick)
        editor->timerCallback();
    EXPECT_EQ (editor->valueView.fadeLevel, 0.0f);
}

TEST_F (BindingTest, HostAutomationMovesTheControlsWithinOneTick)
{
    HostRecorder host;
    processor.addListener (&host);

    parameter (0).setValueNotifyingHost (0.9f);
    // At 0.6667, parameter 1 is expected to select the third bite button (index 2).
    parameter (1).setValueNotifyingHost (0.6667f);
    parameter (2).setValueNotifyingHost (0.1f);
    parameter (3).setValueNotifyingHost (0.5f);
    parameter (4).setValueNotifyingHost (0.5f);
    // The host's own changes are counted first, so anything the editor reports while following
    // them would raise the count.
    const int eventsFromTheHost = host.events.size();
    // One tick must carry all five values to the controls, including both pad axes, which follow
    // parameters 0 and 2.
    editor->timerCallback();

    EXPECT_EQ (editor->amountKnob.getValue(), 0.9f);
    EXPECT_TRUE (editor->biteButtons.getButton (2)->selected);
    EXPECT_EQ (editor->rangeKnob.getValue(), 0.1f);
    EXPECT_EQ (editor->outputKnob.getValue(), 0.5f);
    EXPECT_EQ (editor->bypassSwitch.getValue(), 0.5f);
    EXPECT_EQ (editor->xyPad.getValueForTag (0), 0.9f);
    EXPECT_EQ (editor->xyPad.getValueForTag (2), 0.1f);
    EXPECT_EQ (host.events.size(), eventsFromTheHost);   // nothing reported back
    processor.removeListener (&host);
}

TEST_F (BindingTest, ADraggedKnobIsLeftAloneByAutomation)
{
    // While the output knob is held, a host change to 0.2 must not move it: it keeps its default
    // 1.0 and only takes 0.2 on the first tick after release.
    window.press (editor->outputKnob, { 24, 24 });
    parameter (3).setValueNotifyingHost (0.2f);
    editor->timerCallback();
    EXPECT_EQ (editor->outputKnob.getValue(), 1.0f);

    window.release (editor->outputKnob, { 24, 24 });
    editor->timerCallback();
    EXPECT_EQ (editor->outputKnob.getValue(), 0.2f);
}

TEST_F (BindingTest, DisplayAndMeterFollowLiveAudioOnly)
{
    processor.prepareToPlay (44100.0, 512);
    parameter (0).setValueNotifyingHost (0.8f);
    for (int tick = 0; tick < 20; ++tick)
    {
        playAudio (4);
        editor->timerCallback();
    }

    float largest = 0.0f;
    for (int i = 0; i < TavikAudioProcessorEditor::numBands; ++i)
        largest = std::max (largest, editor->bandLevels[i]);
    EXPECT_GT (largest, 0.0f);
    EXPECT_GT (editor->visuals.level, 0.0f);
    EXPECT_GT (editor->outputMeter.level, 0.0f);

    // Bypass at 0.5 or above empties display and meter although audio runs.
    parameter (4).setValueNotifyingHost (0.5f);
    playAudio (2);
    editor->timerCallback();
    for (int i = 0; i < TavikAudioProcessorEditor::numBands; ++i)
        ASSERT_EQ (editor->bandLevels[i], 0.0f);
    EXPECT_EQ (editor->visuals.level, 0.0f);

    // A host that stopped calling more than 0.25 s ago: empty at once.
    parameter (4).setValueNotifyingHost (0.0f);
    playAudio (2);
    editor->timerCallback();
    EXPECT_GT (editor->visuals.level, 0.0f);
    // 300 ms without audio passes the 0.25 s limit, so the next tick must clear the visuals and
    // the bands at once.
    std::this_thread::sleep_for (std::chrono::milliseconds (300));
    editor->timerCallback();
    EXPECT_EQ (editor->visuals.level, 0.0f);
    EXPECT_EQ (editor->bandLevels[0], 0.0f);
}

namespace
{
    // Lets the window's frame timer paint what waits and see the display
    // server take it.
    void letTheWindowCatchUp (int milliseconds)
    {
        // Dispatches pending messages every 5 ms until the given time has passed, so frame timers
        // and repaints that were already due get to run.
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
        while (juce::Time::getMillisecondCounter() < end)
        {
            dispatchPendingMessages();
            juce::Thread::sleep (5);
        }
    }
}

TEST_F (BindingTest, ATickPaintsWhatItRepaintedBeforeItReturns)
{
    // The window's frame timer and the editor's can fall due in one round in
    // either order; what a tick repaints must not wait for the next round.
    struct PaintCounter : juce::Component
    {
        void paint (juce::Graphics&) override { ++paints; }
        int paints = 0;
    };

    PaintCounter overDisplay;
    editor->addAndMakeVisible (overDisplay);
    overDisplay.setBounds (40, 120, 30, 30);

    // Only the ticks below run.
    editor->stopTimer();
    // 400 ms lets every paint that was already pending run first, so the counts below measure only
    // what each tick does.
    letTheWindowCatchUp (400);

    for (int tick = 0; tick < 3; ++tick)
    {
        // Each round asks for a repaint and expects the tick itself, with no dispatch in between,
        // to paint the counter at least once.
        const auto paintsBefore = overDisplay.paints;
        overDisplay.repaint();
        editor->timerCallback();
        EXPECT_GT (overDisplay.paints, paintsBefore) << tick;

        letTheWindowCatchUp (150);
    }
}

TEST_F (BindingTest, ATicksPictureReachesTheDisplayServerBeforeItReturns)
{
    // The framework sends a window's pictures at its own next flush of the
    // connection. Until the display server has taken a picture, the window
    // paints nothing new: a tick that left its picture waiting would leave
    // the next tick's repaints to a later round.
    struct Swatch : juce::Component
    {
        // The fill is fully opaque in the chosen 0xRRGGBB colour, so the pixel read back compares
        // directly with it.
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (colour).withAlpha ((juce::uint8) 0xff)); }
        juce::uint32 colour = 0;
    };

    Swatch swatch;
    editor->addAndMakeVisible (swatch);
    swatch.setBounds (40, 120, 30, 30);

    editor->stopTimer();   // only the ticks below run

    for (const juce::uint32 colour : { 0xff0000u, 0x00ff00u, 0x0000ffu })
    {
        // Whatever the framework still has to do for the window, done first.
        letTheWindowCatchUp (300);

        swatch.colour = colour;
        swatch.repaint();
        editor->timerCallback();

        // No message is dispatched from here on: only what the tick sent
        // can reach the display server.
        auto* peer = editor->getPeer();
        ASSERT_NE (peer, nullptr);
        // The centre is taken in the peer's coordinates and scaled by the platform factor, because
        // the display server reads physical pixels of the native window.
        const auto centre = (peer->getComponent().getLocalArea (&swatch, swatch.getLocalBounds()).getCentre().toDouble()
                             * peer->getPlatformScaleFactor()).roundToInt();
        const auto nativeWindow = (unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle();

        std::optional<std::uint32_t> shown;
        // Polls every 20 ms for up to 2 s. An empty result compares unequal to the colour, so it
        // keeps the loop going, and it only fails after the loop ends.
        const auto deadline = juce::Time::getMillisecondCounter() + 2000;
        do
        {
            juce::Thread::sleep (20);
            shown = displayServerPixel (nativeWindow, centre.x, centre.y);
        }
        while (shown != colour && juce::Time::getMillisecondCounter() < deadline);

        ASSERT_TRUE (shown.has_value());
        EXPECT_EQ (*shown, colour) << std::hex << "shown " << *shown << ", painted " << colour;
    }
}

TEST (PeakLamp, ThresholdsAreAboveFullScaleAndAbove0Point8)
{
    // Peaks up to and including 0.8 give lamp 0, peaks above 0.8 up to 1.0 give lamp 1, and
    // anything above 1.0 gives lamp 2.
    const std::pair<float, int> cases[] = { { 0.0f, 0 }, { 0.8f, 0 }, { 0.80001f, 1 }, { 1.0f, 1 }, { 1.0001f, 2 }, { 1.0e9f, 2 } };
    for (const auto& [peak, lamp] : cases)
        EXPECT_EQ (peakLampIndex (peak), lamp) << peak;
}

TEST_F (BindingTest, PeakLampFollowsTheLastBlocksPeak)
{
    processor.prepareToPlay (44100.0, 512);
    parameter (4).setValueNotifyingHost (1.0f);   // the band sum passes the level unchanged

    struct Case { float level; int lamp; };
    // The levels run from loud to quiet, so each case must replace the previous lamp: the 0.3 case
    // returns to lamp 0 after 1.5 lit lamp 2.
    const Case cases[] = { { 1.5f, 2 }, { 0.9f, 1 }, { 0.3f, 0 } };
    for (const auto& c : cases)
    {
        playAudio (40, c.level);
        editor->timerCallback();
        EXPECT_EQ (editor->peakLamp.getImage(), editor->peakLampImages[(size_t) c.lamp]) << c.level;
    }
}

TEST_F (BindingTest, AStateLoadOnAnotherThreadRefreshesTheEditorOnTheMessageThread)
{
    // The source state holds bite 1.0 and amount 0.75, which the editor should show as bite button
    // 2 and a knob at 0.75.
    TavikAudioProcessor source;
    source.parameterAt (1).setValueNotifyingHost (1.0f);
    source.parameterAt (0).setValueNotifyingHost (0.75f);
    juce::MemoryBlock state;
    source.getStateInformation (state);

    // The load runs on another thread and is joined, yet the editor still shows the default bite
    // button 1 until this thread dispatches pending messages.
    std::thread host ([&] { processor.setStateInformation (state.getData(), (int) state.getSize()); });
    host.join();
    EXPECT_TRUE (editor->biteButtons.getButton (1)->selected);   // not touched from the loading thread

    dispatchPendingMessages();
    EXPECT_TRUE (editor->biteButtons.getButton (2)->selected);
    EXPECT_EQ (editor->amountKnob.getValue(), 0.75f);

    // A load whose refresh arrives after the editor has closed does nothing.
    std::thread late ([&] { processor.setStateInformation (state.getData(), (int) state.getSize()); });
    late.join();
    // The editor is destroyed between the load and the dispatch, so the queued refresh finds no
    // editor; the test only requires that dispatching completes.
    editor.reset();
    dispatchPendingMessages();
}

TEST_F (BindingTest, AStateLoadOnTheMessageThreadRefreshesAtOnce)
{
    TavikAudioProcessor source;
    source.parameterAt (3).setValueNotifyingHost (0.25f);
    juce::MemoryBlock state;
    source.getStateInformation (state);
    // Loaded on the test's own thread, the new output gain reaches the knob without any dispatch
    // or tick.
    processor.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (editor->outputKnob.getValue(), 0.25f);
}
