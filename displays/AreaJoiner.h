#pragma once

#include <juce_graphics/juce_graphics.h>

#include <utility>

// Joins areas to repaint, given one after another from left to right, into
// fewer and larger ones. A window sends every area it repaints to the display
// server on its own and waits for the server's reply to it, which costs about
// as much as painting a few thousand pixels more. So an area is joined to the
// one before it while the box around both covers at most `allowance` pixels
// more than the two do; otherwise the area before is passed on to `repaint`
// and the new one starts afresh.
template <typename Repaint>
class AreaJoiner
{
public:
    AreaJoiner (int pixelsAllowed, Repaint repaintArea)
        : allowance (pixelsAllowed), repaint (std::move (repaintArea))
    {
    }

    void add (juce::Rectangle<int> area)
    {
        if (area.isEmpty())
            return;

        const auto joined = pending.getUnion (area);

        if (! pending.isEmpty() && pixelsOf (joined) - pixelsOf (pending) - pixelsOf (area) > allowance)
        {
            repaint (pending);
            pending = area;
        }
        else
        {
            pending = joined;
        }
    }

    // Passes on the area still held, if any.
    void finish()
    {
        if (! pending.isEmpty())
            repaint (std::exchange (pending, {}));
    }

private:
    static int pixelsOf (juce::Rectangle<int> area) { return area.getWidth() * area.getHeight(); }

    const int allowance;
    Repaint repaint;
    juce::Rectangle<int> pending;
};
