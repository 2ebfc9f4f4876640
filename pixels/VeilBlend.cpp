/*
 * Blends one premultiplied colour in place over rows of three-byte pixels, with a byte-at-a-time
 * loop that sets the result and an SSE2 or NEON path that must match it byte for byte. Prepared is
 * built once per colour and holds the colour spread over 48 sixteen-bit lanes and 256 minus its
 * alpha. blendRow lets blendSteps blend whole 48-byte blocks, then blendBytes finishes the bytes
 * left over. Without a vector path the loop does the whole row.
 */
#include "VeilBlend.h"

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
 #define TAVIK_VEIL_BLEND_SSE 1
 #include <emmintrin.h>
#elif defined(__ARM_NEON) || defined(__ARM_NEON__)
 #define TAVIK_VEIL_BLEND_NEON 1
 #include <arm_neon.h>
#endif

namespace VeilBlend
{
namespace
{
    // The colour and the alpha are the same for every pixel, so a row is a
    // run of bytes whose added colour repeats every three bytes: the vector
    // paths take 48 bytes (16 pixels) at a time, where the pattern repeats.
    constexpr int bytesPerStep = 48;

    // Byte i takes channel (firstChannel + i) % 3, so a run may start mid-pixel. With alpha 128,
    // keep is 128, and a byte of 200 under a channel of 50 becomes 50 + (200 × 128 >> 8) = 150.
    void blendBytes (std::uint8_t* dest, int count, int firstChannel, Colour colour) noexcept
    {
        const auto keep = 256u - colour.alpha;

        for (int i = 0; i < count; ++i)
        {
            const auto v = colour.channels[(firstChannel + i) % 3] + ((dest[i] * keep) >> 8);
            dest[i] = (std::uint8_t) (v > 255u ? 255u : v);
        }
    }

   #if TAVIK_VEIL_BLEND_SSE
    int blendSteps (std::uint8_t* dest, int count, const Prepared& prepared) noexcept
    {
        __m128i added[6];
        for (int j = 0; j < 6; ++j)
            added[j] = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (prepared.added + 8 * j));

        const auto keep = _mm_set1_epi16 ((short) prepared.keep);
        const auto zero = _mm_setzero_si128();
        int i = 0;

        for (; i + bytesPerStep <= count; i += bytesPerStep)
        {
            for (int j = 0; j < 3; ++j)
            {
                auto* p = reinterpret_cast<__m128i*> (dest + i + 16 * j);
                const auto d = _mm_loadu_si128 (p);
                // A byte times keep is at most 255 × 256 = 65280, which fits in 16 unsigned bits,
                // and srli shifts without sign. The sum stays at most 510, so packus clamps it at
                // 255 just as the loop does.
                const auto low = _mm_add_epi16 (_mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpacklo_epi8 (d, zero), keep), 8), added[2 * j]);
                const auto high = _mm_add_epi16 (_mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpackhi_epi8 (d, zero), keep), 8), added[2 * j + 1]);
                _mm_storeu_si128 (p, _mm_packus_epi16 (low, high));   // saturates at 255
            }
        }

        return i;
    }
   #elif TAVIK_VEIL_BLEND_NEON
    int blendSteps (std::uint8_t* dest, int count, const Prepared& prepared) noexcept
    {
        uint16x8_t added[6];
        for (int j = 0; j < 6; ++j)
            added[j] = vld1q_u16 (prepared.added + 8 * j);

        const auto keep = prepared.keep;
        int i = 0;

        for (; i + bytesPerStep <= count; i += bytesPerStep)
        {
            for (int j = 0; j < 3; ++j)
            {
                auto* p = dest + i + 16 * j;
                const auto d = vld1q_u8 (p);
                const auto low = vaddq_u16 (vshrq_n_u16 (vmulq_n_u16 (vmovl_u8 (vget_low_u8 (d)), keep), 8), added[2 * j]);
                const auto high = vaddq_u16 (vshrq_n_u16 (vmulq_n_u16 (vmovl_u8 (vget_high_u8 (d)), keep), 8), added[2 * j + 1]);
                vst1q_u8 (p, vcombine_u8 (vqmovn_u16 (low), vqmovn_u16 (high)));   // saturates at 255
            }
        }

        return i;
    }
   #else
    int blendSteps (std::uint8_t*, int, const Prepared&) noexcept { return 0; }
   #endif
}

Prepared::Prepared (Colour c) noexcept
    : colour (c), keep ((std::uint16_t) (256 - c.alpha))
{
    for (int i = 0; i < bytesPerStep; ++i)
        added[i] = c.channels[i % 3];
}

void blendRowOneByOne (std::uint8_t* dest, int width, Colour colour) noexcept
{
    blendBytes (dest, 3 * width, 0, colour);
}

void blendRow (std::uint8_t* dest, int width, const Prepared& prepared) noexcept
{
    const auto count = 3 * width;
    const auto done = blendSteps (dest, count, prepared);
    // done is a multiple of 48 and so of 3, so the tail starts on the first channel.
    blendBytes (dest + done, count - done, done % 3, prepared.colour);
}
}
