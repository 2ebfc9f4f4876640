#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The zoom chosen last in any editor of the process. Every open editor shows
// it, and an editor opened later starts with it. Message thread only.
class ProcessZoom
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void processZoomChanged() = 0;
    };

    static float get() noexcept;

    // Sets the zoom and tells every listener; a value equal to the current
    // one changes nothing.
    static void set (float scale);

    static void addListener (Listener*);
    static void removeListener (Listener*);

    ProcessZoom() = delete;
};
