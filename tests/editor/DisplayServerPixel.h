#pragma once

#include <cstdint>
#include <optional>

// The colour (0xRRGGBB) that the display server holds for a pixel of a
// window, read over a connection of its own, so that nothing the framework
// has queued on its connection is sent by asking. Empty if the server
// cannot be reached or the pixel lies off the window.
std::optional<std::uint32_t> displayServerPixel (unsigned long window, int x, int y);
