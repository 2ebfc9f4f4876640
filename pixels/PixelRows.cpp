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
    // Four pixels from the first 12 of 16 bytes: the k-th pixel's bytes,
    // shifted up by k bytes, land in the k-th four-byte lane.
    inline void spreadFour (std::uint8_t* dest, __m128i bytes) noexcept
    {
        constexpr int threeBytes = 0x00ffffff;
        const __m128i lanes[] = { _mm_setr_epi32 (threeBytes, 0, 0, 0), _mm_setr_epi32 (0, threeBytes, 0, 0),
                                  _mm_setr_epi32 (0, 0, threeBytes, 0), _mm_setr_epi32 (0, 0, 0, threeBytes) };
        auto pixels = _mm_or_si128 (_mm_set1_epi32 ((int) 0xff000000u), _mm_and_si128 (bytes, lanes[0]));
        pixels = _mm_or_si128 (pixels, _mm_and_si128 (_mm_slli_si128 (bytes, 1), lanes[1]));
        pixels = _mm_or_si128 (pixels, _mm_and_si128 (_mm_slli_si128 (bytes, 2), lanes[2]));
        pixels = _mm_or_si128 (pixels, _mm_and_si128 (_mm_slli_si128 (bytes, 3), lanes[3]));
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (dest), pixels);
    }

    // Four pixels at a time. A load takes 16 bytes for the 12 it uses, so the
    // steps stop while those stay within the source row; the row's last four
    // pixels then go in one more step, whose load ends with the row, after
    // the one pixel that may lie before them.
    int spreadSteps (std::uint8_t* dest, const std::uint8_t* source, int count) noexcept
    {
        int done = 0;

        for (; done + 6 <= count; done += 4)
            spreadFour (dest + 4 * done, _mm_loadu_si128 (reinterpret_cast<const __m128i*> (source + 3 * done)));

        if (count < 6)
            return done;

        if (count - done == 5)
            spreadOpaqueOneByOne (dest + 4 * done, source + 3 * done, 1);

        const auto last = count - 4;
        spreadFour (dest + 4 * last, _mm_srli_si128 (_mm_loadu_si128 (reinterpret_cast<const __m128i*> (source + 3 * count - 16)), 4));
        return count;
    }

    // Four pixels at a time: in each 64-bit lane, the second pixel's colour
    // moved down next to the first's, and the lanes stored six bytes apart.
    // Each store writes two bytes past its pixels, which the next store (or
    // the one-by-one tail) overwrites, so the steps stop while those lie
    // within the row.
    int dropSteps (std::uint8_t* dest, const std::uint8_t* source, int count) noexcept
    {
        const auto first = _mm_set_epi32 (0, 0x00ffffff, 0, 0x00ffffff);
        const auto second = _mm_set_epi32 (0x0000ffff, (int) 0xff000000u, 0x0000ffff, (int) 0xff000000u);
        int done = 0;

        for (; done + 5 <= count; done += 4)
        {
            const auto pixels = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (source + 4 * done));
            const auto packed = _mm_or_si128 (_mm_and_si128 (pixels, first), _mm_and_si128 (_mm_srli_epi64 (pixels, 8), second));
            _mm_storel_epi64 (reinterpret_cast<__m128i*> (dest + 3 * done), packed);
            _mm_storel_epi64 (reinterpret_cast<__m128i*> (dest + 3 * done + 6), _mm_srli_si128 (packed, 8));
        }

        return done;
    }

    // Four pixels at a time, each byte widened to 16 bits: the product of a
    // byte and 256 - alpha fits, and the sum's saturating narrowing is the
    // renderer's clamp to 255.
    int blendSteps (std::uint8_t* dest, const std::uint8_t* source, int count) noexcept
    {
        const auto zero = _mm_setzero_si128();
        const auto whole = _mm_set1_epi16 (256);
        int done = 0;

        const auto blendTwo = [&] (__m128i s, __m128i d)
        {
            const auto alpha = _mm_shufflehi_epi16 (_mm_shufflelo_epi16 (s, 0xff), 0xff);
            const auto kept = _mm_srli_epi16 (_mm_mullo_epi16 (d, _mm_sub_epi16 (whole, alpha)), 8);
            return _mm_add_epi16 (s, kept);
        };

        for (; done + 4 <= count; done += 4)
        {
            auto* to = reinterpret_cast<__m128i*> (dest + 4 * done);
            const auto s = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (source + 4 * done));
            const auto d = _mm_loadu_si128 (to);
            const auto low = blendTwo (_mm_unpacklo_epi8 (s, zero), _mm_unpacklo_epi8 (d, zero));
            const auto high = blendTwo (_mm_unpackhi_epi8 (s, zero), _mm_unpackhi_epi8 (d, zero));
            _mm_storeu_si128 (to, _mm_packus_epi16 (low, high));
        }

        return done;
    }
   #elif TAVIK_PIXEL_ROWS_NEON
    // Sixteen pixels, split into their three channels and joined again with
    // a fourth.
    void spreadSixteen (std::uint8_t* dest, const std::uint8_t* source) noexcept
    {
        const auto channels = vld3q_u8 (source);
        const uint8x16x4_t pixels { { channels.val[0], channels.val[1], channels.val[2], vdupq_n_u8 (0xff) } };
        vst4q_u8 (dest, pixels);
    }

    // Sixteen pixels at a time; the row's last sixteen in one more step,
    // which writes some pixels a second time with the same bytes.
    int spreadSteps (std::uint8_t* dest, const std::uint8_t* source, int count) noexcept
    {
        int done = 0;

        for (; done + 16 <= count; done += 16)
            spreadSixteen (dest + 4 * done, source + 3 * done);

        if (done == count || count < 16)
            return done;

        spreadSixteen (dest + 4 * (count - 16), source + 3 * (count - 16));
        return count;
    }

    // Sixteen pixels at a time: their colours stored without the alpha.
    int dropSteps (std::uint8_t* dest, const std::uint8_t* source, int count) noexcept
    {
        int done = 0;

        for (; done + 16 <= count; done += 16)
        {
            const auto pixels = vld4q_u8 (source + 4 * done);
            const uint8x16x3_t colours { { pixels.val[0], pixels.val[1], pixels.val[2] } };
            vst3q_u8 (dest + 3 * done, colours);
        }

        return done;
    }

    // Sixteen pixels at a time, channel by channel, each byte widened to 16
    // bits: the product of a byte and 256 - alpha fits, and the sum's
    // saturating narrowing is the renderer's clamp to 255.
    int blendSteps (std::uint8_t* dest, const std::uint8_t* source, int count) noexcept
    {
        const auto whole = vdupq_n_u16 (256);
        int done = 0;

        for (; done + 16 <= count; done += 16)
        {
            const auto s = vld4q_u8 (source + 4 * done);
            const auto d = vld4q_u8 (dest + 4 * done);
            const auto keptLow = vsubq_u16 (whole, vmovl_u8 (vget_low_u8 (s.val[3])));
            const auto keptHigh = vsubq_u16 (whole, vmovl_u8 (vget_high_u8 (s.val[3])));
            uint8x16x4_t blended;

            for (int c = 0; c < 4; ++c)
            {
                const auto low = vaddw_u8 (vshrq_n_u16 (vmulq_u16 (vmovl_u8 (vget_low_u8 (d.val[c])), keptLow), 8), vget_low_u8 (s.val[c]));
                const auto high = vaddw_u8 (vshrq_n_u16 (vmulq_u16 (vmovl_u8 (vget_high_u8 (d.val[c])), keptHigh), 8), vget_high_u8 (s.val[c]));
                blended.val[c] = vcombine_u8 (vqmovn_u16 (low), vqmovn_u16 (high));
            }

            vst4q_u8 (dest + 4 * done, blended);
        }

        return done;
    }
   #else
    int spreadSteps (std::uint8_t*, const std::uint8_t*, int) noexcept { return 0; }
    int dropSteps (std::uint8_t*, const std::uint8_t*, int) noexcept { return 0; }
    int blendSteps (std::uint8_t*, const std::uint8_t*, int) noexcept { return 0; }
   #endif

    // One byte of the renderer's blend: a source byte, and what the source's
    // alpha leaves of the byte beneath, at most 255.
    inline std::uint8_t blendByte (std::uint8_t source, std::uint8_t beneath, int kept) noexcept
    {
        const auto sum = (int) source + (((int) beneath * kept) >> 8);
        return (std::uint8_t) (sum < 255 ? sum : 255);
    }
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

