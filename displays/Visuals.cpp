#include "Visuals.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
    // Touched only on the message thread.
    float echoPhase = 0.0f;
    std::vector<Visuals*> liveDisplays;

    constexpr juce::uint32 traceColour = 0xfffd572c;
    constexpr float echoTravelDown = 85.0f;
    constexpr float echoTravelUp = 40.0f;
    constexpr float traceHeight = 3.0f;
    constexpr float echoHeight = 1.0f;

    // repaintChanges goes through the columns in strips this wide, and repaints
    // the rows of a strip's marks as one area where they lie closer than
    // mergeGap rows: a window repaints a few larger areas for less than many
    // small ones.
    constexpr int stripWidth = 32;
    constexpr int mergeGap = 4;

    bool sameEchoes (const Visuals::Echo& a, const Visuals::Echo& b)
    {
        return a.alpha == b.alpha && a.down == b.down && a.up == b.up;
    }
}

Visuals::Visuals()
    : curve ((size_t) curveSize, true)
{
    setInterceptsMouseClicks (false, false);
    areasAskedFor.reserve (512);
    liveDisplays.push_back (this);
}

Visuals::~Visuals()
{
    liveDisplays.erase (std::find (liveDisplays.begin(), liveDisplays.end(), this));
}

float Visuals::getEchoPhase() noexcept
{
    return echoPhase;
}

void Visuals::setEchoPhase (float phase)
{
    echoPhase = phase;

    for (auto* display : liveDisplays)
        display->phaseMovedElsewhere();
}

void Visuals::updateCurve()
{
    const auto width = getWidth();
    const auto edgeScale = (float) (width + 10);
    const auto count = bands != nullptr ? bandCount : 0;

    int pos = 0;
    float w = 0.0f;

    // Each band reaches to its right edge, a fraction (j / N)^0.4 of the
    // width + 10, so the low bands get most of the width. The curve approaches
    // each band's level at a rate that grows with the band.
    for (int j = 0; j < count; ++j)
    {
        const auto edge = std::pow ((float) j / (float) count, 0.4f);
        const auto target = std::pow (bands[j], 0.35f);
        const auto rate = edge * 0.01f;

        if (j == 0)
        {
            w = 0.6f * target;
            curve[pos++] = w;
            continue;
        }

        while (edge * edgeScale > (float) pos && pos < curveSize)
        {
            w += (target - w) * rate;
            curve[pos++] = w;
        }
    }

    // A one-pole smoother, left to right and in place, a little past the width.
    const auto last = std::min (width + 6, curveSize - 1);
    auto x = curve[0];

    for (int i = 1; i <= last; ++i)
    {
        x = 0.9f * x + 0.1f * curve[i];
        curve[i] = x;
    }
}

std::array<Visuals::Echo, 4> Visuals::echoesAt (float phase, float level)
{
    // Full intensity from a level of 0.01, fading to nothing below it.
    auto intensity = level >= 0.01f ? 1.0f : 1.0f - (0.01f - level) / 0.01f;

    if (! (intensity > 0.0f))
        intensity = 0.0f;

    std::array<Echo, 4> echoes;

    // Each pair moves away with the square of its age and fades linearly
    // with its distance; a new pair leaves the trace every quarter phase.
    for (size_t k = 0; k < echoes.size(); ++k)
    {
        const auto age = phase + 0.25f * (float) k;
        const auto d = age * age;

        // The alpha byte of 0xC0000000 scaled by the fade.
        const auto scaled = (juce::uint32) ((1.0f - std::min (1.0f, d)) * intensity * 3221225472.0f);
        echoes[k] = { (juce::uint8) (scaled >> 24), echoTravelDown * d, echoTravelUp * d };
    }

    return echoes;
}

void Visuals::resized()
{
    shownIsKnown = false;
}

void Visuals::setBackdrop (Backdrop drawBeneath)
{
    backdrop = std::move (drawBeneath);
    setOpaque (backdrop != nullptr);
    backdropChanged();
    repaint();
}

void Visuals::backdropChanged()
{
    backdropLayer.invalidate();
}

void Visuals::setForeground (Backdrop drawAbove)
{
    foreground = std::move (drawAbove);
    foregroundLayer.invalidate();
    repaint();
}

