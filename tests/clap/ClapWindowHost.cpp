// A small CLAP host for the window tests, on the CLAP C API and Xlib alone:
// loads a CLAP, opens the stereo plug-in's editor in a top-level X window
// titled "Tavik CLAP host", runs the plug-in's timers from its own loop as a
// host's main thread does, and follows the editor's resize requests. It
// stays open until its window is closed or it is ended.
//
//   tavik_clap_window_host CLAP_FILE

#include "ClapTestHost.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace
{
    // The window draws no title bar and asks the window manager for none,
    // so that the window's size is the editor's.
    void askForNoDecorations (Display* display, Window window)
    {
        const long hints[5] { 2, 0, 0, 0, 0 };   // flags: decorations; decorations: none
        const Atom motif = XInternAtom (display, "_MOTIF_WM_HINTS", False);
        XChangeProperty (display, window, motif, motif, 32, PropModeReplace,
                         reinterpret_cast<const unsigned char*> (hints), 5);
    }

    void setSize (Display* display, Window window, uint32_t width, uint32_t height)
    {
        XSizeHints hints {};
        hints.flags = PMinSize | PMaxSize;
        hints.min_width = hints.max_width = (int) width;
        hints.min_height = hints.max_height = (int) height;
        XSetWMNormalHints (display, window, &hints);
        XResizeWindow (display, window, width, height);
        XFlush (display);
    }
}

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: tavik_clap_window_host CLAP_FILE\n");
        return 2;
    }

    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
    {
        std::fprintf (stderr, "tavik_clap_window_host: no X display\n");
        return 1;
    }

    const tavik::test::ClapBinary binary (argv[1]);
    tavik::test::TestHost host;
    tavik::test::ClapInstance instance (binary, host, "com.orvalmere.tavik");
    const auto* gui = instance.isValid() ? instance.extension<clap_plugin_gui_t> (CLAP_EXT_GUI) : nullptr;
    const auto* timers = instance.isValid() ? instance.extension<clap_plugin_timer_support_t> (CLAP_EXT_TIMER_SUPPORT) : nullptr;
    if (gui == nullptr || timers == nullptr || ! instance.activate (48000.0)
        || ! gui->create (instance.get(), CLAP_WINDOW_API_X11, false))
    {
        std::fprintf (stderr, "tavik_clap_window_host: %s: no editor %s\n", argv[1], binary.error.c_str());
        return 1;
    }

    uint32_t width = 0, height = 0;
    gui->get_size (instance.get(), &width, &height);
    const Window window = XCreateSimpleWindow (display, DefaultRootWindow (display), 40, 40, width, height, 0, 0, 0);
    XStoreName (display, window, "Tavik CLAP host");
    Atom closeAtom = XInternAtom (display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols (display, window, &closeAtom, 1);
    askForNoDecorations (display, window);
    setSize (display, window, width, height);
    XMapWindow (display, window);
    XSync (display, False);

    clap_window_t parent {};
    parent.api = CLAP_WINDOW_API_X11;
    parent.x11 = window;
    if (! gui->set_parent (instance.get(), &parent) || ! gui->show (instance.get()))
    {
        std::fprintf (stderr, "tavik_clap_window_host: the editor did not open in the window\n");
        return 1;
    }

    size_t resizesDone = 0;
    for (bool open = true; open;)
    {
        while (XPending (display) > 0)
        {
            XEvent event;
            XNextEvent (display, &event);
            if (event.type == ClientMessage && (Atom) event.xclient.data.l[0] == closeAtom)
                open = false;
        }

        for (const auto& timer : std::vector<tavik::test::TestHost::Timer> (host.timers))
            timers->on_timer (instance.get(), timer.id);

        for (; resizesDone < host.resizeRequests.size(); ++resizesDone)
            setSize (display, window, host.resizeRequests[resizesDone].first, host.resizeRequests[resizesDone].second);

        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }

    gui->destroy (instance.get());
    XDestroyWindow (display, window);
    XCloseDisplay (display);
    return 0;
}
