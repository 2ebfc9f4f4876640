#include "Visuals.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace
{
    // Touched only on the message thread.
    float echoPhase = 0.0f;
    std::vector<Visuals*> liveDisplays;

    constexpr juce::uint32 traceColour = 0xfffd572c;
    constexpr float echoTravelDown = 85.0f;
    constexpr float echoTravelUp = 40.0f;

    // The width of the strips of columns that repaintChanges repaints as one.
    constexpr int stripWidth = 64;

    constexpr float traceHeight = 3.0f;
    constexpr float echoHeight = 1.0f;
}

Visuals::Visuals()
    : curve ((size_t) curveSize, true)
{
    setInterceptsMouseClicks (false, false);
    marks.reserve (9);   // the trace and four pairs of echoes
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
    backdropPaintedAt.reset();
}

void Visuals::setVeil (Veil pictureAbove)
{
    veil = std::move (pictureAbove);
    veilPlace.reset();
    repaint();
}

juce::Rectangle<int> Visuals::takeVeiledArea() noexcept
{
    return std::exchange (veiledArea, {});
}

void Visuals::readVeil (const LayerCache::DevicePicture& picture, juce::Rectangle<int> displayArea, int scale)
{
    veilArea = {};
    veilColours.clear();
    veilRows.clear();

    const auto area = displayArea - picture.deviceOrigin;

    if (picture.image.getFormat() != juce::Image::ARGB || ! picture.image.getBounds().contains (area) || area.isEmpty())
        return;

    const juce::Image::BitmapData pixels (picture.image, juce::Image::BitmapData::readOnly);
    const auto row = [&pixels] (int y) { return reinterpret_cast<const juce::PixelARGB*> (pixels.getLinePointer (y)); };
    const auto same = [] (const juce::PixelARGB& a, const juce::PixelARGB& b) { return a.getNativeARGB() == b.getNativeARGB(); };

    // The run of one colour through the middle of the middle row gives the
    // columns; the rows above and below it that hold one colour each over
    // those columns give the rows. Both shrink to the display's whole pixels.
    const auto* middleRow = row (area.getCentreY());
    const auto middle = middleRow[area.getCentreX()];
    auto runStart = area.getCentreX(), runEnd = area.getCentreX() + 1;

    while (runStart > area.getX() && same (middleRow[runStart - 1], middle))
        --runStart;
    while (runEnd < area.getRight() && same (middleRow[runEnd], middle))
        ++runEnd;

    const auto firstColumn = (runStart - area.getX() + scale - 1) / scale;
    const auto endColumn = (runEnd - area.getX()) / scale;

    if (endColumn <= firstColumn)
        return;

    const auto left = area.getX() + firstColumn * scale, right = area.getX() + endColumn * scale;
    const auto oneColour = [&] (int y)
    {
        const auto* p = row (y);
        return std::all_of (p + left + 1, p + right, [&] (const juce::PixelARGB& q) { return same (q, p[left]); });
    };

    auto top = area.getCentreY(), bottom = area.getCentreY() + 1;

    while (top > area.getY() && oneColour (top - 1))
        --top;
    while (bottom < area.getBottom() && oneColour (bottom))
        ++bottom;

    const auto firstRow = (top - area.getY() + scale - 1) / scale;
    const auto endRow = (bottom - area.getY()) / scale;

    if (endRow <= firstRow)
        return;

    veilArea = { firstColumn, firstRow, endColumn - firstColumn, endRow - firstRow };

    // Each row's colour, among the few the rows share.
    for (int y = area.getY() + firstRow * scale; y < area.getY() + endRow * scale; ++y)
    {
        const auto& p = row (y)[left];
        VeilBlend::Colour colour {};
        colour.channels[juce::PixelRGB::indexR] = p.getRed();
        colour.channels[juce::PixelRGB::indexG] = p.getGreen();
        colour.channels[juce::PixelRGB::indexB] = p.getBlue();
        colour.alpha = p.getAlpha();

        auto known = std::find_if (veilColours.begin(), veilColours.end(),
                                   [&] (const VeilBlend::Prepared& c) { return c.colour == colour; });

        if (known == veilColours.end())
            known = veilColours.insert (veilColours.end(), VeilBlend::Prepared (colour));

        veilRows.push_back ((std::size_t) (known - veilColours.begin()));
    }
}

float Visuals::traceTop (float value) const
{
    const auto height = (float) getHeight();
    return height - value * height - 0.5f;
}