void dropAlphaOneByOne (std::uint8_t* dest, const std::uint8_t* source, int count) noexcept
{
    for (int i = 0; i < count; ++i)
    {
        dest[3 * i] = source[4 * i];
        dest[3 * i + 1] = source[4 * i + 1];
        dest[3 * i + 2] = source[4 * i + 2];
    }
}

void dropAlpha (std::uint8_t* dest, const std::uint8_t* source, int count) noexcept
{
    const auto done = dropSteps (dest, source, count);
    dropAlphaOneByOne (dest + 3 * done, source + 4 * done, count - done);
}

void blendOverOneByOne (std::uint8_t* dest, const std::uint8_t* source, int count) noexcept
{
    for (int i = 0; i < 4 * count; i += 4)
    {
        const int kept = 256 - source[i + 3];

        for (int c = 0; c < 4; ++c)
            dest[i + c] = blendByte (source[i + c], dest[i + c], kept);
    }
}

void blendOver (std::uint8_t* dest, const std::uint8_t* source, int count) noexcept
{
    const auto done = blendSteps (dest, source, count);
    blendOverOneByOne (dest + 4 * done, source + 4 * done, count - done);
}

void blendOverOpaque (std::uint8_t* dest, const std::uint8_t* source, int count) noexcept
{
    for (int i = 0; i < count; ++i)
    {
        const int kept = 256 - source[4 * i + 3];

        for (int c = 0; c < 3; ++c)
            dest[3 * i + c] = blendByte (source[4 * i + c], dest[3 * i + c], kept);
    }
}
}
