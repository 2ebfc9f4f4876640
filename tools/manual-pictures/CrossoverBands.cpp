/*
 * Draws the manual's picture of the plug-in's crossover. A unit impulse goes through the band
 * split the engine uses, and the low band, the high band and their sum are kept sample by sample.
 * Their spectra are then plotted over 20 Hz to 20 kHz, with a marker at the crossover frequency.
 */
#include "Chart.h"
#include "Pictures.h"

#include "FilterBank.h"
#include "ParameterMapping.h"

namespace
{
    constexpr double sampleRate = 44100.0;
    constexpr int length = 65536;

    struct Bands
    {
        std::vector<float> low, high, sum;
    };

    // An impulse through the crossover the plug-in runs, designed as the engine designs it.
    Bands impulseThroughCrossover (float crossoverHz)
    {
        tavik::FilterDesign design;
        design.setSampleRate ((float) sampleRate);
        design.update (crossoverHz, 1.225f);

        tavik::FilterBankState state;
        // The state is cleared so the response starts from silence; the input is 1 on sample 0 and
        // 0 after it.
        state.clear();
        Bands bands { std::vector<float> (length), std::vector<float> (length), std::vector<float> (length) };

        for (int i = 0; i < length; ++i)
        {
            tavik::Float4 low, high;
            state.splitBands (tavik::Float4 (i == 0 ? 1.0f : 0.0f), design.crossover, low, high);
            // Only lane 0 of each four-lane result is kept.
            bands.low[(size_t) i] = low[0];
            bands.high[(size_t) i] = high[0];
            bands.sum[(size_t) i] = low[0] + high[0];
        }

        return bands;
    }
}

juce::Image crossoverBands (juce::Typeface::Ptr typeface, float rangeDial)
{
    // The dial's 100 to 1000 is mapped to 0 to 1 for the parameter mapping, so a dial of 550 gives
    // 0.5.
    const float normalised = (rangeDial - 100.0f) / 900.0f;
    const float crossoverHz = tavik::crossoverHzFromNormalised (normalised);
    const auto bands = impulseThroughCrossover (crossoverHz);

    constexpr float width = 960.0f, height = 420.0f;
    juce::Image image (juce::Image::RGB, (int) width, (int) height, true);
    juce::Graphics g (image);
    const juce::Font font (typeface);
    const auto label = font.withHeight (14.0f);

    drawChartHeading (g, font, "The crossover at \"Range Hz\" " + juce::String (rangeDial, 0) + " (" + juce::String (crossoverHz, 1)
                                   + " Hz): the two bands and their sum",
                      juce::Rectangle<float> (64.0f, 10.0f, width - 84.0f, 24.0f), 40.0f);
    g.drawText ("Hz", juce::Rectangle<float> (width - 60.0f, height - 18.0f, 40.0f, 16.0f), juce::Justification::centredRight, false);

    // The plot runs from 64 to 940 across and 44 to 386 down, leaving room for the level labels on
    // the left and the frequency labels below.
    const LevelChart chart ({ 64.0f, 44.0f, width - 84.0f, height - 44.0f - 34.0f }, 20.0, 20000.0, -60.0, 20.0);
    chart.drawFrame (g, label, "", true);
    chart.drawMarker (g, label, crossoverHz, "crossover: each band -6 dB");
    chart.drawSpectrum (g, responseSpectrum (bands.low, sampleRate, length), ChartStyle::second, 2.0f);
    chart.drawSpectrum (g, responseSpectrum (bands.high, sampleRate, length), ChartStyle::third, 2.0f);
    // The sum is drawn last and thickest so it lies over both bands.
    chart.drawSpectrum (g, responseSpectrum (bands.sum, sampleRate, length), ChartStyle::tavik, 2.5f);
    chart.drawLegend (g, label, { { "low band (into the shaper)", ChartStyle::second },
                                  { "high band (passes as it is)", ChartStyle::third },
                                  { "their sum: flat, 0 dB", ChartStyle::tavik } });
    return image;
}