bool Visuals::drawsForegroundAt (float deviceScale) const
{
    // Only where the kept copies match the layers painted by their owners.
    return foreground != nullptr && backdrop != nullptr
        && LayerCache::liesOnWholePixels (LayerCache::deviceArea (*this, getLocalBounds(), deviceScale));
}

float Visuals::traceTop (float value) const
{
    const auto height = (float) getHeight();
    return height - value * height - 0.5f;
}

juce::Range<int> Visuals::rowsCovered (float value) const
{
    // The trace, and echoes 1 row high up to their full travel above and
    // below it; a row more each side for the edges' smoothing.
    const auto y = traceTop (value);
    return { (int) std::floor (y - echoTravelUp) - 1, (int) std::ceil (y + echoTravelDown + echoHeight) + 1 };
}

void Visuals::repaintChanges()
{
    const auto columns = std::min (getWidth(), curveSize);

    const auto allFinite = [columns] (const float* values)
    {
        for (int i = 0; i < columns; ++i)
            if (! std::isfinite (values[i]))
                return false;
        return true;
    };

    tickedSincePaint = true;
    expectsPhase = false;

    if (! shownIsKnown || (int) shownCurve.size() != columns || ! allFinite (curve.get()) || ! allFinite (shownCurve.data()))
    {
        // The next paint covers everything and tells what it showed.
        shownCurve.assign (curve.get(), curve.get() + columns);
        echoesShownCount = 0;
        anyPhaseShown = true;
        shownIsKnown = true;
        repaint();
        return;
    }

    if (anyPhaseShown)
    {
        repaintWhereEchoesCanReach();
        return;
    }

    const auto next = echoesAt (echoPhase, level);

    for (int start = 0; start < columns; start += stripWidth)
        repaintMarksInStrip (start, std::min (columns, start + stripWidth), next);

    expectsPhase = true;
    expectedPhase = echoPhase;
}

void Visuals::repaintWhereEchoesCanReach()
{
    const auto columns = (int) shownCurve.size();

    for (int start = 0; start < columns; start += stripWidth)
    {
        const auto end = std::min (columns, start + stripWidth);
        juce::Range<int> rows;

        for (int i = start; i < end; ++i)
        {
            const auto both = rowsCovered (shownCurve[(size_t) i]).getUnionWith (rowsCovered (curve[i]));
            rows = i == start ? both : rows.getUnionWith (both);
        }

        repaintArea ({ start, rows.getStart(), end - start, rows.getLength() });
    }
}

void Visuals::repaintMarksInStrip (int start, int end, const Echoes& next)
{
    // The highest and lowest trace top of the strip, on screen and to come.
    float shownTop = std::numeric_limits<float>::max(), shownBottom = -shownTop;
    float nextTop = shownTop, nextBottom = shownBottom;
    bool traceMoved = false;

    for (int i = start; i < end; ++i)
    {
        const auto shown = shownCurve[(size_t) i];
        const auto y0 = traceTop (shown), y1 = traceTop (curve[i]);
        shownTop = std::min (shownTop, y0);
        shownBottom = std::max (shownBottom, y0);
        nextTop = std::min (nextTop, y1);
        nextBottom = std::max (nextBottom, y1);

        // Exact comparison: any change of value can move the trace's edges.
        traceMoved = traceMoved || shown != curve[i];
    }

    bool echoesMoved = false;
    for (size_t s = 0; s < echoesShownCount; ++s)
        for (size_t k = 0; k < next.size(); ++k)
            echoesMoved = echoesMoved || ! sameEchoes (echoesShown[s][k], next[k]);

    if (! traceMoved && ! echoesMoved)
        return;

    // Rows as a mark at `offset` from the trace top, `height` high, covers
    // them across the strip, with a row more each side for the edges'
    // smoothing.
    std::array<juce::Range<int>, 2 + 2 * 4 * (maxEchoesShown + 1)> spans;
    size_t count = 0;

    const auto addMark = [&] (float top, float bottom, float offset, float height)
    {
        spans[count++] = { (int) std::floor (top + offset) - 1, (int) std::ceil (bottom + offset + height) + 1 };
    };

    const auto addEchoes = [&] (const Echoes& echoes, float top, float bottom)
    {
        // An echo faded to nothing changes no pixel.
        for (const auto& echo : echoes)
        {
            if (echo.alpha == 0)
                continue;

            addMark (top, bottom, echo.down, echoHeight);
            addMark (top, bottom, -echo.up, echoHeight);
        }
    };

    // An unmoved trace covers the same pixels: only where an echo changes
    // over it does it need painting, which that echo's rows hold.
    if (traceMoved)
    {
        addMark (shownTop, shownBottom, 0.0f, traceHeight);
        addMark (nextTop, nextBottom, 0.0f, traceHeight);
    }

    for (size_t s = 0; s < echoesShownCount; ++s)
        addEchoes (echoesShown[s], shownTop, shownBottom);

    addEchoes (next, nextTop, nextBottom);

    std::sort (spans.begin(), spans.begin() + (std::ptrdiff_t) count,
               [] (auto a, auto b) { return a.getStart() < b.getStart(); });

    for (size_t i = 0; i < count;)
    {
        auto merged = spans[i++];

        while (i < count && spans[i].getStart() <= merged.getEnd() + mergeGap)
            merged = merged.getUnionWith (spans[i++]);

        repaintArea ({ start, merged.getStart(), end - start, merged.getLength() });
    }
}

