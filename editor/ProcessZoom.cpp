/*
 * Holds one zoom scale for the whole process and tells listeners when it changes; the listener
 * list is a function-local static, built on first use.
 */
#include "ProcessZoom.h"

namespace
{
    float processScale = 1.0f;

    juce::ListenerList<ProcessZoom::Listener>& listeners()
    {
        static juce::ListenerList<ProcessZoom::Listener> list;
        return list;
    }
}

float ProcessZoom::get() noexcept
{
    return processScale;
}

void ProcessZoom::set (float scale)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (! (scale > 0.0f) || scale == processScale)
        return;

    // Non-positive and NaN scales were rejected above, so the stored scale stays positive.
    processScale = scale;
    listeners().call ([] (Listener& l) { l.processZoomChanged(); });
}

void ProcessZoom::addListener (Listener* listener)
{
    listeners().add (listener);
}

void ProcessZoom::removeListener (Listener* listener)
{
    listeners().remove (listener);
}
