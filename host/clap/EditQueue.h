#pragma once

// The editor's edits on their way to the host: gesture starts and ends and
// new values, in the order the editor made them. The message thread pushes;
// process() or params.flush() (which the host never runs at once) pops them
// into the host's output events. Neither side allocates, locks or waits.

#include <juce_core/juce_core.h>

#include <array>

namespace tavik::clap
{

struct Edit
{
    enum class Kind { gestureBegin, value, gestureEnd };

    Kind kind = Kind::value;
    int parameter = 0;
    float value = 0.0f;
};

class EditQueue
{
public:
    // False when the queue is full (a host that neither processes nor
    // flushes); the edit is then dropped, as the parameter holds its value.
    bool push (const Edit& edit) noexcept
    {
        const auto scope = fifo.write (1);
        if (scope.blockSize1 + scope.blockSize2 == 0)
            return false;
        edits[(size_t) (scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2)] = edit;
        return true;
    }

    // Hands each queued edit to `take` in order, for as long as it returns
    // true; an edit it refuses stays queued for the next time.
    template <typename Take>
    void popEach (Take&& take) noexcept
    {
        while (fifo.getNumReady() > 0)
        {
            int start1, size1, start2, size2;
            fifo.prepareToRead (1, start1, size1, start2, size2);
            if (! take (edits[(size_t) (size1 > 0 ? start1 : start2)]))
                return;
            fifo.finishedRead (1);
        }
    }

private:
    static constexpr int capacity = 4096;
    juce::AbstractFifo fifo { capacity };
    std::array<Edit, capacity> edits {};
};

} // namespace tavik::clap
