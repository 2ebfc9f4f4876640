#include "PixelRows.h"

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
 #define TAVIK_PIXEL_ROWS_SSE 1
 #include <emmintrin.h>
#elif defined(__ARM_NEON) || defined(__ARM_NEON__)
 #define TAVIK_PIXEL_ROWS_NEON 1
 #include <arm_neon.h>
#endif

namespace PixelRows
{
namespace
{
   #if TAVIK_PIXEL_ROWS_SSE
    // Four pixels at a time: the k-th pixel's bytes, shifted up by k bytes,
    // land in the k-th four-byte lane. A load takes 16 bytes for the 12 it
    // uses, so the steps stop while those stay within the source row.
    int spreadSteps (std::uint8_t* dest, const std::uint8_t* source, int count) noexcept
    {
        constexpr int threeBytes = 0x00ffffff;
        const __m128i lanes[] = { _mm_setr_epi32 (threeBytes, 0, 0, 0), _mm_setr_epi32 (0, threeBytes, 0, 0),
                                  _mm_setr_epi32 (0, 0, threeBytes, 0), _mm_setr_epi32 (0, 0, 0, threeBytes) };
        const auto opaque = _mm_set1_epi32 ((int) 0xff000000u);
        int done = 0;

        for (; done + 6 <= count; done += 4)
        {
            const auto bytes = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (source + 3 * done));
            auto pixels = _mm_or_si128 (opaque, _mm_and_si128 (bytes, lanes[0]));
            pixels = _mm_or_si128 (pixels, _mm_and_si128 (_mm_slli_si128 (bytes, 1), lanes[1]));
            pixels = _mm_or_si128 (pixels, _mm_and_si128 (_mm_slli_si128 (bytes, 2), lanes[2]));
            pixels = _mm_or_si128 (pixels, _mm_and_si128 (_mm_slli_si128 (bytes, 3), lanes[3]));
            _mm_storeu_si128 (reinterpret_cast<__m128i*> (dest + 4 * done), pixels);
        }

        return done;
    }
   #elif TAVIK_PIXEL_ROWS_NEON
    // Sixteen pixels at a time, split into their three channels and joined
    // again with a fourth.
    int spreadSteps (std::uint8_t* dest, const std::uint8_t* source, int count) noexcept
    {
        int done = 0;

        for (; done + 16 <= count; done += 16)
        {
            const auto channels = vld3q_u8 (source + 3 * done);
            uint8x16x4_t pixels;
            pixels.val[0] = channels.val[0];
            pixels.val[1] = channels.val[1];
            pixels.val[2] = channels.val[2];
            pixels.val[3] = vdupq_n_u8 (0xff);
            vst4q_u8 (dest + 4 * done, pixels);
        }

        return done;
    }
   #else
    int spreadSteps (std::uint8_t*, const std::uint8_t*, int) noexcept { return 0; }
   #endif
}

void spreadOpaqueOneByOne (std::uint8_t* dest, const std::uint8_t* source, int count) noexcept
{
    for (int i = 0; i < count; ++i)
    {
        dest[4 * i] = source[3 * i];
        dest[4 * i + 1] = source[3 * i + 1];
        dest[4 * i + 2] = source[3 * i + 2];
        dest[4 * i + 3] = 0xff;
    }
}

void spreadOpaque (std::uint8_t* dest, const std::uint8_t* source, int count) noexcept
{
    const auto done = spreadSteps (dest, source, count);
    spreadOpaqueOneByOne (dest + 4 * done, source + 3 * done, count - done);
}
}
