#pragma once

#include "LayerCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <vector>

// The live signal display: one orange trace across the window, a value per
// pixel column, built from the editor's band levels, with faint echoes of the
// trace that drift away above and below it while audio is live.
//
// The display has no timer and no background. The owner points bands at its
// band levels, and on every tick updates them, calls updateCurve, sets level
// and calls repaintChanges. Mouse clicks go through to whatever lies beneath.
class Visuals : public juce::Component
{
public:
    Visuals();

    // Rebuilds the per-column curve from the band levels for the current
    // width. Does not repaint.
    void updateCurve();

    // Repaints only where the picture can differ from the last one asked
    // for: in each strip of columns, the height the trace and its echoes
    // covered then and cover now. Nothing while the trace stands still and no
    // echoes show. The whole display the first time, after a resize, and
    // when a value that is not finite appears or goes (it blanks the trace).
    void repaintChanges();

    void paint (juce::Graphics&) override;
    void resized() override;

    // Draws what lies beneath the display, in the display's coordinates.
    using Backdrop = std::function<void (juce::Graphics&)>;

    // With a backdrop the display is opaque: it keeps what lies beneath it as
    // a layer in device pixels and copies that before drawing the trace, and
    // the framework paints nothing beneath it. The owner calls
    // backdropChanged whenever what lies beneath changes, and repaints
    // that area as usual.
    void setBackdrop (Backdrop drawBeneath);
    void backdropChanged();

    // The curve, one value per pixel column: 0 at the bottom edge, 1 at the top.
    const float* getCurve() const noexcept { return curve.get(); }

    static constexpr int curveSize = 10000;

    // One pair of echoes: its colour's alpha and how far its lower and upper
    // copies lie from the trace, in pixels.
    struct Echo
    {
        juce::uint8 alpha;
        float down, up;
    };

    // The four echo pairs at an animation phase (0 to 0.25) for a level.
    static std::array<Echo, 4> echoesAt (float phase, float level);

    // The animation phase shared by every display of the process. Each paint
    // of any display moves it on by 0.01, wrapping from above 0.25.
    static float getEchoPhase() noexcept;

    // Puts the shared phase at a given point, so that a picture can be repeated.
    static void setEchoPhase (float phase) noexcept;

    int bandCount = 0;          // number of band levels
    const float* bands = nullptr; // the owner's band levels, not owned
    float level = 0.0f;         // echo intensity: output level x 30, or 0 when no audio is live

private:
    // The top edge of the trace for a column's value.
    float traceTop (float value) const;

    // The rows a column's trace, and its echoes if shown, can touch.
    juce::Range<int> rowsCovered (float value, bool echoesShown) const;

    juce::HeapBlock<float> curve;
    Backdrop backdrop;
    LayerCache backdropLayer { juce::Image::RGB };

    // What the last repaint asked for: the curve, whether echoes showed, and
    // whether any of it is known yet.
    std::vector<float> shownCurve;
    bool echoesWereShown = false;
    bool shownIsKnown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Visuals)
};
