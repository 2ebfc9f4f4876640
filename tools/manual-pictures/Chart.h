#pragma once

#include "Spectrum.h"

#include <juce_graphics/juce_graphics.h>

// The look shared by the manual's pictures: colours, the font and PNG output.
namespace ChartStyle
{
    inline const juce::Colour paper { 0xfffbfaf6 };
    inline const juce::Colour ink { 0xff22282c };
    inline const juce::Colour grid { 0xffdcdcd6 };
    inline const juce::Colour before { 0xffa9b1b6 };
    inline const juce::Colour tavik { 0xffe2522a };    // the editor's trace
    inline const juce::Colour second { 0xff2b7fc4 };
    inline const juce::Colour third { 0xff3a9a55 };
}

// The paper, the title in the title area and the level axis's "dB" at the
// left edge; leaves the labels' font (14) selected.
void drawChartHeading (juce::Graphics& g, const juce::Font& font, const juce::String& title,
                       juce::Rectangle<float> titleArea, float dbLabelTop);

// Writes `image` as a PNG file; false when it cannot.
bool writePng (const juce::Image& image, const juce::File& file);

// A plot of levels over frequency, both axes logarithmic in effect: frequency
// on a log scale from lowHz to highHz, level in dB from bottomDb to topDb.
class LevelChart
{
public:
    LevelChart (juce::Rectangle<float> plotArea, double lowHz, double highHz, double bottomDb, double topDb);

    // Grid, frame, the axes' labels (the frequencies only when asked) and a
    // title in the top left corner of the plot.
    void drawFrame (juce::Graphics& g, const juce::Font& font, const juce::String& title, bool withFrequencies) const;

    // One line per pixel column: the strongest bin the column covers.
    void drawSpectrum (juce::Graphics& g, const Spectrum& spectrum, juce::Colour colour, float thickness) const;

    // A vertical marker at one frequency, with its label at the plot's foot.
    void drawMarker (juce::Graphics& g, const juce::Font& font, double hz, const juce::String& label) const;

    // Coloured keys in the plot's top right corner, one per line.
    void drawLegend (juce::Graphics& g, const juce::Font& font,
                     const std::vector<std::pair<juce::String, juce::Colour>>& keys) const;

    float xForHz (double hz) const;
    float yForDb (double db) const;

private:
    juce::Rectangle<float> area;
    double lowHz, highHz, bottomDb, topDb;
};
