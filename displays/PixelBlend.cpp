/*
 * Blends rows of four-byte source pixels over three-byte destination pixels in place. Each
 * destination channel becomes the source channel plus the destination channel times (256 minus
 * source alpha), shifted right 8 bits and capped at 255. A Layout names the source bytes holding
 * alpha and each colour, and the destination byte holding each colour. blendRow runs a vector path
 * over as many leading pixels as it can: SSE2 in blocks of four for two channel orders, or NEON in
 * blocks of sixteen for any layout. The scalar loop finishes the rest, and blendRowOneByOne uses
 * it for the whole row.
 */
#include "PixelBlend.h"

#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
 #define TAVIK_PIXEL_BLEND_SSE 1
 #include <emmintrin.h>
#elif defined(__ARM_NEON) || defined(__ARM_NEON__)
 #define TAVIK_PIXEL_BLEND_NEON 1
 #include <arm_neon.h>
#endif

namespace PixelBlend
{
namespace
{
    inline std::uint8_t blendChannel (std::uint8_t dest, std::uint8_t source, unsigned keep) noexcept
    {
        // Example: dest 200, source 100, alpha 128 gives keep 128, then 200 * 128 >> 8 = 100, so v
        // = 200. With alpha 0, keep is 256 and dest passes through unscaled.
        const auto v = (unsigned) source + (((unsigned) dest * keep) >> 8);
        return (std::uint8_t) (v > 255u ? 255u : v);
    }

    // Each destination byte's channel, as the source byte that carries it.
    struct ChannelMap
    {
        int fromSource[3];
    };

    ChannelMap channelMapOf (const Layout& l) noexcept
    {
        ChannelMap m {};
        // destRed, destGreen and destBlue are expected to be a permutation of 0, 1, 2; each entry
        // then names the source byte for that destination byte.
        m.fromSource[l.destRed] = l.sourceRed;
        m.fromSource[l.destGreen] = l.sourceGreen;
        m.fromSource[l.destBlue] = l.sourceBlue;
        return m;
    }

    void blendPixels (std::uint8_t* dest, const std::uint8_t* source, int width, const Layout& layout) noexcept
    {
        const auto map = channelMapOf (layout);

        for (int x = 0; x < width; ++x, dest += 3, source += 4)
        {
            // keep runs from 1 at alpha 255 to 256 at alpha 0.
            const auto keep = 256u - source[layout.sourceAlpha];

            for (int c = 0; c < 3; ++c)
                dest[c] = blendChannel (dest[c], source[map.fromSource[c]], keep);
        }
    }

   #if TAVIK_PIXEL_BLEND_SSE
    // Four three-byte pixels spread over four-byte slots, the fourth byte
    // of each clear, and back.
    inline __m128i spread (const std::uint8_t* p) noexcept
    {
        std::int32_t tail;
        // Exactly 12 bytes are read, eight then four, so nothing past the fourth pixel is touched;
        // memcpy avoids an unaligned int load.
        std::memcpy (&tail, p + 8, sizeof (tail));
        const auto packed = _mm_unpacklo_epi64 (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (p)), _mm_cvtsi32_si128 (tail));
        const auto slot = _mm_setr_epi32 (0x00ffffff, 0, 0, 0);

        // Pixel k's bytes at 3k are shifted up k bytes to 4k, then masked to slot k's low three
        // bytes, so each slot's top byte is zero.
        return _mm_or_si128 (_mm_or_si128 (_mm_and_si128 (packed, slot),
                                           _mm_and_si128 (_mm_slli_si128 (packed, 1), _mm_slli_si128 (slot, 4))),
                             _mm_or_si128 (_mm_and_si128 (_mm_slli_si128 (packed, 2), _mm_slli_si128 (slot, 8)),
                                           _mm_and_si128 (_mm_slli_si128 (packed, 3), _mm_slli_si128 (slot, 12))));
    }

    inline void gather (std::uint8_t* p, __m128i slots) noexcept
    {
        const auto slot = _mm_setr_epi32 (0x00ffffff, 0, 0, 0);
        // The reverse of spread: each slot's three bytes are shifted down to 3k, and only the 12
        // packed bytes are stored.
        const auto packed = _mm_or_si128 (_mm_or_si128 (_mm_and_si128 (slots, slot),
                                                        _mm_srli_si128 (_mm_and_si128 (slots, _mm_slli_si128 (slot, 4)), 1)),
                                          _mm_or_si128 (_mm_srli_si128 (_mm_and_si128 (slots, _mm_slli_si128 (slot, 8)), 2),
                                                        _mm_srli_si128 (_mm_and_si128 (slots, _mm_slli_si128 (slot, 12)), 3)));

        _mm_storel_epi64 (reinterpret_cast<__m128i*> (p), packed);
        const std::int32_t tail = _mm_cvtsi128_si32 (_mm_srli_si128 (packed, 8));
        std::memcpy (p + 8, &tail, sizeof (tail));
    }

