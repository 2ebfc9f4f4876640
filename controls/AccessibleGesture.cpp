/*
 * Groups accessibility changes into gestures that look like a drag. change opens the gesture the
 * first time, reports every driven tag and restarts the hold timer. The timer, the pointer
 * entering the control or destruction then call close, which sends the release and the end to the
 * same callback that received the begin.
 */
#include "AccessibleGesture.h"

#include <cmath>

AccessibleGesture::AccessibleGesture (EComponent& controlToChange, std::vector<int> drivenTags)
    : control (controlToChange),
      tags (std::move (drivenTags))
{
    // Listens to the control alone and not to its children, so only entering the control itself
    // closes the gesture.
    control.addMouseListener (this, false);
}

AccessibleGesture::~AccessibleGesture()
{
    control.removeMouseListener (this);
    close();
}

void AccessibleGesture::change (int tag, float newValue)
{
    auto* callback = control.getCallback();

    if (callback == nullptr || ! std::isfinite (newValue))
        return;

    if (! open)
    {
        open = true;
        // Kept so that close reports the release to this callback even if the control's callback
        // changes while the gesture is open.
        openedWith = callback;

        for (const int t : tags)
        {
            callback->beginGesture (&control, t);
            callback->mousePressed (&control, t);
        }
    }

    control.setValueForTag (tag, juce::jlimit (0.0f, 1.0f, newValue));

    for (const int t : tags)
        callback->valueChanged (&control, t, control.getValueForTag (t));

    // Restarting the timer on every change keeps steps that come less than 500 ms apart in one
    // gesture.
    startTimer (holdMilliseconds);
}

void AccessibleGesture::timerCallback()
{
    close();
}

void AccessibleGesture::mouseEnter (const juce::MouseEvent&)
{
    close();
}

void AccessibleGesture::close()
{
    // Stopped before the check, so that no timer is left pending once the gesture is closed.
    stopTimer();

    if (! open)
        return;

    open = false;

    for (const int t : tags)
    {
        openedWith->mouseReleased (&control, t);
        openedWith->endGesture (&control, t);
    }
}
