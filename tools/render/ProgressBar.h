#pragma once

#include <cstdio>
#include <string>

// A text progress bar on stderr, drawn only when stderr is a terminal and the
// caller asks for it.
class ProgressBar
{
public:
    explicit ProgressBar (bool isShown) : shown (isShown) {}

    void update (double fraction)
    {
        const int percent = (int) (fraction * 100.0);
        if (! shown || percent == lastPercent)
            return;

        lastPercent = percent;
        const int filled = percent * width / 100;
        std::fprintf (stderr, "\r[%s%s] %3d%%", std::string ((size_t) filled, '#').c_str(),
                      std::string ((size_t) (width - filled), '.').c_str(), percent);
        std::fflush (stderr);
    }

    // Wipes the bar so that a line of text can be printed where it was; the
    // next update draws it again.
    void clear()
    {
        if (lastPercent < 0)
            return;

        std::fprintf (stderr, "\r%s\r", std::string ((size_t) width + 8, ' ').c_str());
        std::fflush (stderr);
        lastPercent = -1;
    }

    void finish()
    {
        if (lastPercent >= 0)
            std::fprintf (stderr, "\n");
        lastPercent = -1;
    }

private:
    static constexpr int width = 40;
    bool shown;
    int lastPercent = -1;
};