    // Two pixels' channels in 16-bit lanes, the source's reordered to the
    // destination's order with its alpha last.
    template <int order>
    inline __m128i blendLanes (__m128i dest, __m128i source) noexcept
    {
        // Copies lane 3, the source alpha, into all four lanes of each pixel.
        const auto alpha = _mm_shufflehi_epi16 (_mm_shufflelo_epi16 (source, 0xff), 0xff);
        const auto keep = _mm_sub_epi16 (_mm_set1_epi16 (256), alpha);
        // Lane 3 stays alpha. Since the destination's fourth byte is zero, that slot's result is
        // alpha alone, which gather then drops.
        const auto ordered = _mm_shufflehi_epi16 (_mm_shufflelo_epi16 (source, order), order);
        // Products fit 16 bits (at most 255 * 256 = 65280), and the shift is logical.
        return _mm_add_epi16 (ordered, _mm_srli_epi16 (_mm_mullo_epi16 (dest, keep), 8));
    }

    template <int order>
    int blendFours (std::uint8_t* dest, const std::uint8_t* source, int width) noexcept
    {
        const auto zero = _mm_setzero_si128();
        int x = 0;

        // Stops before a partial block; the returned count is where the scalar loop resumes.
        for (; x + 4 <= width; x += 4, dest += 12, source += 16)
        {
            const auto d = spread (dest);
            const auto s = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (source));
            const auto low = blendLanes<order> (_mm_unpacklo_epi8 (d, zero), _mm_unpacklo_epi8 (s, zero));
            const auto high = blendLanes<order> (_mm_unpackhi_epi8 (d, zero), _mm_unpackhi_epi8 (s, zero));
            gather (dest, _mm_packus_epi16 (low, high));   // saturates at 255
        }

        return x;
    }
   #endif

   #if TAVIK_PIXEL_BLEND_NEON
    inline uint16x8_t blendHalf (uint8x8_t dest, uint8x8_t source, uint16x8_t keep) noexcept
    {
        return vaddq_u16 (vmovl_u8 (source), vshrq_n_u16 (vmulq_u16 (vmovl_u8 (dest), keep), 8));
    }

    int blendSixteens (std::uint8_t* dest, const std::uint8_t* source, int width, const Layout& layout) noexcept
    {
        const auto map = channelMapOf (layout);
        const auto full = vdupq_n_u16 (256);
        int x = 0;

        for (; x + 16 <= width; x += 16, dest += 48, source += 64)
        {
            // vld4q and vld3q split sixteen pixels into per-byte planes, so any Layout maps by
            // plane index; vst3q interleaves them again on store.
            const auto s = vld4q_u8 (source);
            auto d = vld3q_u8 (dest);
            const auto alpha = s.val[layout.sourceAlpha];
            const auto keepLow = vsubq_u16 (full, vmovl_u8 (vget_low_u8 (alpha)));
            const auto keepHigh = vsubq_u16 (full, vmovl_u8 (vget_high_u8 (alpha)));

            for (int c = 0; c < 3; ++c)
            {
                const auto from = s.val[map.fromSource[c]];
                // vqmovn narrows with saturation, matching blendChannel's cap at 255.
                d.val[c] = vcombine_u8 (vqmovn_u16 (blendHalf (vget_low_u8 (d.val[c]), vget_low_u8 (from), keepLow)),
                                        vqmovn_u16 (blendHalf (vget_high_u8 (d.val[c]), vget_high_u8 (from), keepHigh)));
            }

            vst3q_u8 (dest, d);
        }

        return x;
    }
   #endif
}

void blendRowOneByOne (std::uint8_t* dest, const std::uint8_t* source, int width, const Layout& layout) noexcept
{
    blendPixels (dest, source, width, layout);
}

void blendRow (std::uint8_t* dest, const std::uint8_t* source, int width, const Layout& layout) noexcept
{
    int done = 0;

   #if TAVIK_PIXEL_BLEND_SSE
    // The vector path takes the alpha as the fourth source byte and the
    // colours in the destination's order or reversed; other layouts go one
    // by one.
    if (layout.sourceAlpha == 3)
    {
        const auto map = channelMapOf (layout);

        if (map.fromSource[0] == 0 && map.fromSource[1] == 1 && map.fromSource[2] == 2)
            done = blendFours<0xe4> (dest, source, width);   // lanes 0, 1, 2, 3
        else if (map.fromSource[0] == 2 && map.fromSource[1] == 1 && map.fromSource[2] == 0)
            done = blendFours<0xc6> (dest, source, width);   // lanes 2, 1, 0, 3
    }
   #elif TAVIK_PIXEL_BLEND_NEON
    done = blendSixteens (dest, source, width, layout);
   #endif

    // Pixels no vector path took are blended one by one here. When done is 0, as for a layout the
    // SSE path rejects, this covers the whole row.
    blendPixels (dest + 3 * done, source + 4 * done, width - done, layout);
}
}
