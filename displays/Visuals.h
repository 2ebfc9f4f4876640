#pragma once

#include "DisplayComposite.h"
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
    ~Visuals() override;

    // Rebuilds the per-column curve from the band levels for the current
    // width. Does not repaint.
    void updateCurve();

    // Repaints only where the picture can differ from the one on screen:
    // in each strip of columns, the rows of every mark (the trace, each echo)
    // that the paints since the last tick left there, and of every mark the
    // next paint will draw, at the phase it will find. Nothing while the trace
    // stands still and no echoes show. The whole display the first time,
    // after a resize, and when a value that is not finite appears or goes (it
    // blanks the trace).
    //
    // Should the phase move before this display paints (another display
    // painted, or setEchoPhase), the display repaints instead every row its
    // echoes can reach at any phase.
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

    // What lies above the display, such as a click-through plate over the
    // whole window, in the display's coordinates. With a backdrop too, where
    // the display lies on whole device pixels (drawsForegroundAt), the
    // display keeps it as a layer in device pixels and draws it over its
    // trace itself, each area it repaints under a clip of its own; the
    // owner of what lies above leaves the display's area out of its own
    // paint there.
    void setForeground (Backdrop drawAbove);
    bool drawsForegroundAt (float deviceScale) const;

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
    static void setEchoPhase (float phase);

    int bandCount = 0;          // number of band levels
    const float* bands = nullptr; // the owner's band levels, not owned
    float level = 0.0f;         // echo intensity: output level x 30, or 0 when no audio is live

private:
    // The top edge of the trace for a column's value.
    float traceTop (float value) const;

    // The rows a column's trace and its echoes can touch at any phase.
    juce::Range<int> rowsCovered (float value) const;

    using Echoes = std::array<Echo, 4>;

    // Repaints, in each strip of columns, every row that the trace and
    // echoes on screen or to come can touch, whatever the phase.
    void repaintWhereEchoesCanReach();

    // Repaints, in the strip of columns from `start` to `end`, the rows of the
    // marks on screen and of the marks to come.
    void repaintMarksInStrip (int start, int end, const Echoes& next);

    // Called on every display but the one that painted, after the phase moved.
    void phaseMovedElsewhere();

    // Repaints an area and notes it for the next paint.
    void repaintArea (juce::Rectangle<int>);

    // Takes note of the curve and echoes that a paint shows, and moves the
    // shared phase on.
    void noteWhatThisPaintShows (const Echoes&);

    bool curveIsFinite() const;

    // Where the display keeps its layers (drawsForegroundAt, at a whole
    // device scale): composes the picture with the marks of this paint and
    // copies what the clip holds of it. False elsewhere.
    bool paintComposite (juce::Graphics&, const Echoes&, bool drawsMarks);

    // Elsewhere: what lies beneath, then the marks filled by the renderer.
    void paintThroughRenderer (juce::Graphics&, const Echoes&, bool drawsMarks);

    // Fills the marks of some columns.
    void fillMarks (juce::Graphics&, juce::Range<int> columns, const Echoes&, bool wholePixelColumns) const;

    juce::HeapBlock<float> curve;
    Backdrop backdrop, foreground;
    LayerCache backdropLayer { juce::Image::RGB }, foregroundLayer;
    DisplayComposite composite;
    std::vector<float> markTops;
    std::vector<DisplayComposite::Mark> marks;

    // The areas asked for since the last paint, a few hundred at most; any
    // more are painted with the rest.
    std::vector<juce::Rectangle<int>> areasAskedFor;

    // What the screen shows: the curve of the paints since the last tick and
    // the echoes each of them drew, and whether any of it is known yet. With
    // more paints than there is room for, any phase counts as shown.
    static constexpr size_t maxEchoesShown = 4;
    std::vector<float> shownCurve;
    std::array<Echoes, maxEchoesShown> echoesShown;
    size_t echoesShownCount = 0;
    bool anyPhaseShown = false;
    bool shownIsKnown = false;

    // Set by a tick, cleared by the paint after it.
    bool tickedSincePaint = false;

    // The phase the last tick's repaints expect the next paint to find.
    bool expectsPhase = false;
    float expectedPhase = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Visuals)
};
