// The framework declares its X11 window system to code that asks for it.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "DisplayConnection.h"

#include <juce_gui_basics/juce_gui_basics.h>

void DisplayConnection::sendQueuedRequests()
{
   #if JUCE_LINUX || JUCE_BSD
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();

    if (windowSystem == nullptr)
        return;

    if (auto* display = windowSystem->getDisplay())
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        juce::X11Symbols::getInstance()->xFlush (display);
    }
   #endif
}
