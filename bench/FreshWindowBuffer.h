#pragma once

#include <juce_graphics/juce_graphics.h>

#include <sys/mman.h>

#include <cstring>
#include <new>

// The back buffer a window's peer makes when its window opens or grows. The
// framework's Linux peer makes it as an X shared-memory segment: memory the
// kernel has not provided yet, so that the first paint into it pays for every
// page it touches. A heap block could instead be memory that earlier cases
// freed, and the first paint would be timed now with, now without that cost.
class FreshPixelData final : public juce::ImagePixelData
{
public:
    FreshPixelData (int w, int h)
        : juce::ImagePixelData (juce::Image::ARGB, w, h),
          lineStride (4 * juce::jmax (1, w)),
          size ((size_t) lineStride * (size_t) juce::jmax (1, h)),
          pixels (static_cast<juce::uint8*> (mmap (nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)))
    {
        if (pixels == MAP_FAILED)
            throw std::bad_alloc();
    }

    ~FreshPixelData() override { munmap (pixels, size); }

    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override
    {
        sendDataChangeMessage();
        return std::make_unique<juce::LowLevelGraphicsSoftwareRenderer> (juce::Image (*this));
    }

    void initialiseBitmapData (juce::Image::BitmapData& bitmap, int x, int y, juce::Image::BitmapData::ReadWriteMode mode) override
    {
        const auto offset = (size_t) x * 4 + (size_t) y * (size_t) lineStride;
        bitmap.data = pixels + offset;
        bitmap.size = size - offset;
        bitmap.pixelFormat = pixelFormat;
        bitmap.lineStride = lineStride;
        bitmap.pixelStride = 4;

        if (mode != juce::Image::BitmapData::readOnly)
            sendDataChangeMessage();
    }

    juce::ImagePixelData::Ptr clone() override
    {
        auto* copy = new FreshPixelData (width, height);
        std::memcpy (copy->pixels, pixels, size);
        return *copy;
    }

    std::unique_ptr<juce::ImageType> createType() const override { return std::make_unique<juce::SoftwareImageType>(); }

private:
    const int lineStride;
    const size_t size;
    juce::uint8* const pixels;
};

// A new window's back buffer of w x h device pixels, clear.
inline juce::Image freshWindowBuffer (int w, int h)
{
    return juce::Image (new FreshPixelData (w, h));
}
