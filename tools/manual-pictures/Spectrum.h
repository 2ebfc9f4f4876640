#pragma once

#include <vector>

// Level spectra of sampled signals, for the manual's plots.
//
// A spectrum holds one level per FFT bin as a linear amplitude, scaled so that
// a sine of amplitude A reads A at its bin.
struct Spectrum
{
    double binHz = 0.0;
    std::vector<double> amplitude;

    // The largest amplitude of the bins from lowHz to highHz, or, where no bin
    // lies in that range, the value between the two nearest bins.
    double peakBetween (double lowHz, double highHz) const;
};

// Averaged spectrum of a signal (Welch's method): frames of `frameSize`
// samples (a power of two), half overlapping, each under a Blackman-Harris
// window, their powers averaged. A signal shorter than one frame is padded
// with silence.
Spectrum averagedSpectrum (const std::vector<float>& samples, double sampleRate, int frameSize);

// Spectrum of an impulse response: the magnitude of its transform, unwindowed,
// over `frameSize` samples (a power of two), so a unit impulse reads 1 in every bin.
Spectrum responseSpectrum (const std::vector<float>& impulseResponse, double sampleRate, int frameSize);
