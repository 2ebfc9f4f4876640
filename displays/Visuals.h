#pragma once

#include "LayerCache.h"
#include "MarkComposer.h"
#include "VeilBlend.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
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

    // Repaints only where the picture can differ from the one on screen: in
    // each strip of columns, the height the trace and its echoes cover on
    // screen (as the paints since the last tick drew them) and will cover in
    // the next paint, at the phase it will find. Nothing while the trace
    // stands still and no echoes show. The whole display the first time,
    // after a resize, and when a value that is not finite appears or goes (it
    // blanks the trace). Should the phase move before this display paints
    // (another display painted, or setEchoPhase), every row the echoes can
    // reach at any phase is repainted instead.
    void repaintChanges();

    void paint (juce::Graphics&) override;
    void resized() override;

    // Draws what lies beneath the display, in the display's coordinates.
    // Where it draws into a new picture of what lies beneath (the display's
    // layer, or a part of a strip), it is given that picture (see
    // LayerCache::FreshLayer), otherwise null.
    using Backdrop = std::function<void (juce::Graphics&, const LayerCache::FreshLayer*)>;

    // With a backdrop the display is opaque and the framework paints nothing
    // beneath it. From the second paint of the same backdrop in the same
    // place on, the display keeps what lies beneath it as a layer in device
    // pixels and copies that before drawing the trace; the first paint draws
    // it afresh. The owner calls backdropChanged whenever what lies beneath
    // changes, and repaints that area as usual.
    void setBackdrop (Backdrop drawBeneath);
    void backdropChanged();

    // Gives the picture that lies over the display in the window, as its
    // owner copies it one for one into device pixels in a context (see
    // LayerCache::artworkPicture), or a null image. Where that picture is the
    // same along each row over a part of the display (a faint veil, say), and
    // the display draws its trace into device pixels itself, the display
    // blends it over that part as the renderer would, and whoever draws the
    // picture leaves that part out (see takeVeiledArea).
    using Veil = std::function<LayerCache::DevicePicture (juce::Graphics&)>;
    void setVeil (Veil pictureAbove);

    // The part of the display, in its own coordinates, over which its latest
    // paint blended the veil; empty if none. Asking clears the answer:
    // whoever draws the veil asks once in each paint of the window, after
    // the display has painted.
    juce::Rectangle<int> takeVeiledArea() noexcept;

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

    // How far a column's marks reach from the trace top: up, and down (to the
    // top of the lowest echo), and whether any echo shows.
    struct Reach
    {
        float up = 0.0f, down = 0.0f;
        bool echoes = false;

        Reach with (Reach other) const
        {
            return { std::max (up, other.up), std::max (down, other.down), echoes || other.echoes };
        }
    };

    static Reach reachOf (const std::array<Echo, 4>&);
    static Reach fullReach();   // every echo at its full travel

    // The rows a column's marks can touch.
    juce::Range<int> rowsCovered (float value, Reach) const;

    // Repaints, strip by strip where anything moved, the rows the marks on
    // screen and to come can touch.
    void repaintStrips (Reach shown, Reach next);

    // Called on every display after the phase moved, but the one that painted.
    void phaseMovedElsewhere();

    // Takes note of what a paint shows.
    void noteShownEchoes (const std::array<Echo, 4>&);

    // Calls paintStrip (first, last) for each strip of columns that the clip
    // meets, under a clip reduced to that strip, with the strip's columns
    // within [firstColumn, lastColumn).
    template <typename PaintStrip>
    void forEachStrip (juce::Graphics&, int firstColumn, int lastColumn, PaintStrip&&);

    // The marks of a paint in the order they are drawn: the trace, then each
    // pair of echoes below and above it.
    void gatherMarks (const std::array<Echo, 4>&);

    // Paints what lies beneath with the marks drawn into it in device pixels,
    // where the columns lie on whole device pixels.
    // beneath is the backdrop's layer, or null to draw the backdrop afresh.
    void paintComposed (juce::Graphics&, const juce::Image* beneath, int scale, int firstColumn, int lastColumn);

    // Where the veil picture is read from and where the display lies under
    // it, in the window's device pixels. The pixels are only compared, never
    // read through this.
    struct VeilPlace
    {
        const juce::ImagePixelData* pixels = nullptr;
        std::uint64_t version = 0;
        juce::Point<int> pictureOrigin;
        juce::Rectangle<int> displayArea;

        bool operator== (const VeilPlace& o) const
        {
            return pixels == o.pixels && version == o.version && pictureOrigin == o.pictureOrigin && displayArea == o.displayArea;
        }

        bool operator!= (const VeilPlace& o) const { return ! operator== (o); }
    };

    // Reads the largest part of the display (whole pixels of its own) over
    // which each row of the veil picture holds one colour, and those colours.
    void readVeil (const LayerCache::DevicePicture&, juce::Rectangle<int> displayArea, int scale);

    juce::HeapBlock<float> curve;
    Backdrop backdrop;
    LayerCache backdropLayer { juce::Image::RGB };

    Veil veil;
    std::optional<VeilPlace> veilPlace;   // where veilArea and veilRows were read
    juce::Rectangle<int> veilArea;        // in the display's coordinates
    std::vector<VeilBlend::Prepared> veilColours;   // the colours of its rows
    std::vector<std::size_t> veilRows;              // one per device row of veilArea, into veilColours
    juce::Rectangle<int> veiledArea;      // what the latest paint veiled

    // Where in the window's device pixels the backdrop was last painted
    // without its layer, until it changes.
    std::optional<juce::Rectangle<float>> backdropPaintedAt;

    // The marks of the paint under way, the composer that draws them, and
    // the picture of one strip they are drawn into.
    std::vector<MarkComposer::Mark> marks;
    MarkComposer composer;
    juce::Image composed;

    // What the screen shows: the curve of the paints since the last tick and
    // how far their echoes reach, and whether any of it is known yet.
    std::vector<float> shownCurve;
    Reach shownReach;
    bool shownIsKnown = false;

    // Set by a tick, cleared by the paint after it.
    bool tickedSincePaint = false;

    // The phase the last tick's repaints expect the next paint to find, until
    // that paint.
    std::optional<float> expectedPhase;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Visuals)
};
