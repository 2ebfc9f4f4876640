#pragma once

#include <juce_graphics/juce_graphics.h>

#if defined (_WIN32)
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>
#else
 #include <sys/mman.h>
#endif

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
          pixels (mapFreshPages (size))
    {
    }

    ~FreshPixelData() override
    {
       #if defined (_WIN32)
        VirtualFree (pixels, 0, MEM_RELEASE);
       #else
        munmap (pixels, size);
       #endif
    }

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
    // Zeroed pages that the system provides only as they are first touched.
    static juce::uint8* mapFreshPages (size_t bytes)
    {
       #if defined (_WIN32)
        void* pages = VirtualAlloc (nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        if (pages == nullptr)
            throw std::bad_alloc();
       #else
        void* pages = mmap (nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED)
            throw std::bad_alloc();
       #endif
        return static_cast<juce::uint8*> (pages);
    }

    const int lineStride;
    const size_t size;
    juce::uint8* const pixels;
};

// A new window's back buffer of w x h device pixels, clear.
inline juce::Image freshWindowBuffer (int w, int h)
{
    return juce::Image (new FreshPixelData (w, h));
}
