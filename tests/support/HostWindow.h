#pragma once

// A plain X11 window that a test hosts an editor in, as a host's window
// does, and real pointer input on it through XTest. Between the steps of a
// click or a drag the test's `wait` runs the host's side (idle calls or
// timers) for the milliseconds given.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <functional>
#include <initializer_list>

class HostWindow
{
public:
    using Wait = std::function<void (int milliseconds)>;

    // Opens the display and maps a 700 x 500 window on it; false without a
    // display.
    bool open()
    {
        display = XOpenDisplay (nullptr);
        if (display == nullptr)
            return false;

        // On a desktop, the window manager and the host's toolkit have made
        // these atoms by the time an editor is embedded; the framework only
        // looks them up.
        for (const char* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE",
                                  "WM_STATE", "_NET_WM_PING", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",
                                  "_NET_WM_STATE_HIDDEN" })
            XInternAtom (display, name, False);
        window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 700, 500, 0, 0, 0);
        XMapWindow (display, window);
        XSync (display, False);
        return true;
    }

    ~HostWindow()
    {
        if (display != nullptr)
        {
            XDestroyWindow (display, window);
            XCloseDisplay (display);
        }
    }

    // The pointer to a point of the window.
    void moveTo (int x, int y, const Wait& wait)
    {
        int rootX = 0, rootY = 0;
        Window child;
        XTranslateCoordinates (display, window, DefaultRootWindow (display), x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent (display, -1, rootX, rootY, CurrentTime);
        XSync (display, False);
        wait (100);
    }

    void button (bool down, const Wait& wait)
    {
        XTestFakeButtonEvent (display, 1, down ? True : False, CurrentTime);
        XSync (display, False);
        wait (100);
    }

    // A click at a point of the window, in the editor's units at 100 %.
    void click (int x, int y, const Wait& wait)
    {
        moveTo (x, y, wait);
        button (true, wait);
        button (false, wait);
        wait (200);
    }

    Display* display = nullptr;
    Window window {};
};
