#pragma once

// The connection to the display server that the framework's windows share.
namespace DisplayConnection
{
    // Sends the requests the framework has queued on the connection (a
    // window's pictures, say) to the display server now, instead of at the
    // framework's next own flush. Does nothing where windows need no such
    // connection, or before the framework has opened it.
    void sendQueuedRequests();
}