Visuals::Reach Visuals::reachOf (const std::array<Echo, 4>& echoes)
{
    // An echo faded to nothing changes no pixel.
    Reach reach;

    for (const auto& echo : echoes)
    {
        if (echo.alpha == 0)
            continue;

        reach = reach.with ({ echo.up, echo.down, true });
    }

    return reach;
}

Visuals::Reach Visuals::fullReach()
{
    return { echoTravelUp, echoTravelDown, true };
}

juce::Range<int> Visuals::rowsCovered (float value, Reach reach) const
{
    // As paint places them: the trace 3 rows down from its top, echoes 1 row
    // high up to their reach above and below it; a row more each side for the
    // edges' smoothing.
    const auto y = traceTop (value);
    const auto bottom = y + std::max (traceHeight, reach.down + echoHeight);
    return { (int) std::floor (y - reach.up) - 1, (int) std::ceil (bottom) + 1 };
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
    expectedPhase.reset();

    if (! shownIsKnown || (int) shownCurve.size() != columns || ! allFinite (curve.get()) || ! allFinite (shownCurve.data()))
    {
        // The paint that follows covers everything and notes what it shows.
        shownCurve.assign (curve.get(), curve.get() + columns);
        shownReach = fullReach();
        shownIsKnown = true;
        repaint();
        return;
    }

    repaintStrips (shownReach, reachOf (echoesAt (echoPhase, level)));

    // The areas asked for hold the echoes at the phase the next paint finds,
    // unless another paint moves it first.
    expectedPhase = echoPhase;
}

void Visuals::repaintStrips (Reach shown, Reach next)
{
    const auto columns = (int) shownCurve.size();

    // The echoes move with every paint: where they show, they need painting.
    const auto echoesMove = shown.echoes || next.echoes;

    for (int start = 0; start < columns; start += stripWidth)
    {
        const auto end = std::min (columns, start + stripWidth);
        bool changed = echoesMove;

        // Both ends of the rows a column covers move down as its value falls
        // (its trace lies lower), so a strip's rows reach from those of its
        // highest value to those of its lowest. The values are finite here.
        auto shownLow = shownCurve[(size_t) start], shownHigh = shownLow;
        auto nextLow = curve[start], nextHigh = nextLow;

        for (int i = start; i < end; ++i)
        {
            const auto shownValue = shownCurve[(size_t) i], nextValue = curve[i];

            // Exact comparison: any change of value can move the trace's edges.
            changed = changed || nextValue != shownValue;
            shownLow = std::min (shownLow, shownValue);
            shownHigh = std::max (shownHigh, shownValue);
            nextLow = std::min (nextLow, nextValue);
            nextHigh = std::max (nextHigh, nextValue);
        }

        if (! changed)
            continue;

        const auto rows = rowsCovered (shownHigh, shown).getUnionWith (rowsCovered (shownLow, shown))
                              .getUnionWith (rowsCovered (nextHigh, next))
                              .getUnionWith (rowsCovered (nextLow, next));
        repaint (start, rows.getStart(), end - start, rows.getLength());
    }
}

void Visuals::phaseMovedElsewhere()
{
    // The areas asked for expect echoes at a phase the paint will not find:
    // every row the echoes can reach at any phase is repainted instead.
    if (expectedPhase.has_value() && *expectedPhase != echoPhase)
    {
        expectedPhase.reset();
        repaintStrips (fullReach(), fullReach());
    }
}

void Visuals::noteShownEchoes (const std::array<Echo, 4>& echoes)
{
    // From here on the screen shows this curve, and within the areas this
    // paint covers, these echoes among those the paints since the tick drew.
    if (tickedSincePaint)
    {
        shownCurve.assign (curve.get(), curve.get() + std::min (getWidth(), curveSize));
        shownReach = {};
        tickedSincePaint = false;
    }

    shownReach = shownReach.with (reachOf (echoes));
    expectedPhase.reset();
}

