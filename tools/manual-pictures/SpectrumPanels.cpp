/*
 * Stacks the spectrum panels one under another on a 960-pixel-wide image: a heading, then per
 * panel a LevelChart from 20 Hz to 20 kHz and floorDb to 0 dB holding the shared before spectrum
 * under that panel's after spectrum, and a Hz label at the foot.
 */
#include "Chart.h"
#include "Pictures.h"

namespace
{
    constexpr float width = 960.0f;
    constexpr float panelHeight = 230.0f;
    constexpr float left = 64.0f, right = 20.0f, top = 44.0f, gap = 14.0f, foot = 34.0f;
}

juce::Image spectrumPanels (juce::Typeface::Ptr typeface, const juce::String& title, double floorDb,
                            const juce::String& beforeLabel, const Spectrum& before,
                            const std::vector<SpectrumPanel>& panels)
{
    const auto count = (float) panels.size();
    // Two panels give 44 + 460 + 14 + 34 = 552 pixels.
    const int height = juce::roundToInt (top + count * panelHeight + (count - 1.0f) * gap + foot);
    juce::Image image (juce::Image::RGB, (int) width, height, true);
    juce::Graphics g (image);

    const juce::Font font (typeface);
    const auto label = font.withHeight (14.0f);

    drawChartHeading (g, font, title, juce::Rectangle<float> (left, 10.0f, width - left - right, 24.0f), top - 4.0f);

    for (size_t i = 0; i < panels.size(); ++i)
    {
        const float y = top + (float) i * (panelHeight + gap);
        // The last flag goes to drawFrame for the bottom panel alone.
        const bool last = i + 1 == panels.size();
        const LevelChart chart ({ left, y, width - left - right, panelHeight }, 20.0, 20000.0, floorDb, 0.0);

        chart.drawFrame (g, label, panels[i].label, last);
        // The before curve goes down first so each after curve is drawn over it.
        chart.drawSpectrum (g, before, ChartStyle::before, 1.5f);
        chart.drawSpectrum (g, panels[i].after, ChartStyle::tavik, 1.5f);
        chart.drawLegend (g, label, { { beforeLabel, ChartStyle::before }, { "after Tavik", ChartStyle::tavik } });
    }

    g.setColour (ChartStyle::ink);
    g.setFont (label);
    // Right-aligned against the chart's right edge, in the foot below the bottom panel.
    g.drawText ("Hz", juce::Rectangle<float> (width - right - 40.0f, (float) height - 18.0f, 40.0f, 16.0f),
                juce::Justification::centredRight, false);
    return image;
}
