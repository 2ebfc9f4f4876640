#include "MarkEdges.h"

#include <cmath>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
 #define TAVIK_MARK_EDGES_SSE 1
 #include <emmintrin.h>
#elif (defined(__ARM_NEON) || defined(__ARM_NEON__)) && defined(__aarch64__)
 #define TAVIK_MARK_EDGES_NEON 1
 #include <arm_neon.h>
#endif

namespace MarkEdges
{
namespace
{
    // The renderer transforms a rectangle's edges to device pixels: a plain
    // translation at scale 1; otherwise it scales and translates the top and
    // the bottom, and takes the height as their difference. Written once for
    // one mark (Lanes = float) and for four (a vector of four floats, whose
    // operators work lane by lane, each rounding as a float does).
    template <typename Lanes>
    void edgesOf (Lanes y, Lanes height, Lanes origin, Lanes scale, bool scaled, Lanes& upper, Lanes& lower) noexcept
    {
        if (! scaled)
        {
            upper = y + origin;
            lower = upper + height;
            return;
        }

        upper = scale * y + origin;
        const Lanes bottom = scale * (y + height) + origin;
        lower = upper + (bottom - upper);
    }
}

// Edges are counted in 1/256 of a row, rounded to the nearest with ties to
// even, as the renderer rounds them.
void fourOneByOne (float traceTop, const float* offsets, const float* heights, Placement placement,
                   std::int32_t* tops, std::int32_t* bottoms) noexcept
{
    const auto originUnits = 256 * placement.deviceTop;

    for (int i = 0; i < 4; ++i)
    {
        float upper, lower;
        edgesOf (traceTop + offsets[i], heights[i], (float) placement.deviceTop, (float) placement.scale, placement.scale != 1,
                 upper, lower);
        tops[i] = (std::int32_t) std::nearbyint (256.0f * upper) - originUnits;
        bottoms[i] = (std::int32_t) std::nearbyint (256.0f * lower) - originUnits;
    }
}

#if TAVIK_MARK_EDGES_SSE || TAVIK_MARK_EDGES_NEON
namespace
{
   #if TAVIK_MARK_EDGES_SSE
    using Vector = __m128;
    inline Vector splat (float value) noexcept { return _mm_set1_ps (value); }
    inline Vector load (const float* values) noexcept { return _mm_loadu_ps (values); }

    // The conversion rounds as the processor's rounding mode says: to the
    // nearest, ties to even, unless someone has changed it.
    inline void storeRounded (std::int32_t* out, Vector values, std::int32_t less) noexcept
    {
        _mm_storeu_si128 (reinterpret_cast<__m128i*> (out), _mm_sub_epi32 (_mm_cvtps_epi32 (values), _mm_set1_epi32 (less)));
    }
   #else
    using Vector = float32x4_t;
    inline Vector splat (float value) noexcept { return vdupq_n_f32 (value); }
    inline Vector load (const float* values) noexcept { return vld1q_f32 (values); }

    inline void storeRounded (std::int32_t* out, Vector values, std::int32_t less) noexcept
    {
        vst1q_s32 (out, vsubq_s32 (vcvtnq_s32_f32 (values), vdupq_n_s32 (less)));
    }
   #endif
}

void four (float traceTop, const float* offsets, const float* heights, Placement placement,
           std::int32_t* tops, std::int32_t* bottoms) noexcept
{
    Vector upper, lower;
    edgesOf (splat (traceTop) + load (offsets), load (heights), splat ((float) placement.deviceTop), splat ((float) placement.scale),
             placement.scale != 1, upper, lower);

    storeRounded (tops, splat (256.0f) * upper, 256 * placement.deviceTop);
    storeRounded (bottoms, splat (256.0f) * lower, 256 * placement.deviceTop);
}
#else
void four (float traceTop, const float* offsets, const float* heights, Placement placement,
           std::int32_t* tops, std::int32_t* bottoms) noexcept
{
    fourOneByOne (traceTop, offsets, heights, placement, tops, bottoms);
}
#endif
}