void Visuals::paint (juce::Graphics& g)
{
    veiledArea = {};

    const auto paintBackdrop = [&]
    {
        if (backdrop == nullptr)
            return;

        const juce::Graphics::ScopedSaveState state (g);
        backdropLayer.paint (g, *this, getLocalBounds(), backdrop);
    };

    if (bands == nullptr || getWidth() < 2 || getHeight() < 2)
    {
        paintBackdrop();
        return;
    }

    const auto echoes = echoesAt (echoPhase, level);
    noteShownEchoes (echoes);
    gatherMarks (echoes);

    // The animation advances with every paint, not with time.
    echoPhase = (float) ((double) echoPhase + 0.01);

    if (echoPhase > 0.25f)
        echoPhase -= 0.25f;

    for (auto* display : liveDisplays)
        if (display != this)
            display->phaseMovedElsewhere();

    const auto columns = std::min (getWidth(), curveSize);

    // One bad value spoils the whole frame.
    for (int i = 0; i < columns; ++i)
    {
        if (! std::isfinite (curve[i]))
        {
            paintBackdrop();
            return;
        }
    }

    // Only the columns within the area being painted.
    const auto clip = g.getClipBounds();
    const auto firstColumn = juce::jlimit (0, columns, clip.getX() - 1);
    const auto lastColumn = juce::jlimit (0, columns, clip.getRight() + 1);

    const auto deviceScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const bool wholePixelColumns = deviceScale == std::round (deviceScale);

    if (backdrop != nullptr && wholePixelColumns && columns == getWidth())
    {
        const auto deviceArea = LayerCache::deviceAreaOf (g, *this, getLocalBounds());

        if (LayerCache::liesOnWholePixels (deviceArea))
        {
            // The layer of what lies beneath pays off from the second paint
            // of the same backdrop in the same place: the first paint after
            // a change (opening, a zoom, a move of the pad) covers the whole
            // display or all that changed, and draws the backdrop straight
            // into each strip's picture instead, with no new memory to wait for.
            if (backdropLayer.holdsLayerFor (g, getLocalBounds()) || backdropPaintedAt == deviceArea)
            {
                const auto& beneath = backdropLayer.layerFor (g, *this, getLocalBounds(), backdrop);
                paintComposed (g, &beneath, (int) deviceScale, firstColumn, lastColumn);
            }
            else
            {
                paintComposed (g, nullptr, (int) deviceScale, firstColumn, lastColumn);
                backdropPaintedAt = deviceArea;
            }

            return;
        }
    }

    paintBackdrop();

    const auto fillMarks = [&] (int first, int last)
    {
        const auto fillColumns = [&] (float offset, float markHeight)
        {
            if (wholePixelColumns)
            {
                for (int i = first; i < last; ++i)
                    g.fillRect (juce::Rectangle<float> ((float) i, traceTop (curve[i]) + offset, 1.0f, markHeight));
                return;
            }

            juce::RectangleList<float> rectangles;
            for (int i = first; i < last; ++i)
                rectangles.addWithoutMerging ({ (float) i, traceTop (curve[i]) + offset, 1.0f, markHeight });   // columns never overlap
            g.fillRectList (rectangles);
        };

        for (const auto& mark : marks)
        {
            g.setColour (mark.colour);
            fillColumns (mark.offset, mark.height);
        }
    };

    // Where columns fall on whole device pixels, each column's marks are
    // filled as single rectangles, which the renderer blends straight into the
    // clip region. Elsewhere neighbouring columns share a device pixel and are
    // filled as one list, so that their coverage adds up rather than blends.
    if (! wholePixelColumns)
    {
        fillMarks (firstColumn, lastColumn);
        return;
    }

    // A single rectangle is fitted to every area of the clip in turn: filled
    // strip by strip, each under a clip of its own strip, a column's marks
    // meet only the areas of the strip they lie in. The strips' edges lie
    // between columns, on whole device pixels.
    forEachStrip (g, firstColumn, lastColumn, [&] (int first, int last) { fillMarks (first, last); });
}

template <typename PaintStrip>
void Visuals::forEachStrip (juce::Graphics& g, int firstColumn, int lastColumn, PaintStrip&& paintStrip)
{
    for (int start = firstColumn - firstColumn % stripWidth; start < lastColumn; start += stripWidth)
    {
        const juce::Rectangle<int> strip (start, 0, stripWidth, getHeight());

        if (! g.clipRegionIntersects (strip))
            continue;

        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (strip);
        paintStrip (std::max (start, firstColumn), std::min (start + stripWidth, lastColumn));
    }
}

