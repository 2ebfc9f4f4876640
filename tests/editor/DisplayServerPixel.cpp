/*
 * Opens its own X display connection, reads one pixel of the window with XGetImage, keeps only its
 * low 24 bits, and closes the connection again.
 */
#include "DisplayServerPixel.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

std::optional<std::uint32_t> displayServerPixel (unsigned long window, int x, int y)
{
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return {};

    std::optional<std::uint32_t> colour;

    if (auto* image = XGetImage (display, (Window) window, x, y, 1, 1, AllPlanes, ZPixmap))
    {
        colour = (std::uint32_t) (XGetPixel (image, 0, 0) & 0xffffff);
        XDestroyImage (image);
    }

    XCloseDisplay (display);
    return colour;
}
