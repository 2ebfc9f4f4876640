/*
 * Converts four marks' top and bottom edges to device rows, counted in 1/256 of a row from the
 * placement's top device row. fourOneByOne does this with scalar floats. four does the same
 * operations, in the same order, on four lanes at once when the build targets SSE2 or AArch64
 * NEON, and otherwise calls fourOneByOne. Each path rounds to nearest with ties to even under the
 * default rounding mode, so their results agree.
 */
#include "MarkEdges.h"

#include <cmath>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
 // SSE2 covers every x64 build; the NEON path is taken only on AArch64.
 #define TAVIK_MARK_EDGES_SSE 1
 #include <emmintrin.h>
#elif (defined(__ARM_NEON) || defined(__ARM_NEON__)) && defined(__aarch64__)
 #define TAVIK_MARK_EDGES_NEON 1
 #include <arm_neon.h>
#endif

namespace MarkEdges
{
// The renderer transforms a rectangle's edges to device pixels: a plain
// translation at scale 1; otherwise it scales and translates the top and the
// bottom, and takes the height as their difference. Edges are then counted
// in 1/256 of a row.
void fourOneByOne (float traceTop, const float* offsets, const float* heights, Placement placement,
                   std::int32_t* tops, std::int32_t* bottoms) noexcept
{
    const auto origin = (float) placement.deviceTop;
    const auto scale = (float) placement.scale;

    for (int i = 0; i < 4; ++i)
    {
        const auto y = traceTop + offsets[i];
        float upper, lower;

        if (placement.scale == 1)
        {
            upper = y + origin;
            lower = upper + heights[i];
        }
        else
        {
            upper = scale * y + origin;
            const auto bottom = scale * (y + heights[i]) + origin;
            // This keeps upper + (bottom - upper) rather than bottom itself; in float arithmetic
            // the two can differ, and the sum repeats the renderer's height-as-difference step.
            lower = upper + (bottom - upper);
        }

        // Example: deviceTop 10, scale 1, traceTop 2.5, offset 1, height 3. Upper 13.5 gives 3456
        // - 2560 = 896, half of row 3. Lower 16.5 gives 4224 - 2560 = 1664.
        tops[i] = (std::int32_t) std::nearbyint (256.0f * upper) - 256 * placement.deviceTop;
        bottoms[i] = (std::int32_t) std::nearbyint (256.0f * lower) - 256 * placement.deviceTop;
    }
}

#if TAVIK_MARK_EDGES_SSE
void four (float traceTop, const float* offsets, const float* heights, Placement placement,
           std::int32_t* tops, std::int32_t* bottoms) noexcept
{
    const auto origin = _mm_set1_ps ((float) placement.deviceTop);
    // Each array is read or written as four unaligned values, so all four arrays need four
    // entries.
    const auto height = _mm_loadu_ps (heights);
    const auto y = _mm_add_ps (_mm_set1_ps (traceTop), _mm_loadu_ps (offsets));
    __m128 upper, lower;

    if (placement.scale == 1)
    {
        upper = _mm_add_ps (y, origin);
        lower = _mm_add_ps (upper, height);
    }
    else
    {
        const auto scale = _mm_set1_ps ((float) placement.scale);
        upper = _mm_add_ps (_mm_mul_ps (scale, y), origin);
        const auto bottom = _mm_add_ps (_mm_mul_ps (scale, _mm_add_ps (y, height)), origin);
        lower = _mm_add_ps (upper, _mm_sub_ps (bottom, upper));
    }

    // The conversion rounds as the processor's rounding mode says: to the
    // nearest, ties to even, unless someone has changed it.
    const auto units = _mm_set1_ps (256.0f);
    const auto originUnits = _mm_set1_epi32 (256 * placement.deviceTop);
    _mm_storeu_si128 (reinterpret_cast<__m128i*> (tops), _mm_sub_epi32 (_mm_cvtps_epi32 (_mm_mul_ps (units, upper)), originUnits));
    _mm_storeu_si128 (reinterpret_cast<__m128i*> (bottoms), _mm_sub_epi32 (_mm_cvtps_epi32 (_mm_mul_ps (units, lower)), originUnits));
}
#elif TAVIK_MARK_EDGES_NEON
void four (float traceTop, const float* offsets, const float* heights, Placement placement,
           std::int32_t* tops, std::int32_t* bottoms) noexcept
{
    const auto origin = vdupq_n_f32 ((float) placement.deviceTop);
    const auto height = vld1q_f32 (heights);
    const auto y = vaddq_f32 (vdupq_n_f32 (traceTop), vld1q_f32 (offsets));
    float32x4_t upper, lower;

    if (placement.scale == 1)
    {
        upper = vaddq_f32 (y, origin);
        lower = vaddq_f32 (upper, height);
    }
    else
    {
        const auto scale = vdupq_n_f32 ((float) placement.scale);
        upper = vaddq_f32 (vmulq_f32 (scale, y), origin);
        const auto bottom = vaddq_f32 (vmulq_f32 (scale, vaddq_f32 (y, height)), origin);
        lower = vaddq_f32 (upper, vsubq_f32 (bottom, upper));
    }

    const auto units = vdupq_n_f32 (256.0f);
    const auto originUnits = vdupq_n_s32 (256 * placement.deviceTop);
    // vcvtnq always rounds to nearest with ties to even, whatever the rounding mode.
    vst1q_s32 (tops, vsubq_s32 (vcvtnq_s32_f32 (vmulq_f32 (units, upper)), originUnits));
    vst1q_s32 (bottoms, vsubq_s32 (vcvtnq_s32_f32 (vmulq_f32 (units, lower)), originUnits));
}
#else
void four (float traceTop, const float* offsets, const float* heights, Placement placement,
           std::int32_t* tops, std::int32_t* bottoms) noexcept
{
    // Without either vector set, the four marks are done one at a time.
    fourOneByOne (traceTop, offsets, heights, placement, tops, bottoms);
}
#endif
}