void Visuals::gatherMarks (const std::array<Echo, 4>& echoes)
{
    marks.clear();
    marks.push_back ({ 0.0f, traceHeight, juce::Colour (traceColour) });

    for (const auto& echo : echoes)
    {
        // A mark faded to nothing would blend every pixel back to itself.
        if (echo.alpha == 0)
            continue;

        const auto colour = juce::Colour (traceColour).withAlpha (echo.alpha);
        marks.push_back ({ echo.down, echoHeight, colour });
        marks.push_back ({ -echo.up, echoHeight, colour });
    }
}

void Visuals::paintComposed (juce::Graphics& g, const juce::Image* beneath, int scale, int firstColumn, int lastColumn)
{
    // The display in its own device pixels, and one strip's picture at a time.
    const auto deviceBounds = getLocalBounds() * scale;
    const auto stripArea = juce::Rectangle<int> (stripWidth * scale, deviceBounds.getHeight());

    if (composed.getBounds() != stripArea)
        composed = juce::Image (juce::Image::RGB, stripArea.getWidth(), stripArea.getHeight(), false);

    // The edges are measured from the display's top edge in the window's
    // device pixels, as the renderer measures them in a window.
    const auto deviceOrigin = LayerCache::deviceAreaOf (g, *this, getLocalBounds()).getPosition().roundToInt();

    composer.prepare (marks, scale, deviceOrigin.y);

    // The veil's rows, read again whenever its picture or the place changes.
    // Reading the picture over the display once costs less than the
    // renderer's blend of it over the display, which it spares.
    const auto veilPicture = veil != nullptr ? veil (g) : LayerCache::DevicePicture {};
    const VeilPlace place { veilPicture.image.getPixelData(), veilPicture.version, veilPicture.deviceOrigin,
                            deviceBounds + deviceOrigin };

    if (veilPlace != place)
    {
        veilPlace = place;
        readVeil (veilPicture, place.displayArea, scale);
    }

    veiledArea = veilArea;
    const auto veilInDevice = veilArea * scale;

    const juce::Image::BitmapData picture (composed, juce::Image::BitmapData::readWrite);
    std::optional<juce::Image::BitmapData> from;

    if (beneath != nullptr)
        from.emplace (*beneath, juce::Image::BitmapData::readOnly);

    // What lies beneath a part of the display (its device pixels), in that
    // part of the strip's picture: copied from the layer, or drawn afresh
    // into the part as into a new layer.
    const auto putBeneath = [&] (juce::Rectangle<int> part, juce::Rectangle<int> partInStrip)
    {
        if (from.has_value())
        {
            for (int y = part.getY(); y < part.getBottom(); ++y)
                std::memcpy (picture.getPixelPointer (partInStrip.getX(), y), from->getPixelPointer (part.getX(), y),
                             (size_t) (part.getWidth() * from->pixelStride));
            return;
        }

        auto piece = composed.getClippedImage (partInStrip);
        piece.clear (piece.getBounds());

        juce::Graphics drawn (piece);
        drawn.addTransform (juce::AffineTransform::translation ((float) -part.getX() / (float) scale, (float) -part.getY() / (float) scale)
                                .scaled ((float) scale));
        const LayerCache::FreshLayer fresh { piece, deviceOrigin + part.getPosition() };
        backdrop (drawn, &fresh);
    };

    // Strip by strip, what lies beneath the part being painted, the marks
    // over it, and that part handed to the renderer.
    forEachStrip (g, firstColumn, lastColumn, [&] (int first, int last)
    {
        const auto start = first - first % stripWidth;
        const auto area = g.getClipBounds();
        const auto part = (area * scale).getIntersection (deviceBounds);
        const auto partInStrip = part - juce::Point<int> (start * scale, 0);

        if (part.isEmpty())
            return;

        putBeneath (part, partInStrip);

        const auto rows = juce::Range<int> (part.getY(), part.getBottom());

        for (int i = std::max (first, area.getX()); i < std::min (last, area.getRight()); ++i)
            composer.composeColumn (picture, (i - start) * scale, traceTop (curve[i]), rows);

        if (! veiledArea.isEmpty())
        {
            const auto veiled = partInStrip.getIntersection (veilInDevice - juce::Point<int> (start * scale, 0));

            for (int y = veiled.getY(); y < veiled.getBottom(); ++y)
                VeilBlend::blendRow (picture.getPixelPointer (veiled.getX(), y), veiled.getWidth(),
                                     veilColours[veilRows[(size_t) (y - veilInDevice.getY())]]);
        }

        LayerCache::handOver (g, composed, juce::Rectangle<int> (start, 0, stripWidth, getHeight()).toFloat());
    });
}