void Visuals::repaintArea (juce::Rectangle<int> area)
{
    area = area.getIntersection (getLocalBounds());

    if (area.isEmpty())
        return;

    if (areasAskedFor.size() < areasAskedFor.capacity())
        areasAskedFor.push_back (area);

    repaint (area);
}

void Visuals::phaseMovedElsewhere()
{
    // The areas already asked for expect marks at a phase the paint will not
    // find: every row the echoes can reach is repainted instead.
    if (expectsPhase && expectedPhase != echoPhase)
    {
        expectsPhase = false;
        repaintWhereEchoesCanReach();
    }
}

void Visuals::paint (juce::Graphics& g)
{
    const auto echoes = echoesAt (echoPhase, level);
    const auto drawsMarks = bands != nullptr && getWidth() >= 2 && getHeight() >= 2;

    if (drawsMarks)
        noteWhatThisPaintShows (echoes);

    if (! paintComposite (g, echoes, drawsMarks))
        paintThroughRenderer (g, echoes, drawsMarks);

    areasAskedFor.clear();
}

bool Visuals::curveIsFinite() const
{
    for (int i = 0; i < std::min (getWidth(), curveSize); ++i)
        if (! std::isfinite (curve[i]))
            return false;

    return true;
}

bool Visuals::paintComposite (juce::Graphics& g, const Echoes& echoes, bool drawsMarks)
{
    const auto deviceScale = g.getInternalContext().getPhysicalPixelScaleFactor();

    if (! drawsForegroundAt (deviceScale) || deviceScale != std::round (deviceScale))
    {
        composite.release();
        return false;
    }

    const auto scale = juce::roundToInt (deviceScale);
    const auto deviceTop = juce::roundToInt (LayerCache::deviceArea (*this, getLocalBounds(), deviceScale).getY());
    const auto& beneath = backdropLayer.deviceImage (g, *this, getLocalBounds(), backdrop);
    const auto& above = foregroundLayer.deviceImage (g, *this, getLocalBounds(), foreground);

    if (! composite.isMadeFrom (beneath, above, scale, deviceTop))
        composite.reset (beneath, above, scale, deviceTop);

    // The trace, then each pair of echoes, lower copy first. One bad value
    // spoils the whole frame: no marks at all.
    markTops.clear();
    marks.clear();

    if (drawsMarks && curveIsFinite())
    {
        for (int i = 0; i < std::min (getWidth(), curveSize); ++i)
            markTops.push_back (traceTop (curve[i]));

        const juce::Colour trace (traceColour);
        marks.push_back ({ 0.0f, traceHeight, trace.getPixelARGB() });

        for (const auto& echo : echoes)
        {
            // An echo faded to nothing changes no pixel.
            if (echo.alpha == 0)
                continue;

            const auto colour = trace.withAlpha (echo.alpha).getPixelARGB();
            marks.push_back ({ echo.down, echoHeight, colour });
            marks.push_back ({ -echo.up, echoHeight, colour });
        }
    }

    composite.setMarks (markTops, marks);

    // Each area the ticks asked for is copied under a clip of its own: the
    // renderer fits an image to a clip of many areas for a cost that grows
    // with their number. Then whatever else is to be painted, a strip of
    // columns at a time.
    const auto& picture = composite.getPicture();

    for (const auto& area : areasAskedFor)
    {
        if (! g.clipRegionIntersects (area))
            continue;

        {
            const juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (area);
            LayerCache::drawPart (g, picture, getLocalBounds());
        }

        g.excludeClipRegion (area);
    }

    for (int start = 0; start < getWidth() && ! g.isClipEmpty(); start += stripWidth)
    {
        const juce::Rectangle<int> strip (start, 0, std::min (stripWidth, getWidth() - start), getHeight());

        if (! g.clipRegionIntersects (strip))
            continue;

        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (strip);
        LayerCache::drawPart (g, picture, getLocalBounds());
    }

    return true;
}

