/*
 * Turns sampled signals into the linear amplitude spectra declared in Spectrum.h with one radix-2
 * FFT. averagedSpectrum cuts the signal into half-overlapping frames, weights each by a
 * Blackman-Harris window, sums each bin's power over the frames and converts the mean back to
 * amplitude. responseSpectrum transforms a single unwindowed frame of an impulse response. Both
 * set binHz to sampleRate / frameSize and keep frameSize / 2 + 1 bins from 0 Hz up to half the
 * sample rate, which peakBetween then reads by frequency.
 */
#include "Spectrum.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace
{
    constexpr double pi = 3.14159265358979323846;

    // In-place radix-2 transform; the size must be a power of two.
    void transform (std::vector<std::complex<double>>& x)
    {
        const size_t n = x.size();

        // Bit-reversal reordering: j runs through the reversed indices of i; for n = 8, i = 1
        // meets j = 4 and i = 3 meets j = 6, and the i < j test swaps each pair once.
        for (size_t i = 1, j = 0; i < n; ++i)
        {
            size_t bit = n >> 1;
            for (; (j & bit) != 0; bit >>= 1)
                j ^= bit;
            j ^= bit;

            if (i < j)
                std::swap (x[i], x[j]);
        }

        // Butterfly stages of length 2, 4, up to n, each merging two half-length transforms per
        // block.
        for (size_t length = 2; length <= n; length <<= 1)
        {
            // The negative angle makes this the forward transform.
            const double angle = -2.0 * pi / (double) length;

            for (size_t start = 0; start < n; start += length)
            {
                for (size_t k = 0; k < length / 2; ++k)
                {
                    // Each twiddle from its own angle, so that errors do not build up along the row.
                    const std::complex<double> w (std::cos (angle * (double) k), std::sin (angle * (double) k));
                    const auto even = x[start + k];
                    const auto odd = x[start + k + length / 2] * w;
                    x[start + k] = even + odd;
                    x[start + k + length / 2] = even - odd;
                }
            }
        }
    }

    std::vector<double> blackmanHarris (int size)
    {
        std::vector<double> window ((size_t) size);

        for (int i = 0; i < size; ++i)
        {
            // Dividing by size, not size - 1, gives the periodic form of the window, suited to
            // frames that tile a signal.
            const double phase = 2.0 * pi * (double) i / (double) size;
            window[(size_t) i] = 0.35875 - 0.48829 * std::cos (phase) + 0.14128 * std::cos (2.0 * phase)
                               - 0.01168 * std::cos (3.0 * phase);
        }

        return window;
    }
}

double Spectrum::peakBetween (double lowHz, double highHz) const
{
    if (amplitude.empty() || binHz <= 0.0)
        return 0.0;

    const auto last = (double) (amplitude.size() - 1);
    // first is the lowest bin at or above lowHz, end the highest at or below highHz; with binHz
    // 10, 95 to 105 Hz gives bin 10 alone.
    const double first = std::clamp (std::ceil (lowHz / binHz), 0.0, last);
    const double end = std::clamp (std::floor (highHz / binHz), 0.0, last);

    if (first <= end)
        return *std::max_element (amplitude.begin() + (long) first, amplitude.begin() + (long) end + 1);

    // With binHz 10, 101 to 109 Hz gives first 11 and end 10, so it blends bins 10 and 11 equally
    // at position 10.5.
    const double position = std::clamp (0.5 * (lowHz + highHz) / binHz, 0.0, last);
    const auto below = (size_t) std::floor (position);
    // The min keeps the top bin from reading past the end.
    const auto above = std::min (below + 1, amplitude.size() - 1);
    const double t = position - (double) below;
    return amplitude[below] * (1.0 - t) + amplitude[above] * t;
}

Spectrum averagedSpectrum (const std::vector<float>& samples, double sampleRate, int frameSize)
{
    const auto window = blackmanHarris (frameSize);
    // The window's sum is the factor a windowed sine's peak bin gains, divided out below with the
    // one-sided factor 2.
    double windowSum = 0.0;
    for (auto w : window)
        windowSum += w;

    const size_t size = (size_t) frameSize;
    const size_t hop = size / 2;
    std::vector<double> power (size / 2 + 1, 0.0);
    std::vector<std::complex<double>> frame (size);
    int frames = 0;

    // The frames == 0 test runs one zero-padded frame for a signal shorter than a frame; with
    // frameSize 32768, 100000 samples give frames at 0, 16384, 32768, 49152 and 65536, and the
    // samples after 98304 are left out.
    for (size_t start = 0; frames == 0 || start + size <= samples.size(); start += hop)
    {
        for (size_t i = 0; i < size; ++i)
            frame[i] = start + i < samples.size() ? (double) samples[start + i] * window[i] : 0.0;

        transform (frame);

        // Only bins up to half the frame are kept; for real input the upper half mirrors them.
        for (size_t k = 0; k < power.size(); ++k)
            power[k] += std::norm (frame[k]);

        ++frames;
    }

    Spectrum spectrum;
    spectrum.binHz = sampleRate / (double) frameSize;
    spectrum.amplitude.resize (power.size());

    for (size_t k = 0; k < power.size(); ++k)
        spectrum.amplitude[k] = 2.0 * std::sqrt (power[k] / frames) / windowSum;

    return spectrum;
}

Spectrum responseSpectrum (const std::vector<float>& impulseResponse, double sampleRate, int frameSize)
{
    const size_t size = (size_t) frameSize;
    std::vector<std::complex<double>> frame (size);

    // A response longer than the frame is cut; a shorter one is padded with zeros.
    for (size_t i = 0; i < size && i < impulseResponse.size(); ++i)
        frame[i] = impulseResponse[i];

    transform (frame);

    Spectrum spectrum;
    spectrum.binHz = sampleRate / (double) frameSize;
    spectrum.amplitude.resize (size / 2 + 1);

    for (size_t k = 0; k < spectrum.amplitude.size(); ++k)
        spectrum.amplitude[k] = std::abs (frame[k]);

    return spectrum;
}