void Visuals::paintThroughRenderer (juce::Graphics& g, const Echoes& echoes, bool drawsMarks)
{
    if (backdrop != nullptr)
    {
        const juce::Graphics::ScopedSaveState state (g);
        backdropLayer.paint (g, *this, getLocalBounds(), backdrop);
    }

    if (! drawsMarks || ! curveIsFinite())
        return;

    // Where columns fall on whole device pixels, each column's marks are
    // filled as single rectangles, which the renderer blends straight into
    // the clip region. Elsewhere neighbouring columns share a device pixel and
    // are filled as one list, so that their coverage adds up rather than
    // blends. Only the columns within the area being painted.
    const auto deviceScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto columns = std::min (getWidth(), curveSize);
    const auto clip = g.getClipBounds();
    fillMarks (g, { juce::jlimit (0, columns, clip.getX() - 1), juce::jlimit (0, columns, clip.getRight() + 1) },
               echoes, deviceScale == std::round (deviceScale));
}

void Visuals::noteWhatThisPaintShows (const Echoes& echoes)
{
    // What the screen shows from here on, within the areas this paint
    // covers: this curve, with this paint's echoes among those it may show.
    if (tickedSincePaint)
    {
        shownCurve.assign (curve.get(), curve.get() + std::min (getWidth(), curveSize));
        echoesShownCount = 0;
        anyPhaseShown = false;
        tickedSincePaint = false;
    }

    if (echoesShownCount < maxEchoesShown)
        echoesShown[echoesShownCount++] = echoes;
    else
        anyPhaseShown = true;

    expectsPhase = false;

    // The animation advances with every paint, not with time.
    echoPhase = (float) ((double) echoPhase + 0.01);

    if (echoPhase > 0.25f)
        echoPhase -= 0.25f;

    for (auto* display : liveDisplays)
        if (display != this)
            display->phaseMovedElsewhere();
}

void Visuals::fillMarks (juce::Graphics& g, juce::Range<int> columns, const Echoes& echoes, bool wholePixelColumns) const
{
    const auto fillColumns = [&] (float offset, float markHeight)
    {
        if (wholePixelColumns)
        {
            for (int i = columns.getStart(); i < columns.getEnd(); ++i)
                g.fillRect (juce::Rectangle<float> ((float) i, traceTop (curve[i]) + offset, 1.0f, markHeight));
            return;
        }

        juce::RectangleList<float> columnMarks;
        for (int i = columns.getStart(); i < columns.getEnd(); ++i)
            columnMarks.addWithoutMerging ({ (float) i, traceTop (curve[i]) + offset, 1.0f, markHeight });   // columns never overlap
        g.fillRectList (columnMarks);
    };

    g.setColour (juce::Colour (traceColour));
    fillColumns (0.0f, traceHeight);

    for (const auto& echo : echoes)
    {
        g.setColour (juce::Colour (traceColour).withAlpha (echo.alpha));
        fillColumns (echo.down, echoHeight);
        fillColumns (-echo.up, echoHeight);
    }
}
