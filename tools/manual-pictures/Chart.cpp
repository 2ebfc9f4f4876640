/*
 * Draws the manual's level-over-frequency charts and writes them as PNG. A LevelChart maps
 * frequency logarithmically across its plot area and clamped dB down it, and draws the grid and
 * labels, spectrum lines, markers and a legend. xForHz and yForDb are the one mapping that every
 * drawing step uses, so a curve, a marker and a grid line at the same frequency share a column.
 * drawChartHeading fills the whole image, so it comes before the chart's own steps.
 */
#include "Chart.h"

#include <cmath>

void drawChartHeading (juce::Graphics& g, const juce::Font& font, const juce::String& title,
                       juce::Rectangle<float> titleArea, float dbLabelTop)
{
    g.fillAll (ChartStyle::paper);
    g.setColour (ChartStyle::ink);
    g.setFont (font.withHeight (18.0f));
    g.drawText (title, titleArea, juce::Justification::centredLeft, false);
    g.setFont (font.withHeight (14.0f));
    g.drawText ("dB", juce::Rectangle<float> (8.0f, dbLabelTop, 40.0f, 16.0f), juce::Justification::centredLeft, false);
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    juce::MemoryOutputStream encoded;
    juce::PNGImageFormat png;

    if (! png.writeImageToStream (image, encoded))
        return false;

    // The image is encoded into memory first, so a failed encoding leaves the file untouched.
    return file.replaceWithData (encoded.getData(), encoded.getDataSize());
}

LevelChart::LevelChart (juce::Rectangle<float> plotArea, double low, double high, double bottom, double top)
    : area (plotArea), lowHz (low), highHz (high), bottomDb (bottom), topDb (top)
{
}

float LevelChart::xForHz (double hz) const
{
    // Position follows the log of the ratio: with 20 Hz to 20 kHz, 632.5 Hz (20 times the square
    // root of 1000) gives t 0.5, the middle of the plot.
    const double t = std::log (hz / lowHz) / std::log (highHz / lowHz);
    return area.getX() + (float) t * area.getWidth();
}

float LevelChart::yForDb (double db) const
{
    // The level is clamped to the plot's range, with topDb at the top edge and bottomDb at the
    // bottom. With 20 down to -60, -20 dB gives t 0.5, and anything under -60 sits on the foot.
    const double t = (juce::jlimit (bottomDb, topDb, db) - topDb) / (bottomDb - topDb);
    return area.getY() + (float) t * area.getHeight();
}

void LevelChart::drawFrame (juce::Graphics& g, const juce::Font& font, const juce::String& title, bool withFrequencies) const
{
    g.setColour (juce::Colours::white);
    g.fillRect (area);

    g.setFont (font);

    // Frequency lines at 1, 2 and 5 of every decade; labels at the decades and at 2 and 5.
    for (double decade = 1.0; decade <= highHz; decade *= 10.0)
    {
        // Decades start at 1 Hz and steps outside lowHz to highHz are skipped, so with 20 Hz to 20
        // kHz the lines run 20, 50, 100, 200 and so on up to 20000.
        for (double step : { 1.0, 2.0, 5.0 })
        {
            const double hz = decade * step;
            if (hz < lowHz || hz > highHz)
                continue;

            const float x = xForHz (hz);
            g.setColour (ChartStyle::grid);
            g.drawVerticalLine (juce::roundToInt (x), area.getY(), area.getBottom());

            if (withFrequencies)
            {
                // Frequencies from 1000 up are shown in thousands with a k, such as 2k for 2000.
                const auto text = hz >= 1000.0 ? juce::String (hz / 1000.0) + "k" : juce::String (hz);
                g.setColour (ChartStyle::ink);
                g.drawText (text, juce::Rectangle<float> (x - 30.0f, area.getBottom() + 4.0f, 60.0f, font.getHeight()),
                            juce::Justification::centredTop, false);
            }
        }
    }

    // Level lines fall every 20 dB counting down from topDb; bottomDb gets a line only when it
    // lies a multiple of 20 below, as -60 does below 20.
    for (double db = topDb; db >= bottomDb; db -= 20.0)
    {
        const float y = yForDb (db);
        g.setColour (ChartStyle::grid);
        g.drawHorizontalLine (juce::roundToInt (y), area.getX(), area.getRight());
        g.setColour (ChartStyle::ink);
        g.drawText (juce::String (db, 0), juce::Rectangle<float> (area.getX() - 52.0f, y - font.getHeight() * 0.5f, 46.0f, font.getHeight()),
                    juce::Justification::centredRight, false);
    }

    g.setColour (ChartStyle::ink);
    g.drawRect (area, 1.0f);
    g.drawText (title, area.reduced (10.0f, 6.0f).withHeight (font.getHeight()), juce::Justification::topLeft, false);
}

void LevelChart::drawSpectrum (juce::Graphics& g, const Spectrum& spectrum, juce::Colour colour, float thickness) const
{
    // Where the level falls below the plot, the line runs down to the plot's
    // foot and starts again from there where it comes back.
    juce::Path line;
    const int columns = juce::roundToInt (area.getWidth());
    const double ratio = std::log (highHz / lowHz);
    bool drawing = false;
    juce::Point<float> previous;

    for (int column = 0; column <= columns; ++column)
    {
        // Each column covers half a column either side of its own position on the log scale, so
        // neighbouring columns share their bounds and no bin falls between them.
        const double from = lowHz * std::exp (ratio * ((double) column - 0.5) / columns);
        const double to = lowHz * std::exp (ratio * ((double) column + 0.5) / columns);
        const double level = spectrum.peakBetween (from, to);
        // A level of zero has no log, so it is put 1 dB under the plot and counts as not visible.
        const double db = level > 0.0 ? 20.0 * std::log10 (level) : bottomDb - 1.0;
        const juce::Point<float> point (area.getX() + (float) column, yForDb (db));
        const bool visible = db >= bottomDb;

        // On coming back into view the path starts from the previous point, which yForDb has
        // clamped to the foot, so the line rises from there. A first column that is already
        // visible starts at itself.
        if (visible && ! drawing)
            line.startNewSubPath (column == 0 ? point : previous);

        // The step that leaves view is still drawn, down to the clamped point on the foot, and
        // drawing then stops.
        if (visible || drawing)
            line.lineTo (point);

        drawing = visible;
        previous = point;
    }

    // The clip keeps the thick stroke and its round ends inside the plot; saving and restoring
    // limits the clip to this call.
    g.saveState();
    g.reduceClipRegion (area.toNearestInt());
    g.setColour (colour);
    g.strokePath (line, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.restoreState();
}

void LevelChart::drawMarker (juce::Graphics& g, const juce::Font& font, double hz, const juce::String& label) const
{
    const float x = xForHz (hz);
    const float dashes[] = { 4.0f, 3.0f };
    g.setColour (ChartStyle::ink.withAlpha (0.6f));
    g.drawDashedLine (juce::Line<float> (x, area.getY(), x, area.getBottom()), dashes, 2, 1.0f);
    g.setColour (ChartStyle::ink);
    g.setFont (font);
    g.drawText (label, juce::Rectangle<float> (x + 5.0f, area.getBottom() - font.getHeight() - 6.0f, 200.0f, font.getHeight()),
                juce::Justification::centredLeft, false);
}

void LevelChart::drawLegend (juce::Graphics& g, const juce::Font& font,
                             const std::vector<std::pair<juce::String, juce::Colour>>& keys) const
{
    g.setFont (font);
    const float lineHeight = font.getHeight() + 4.0f;
    const float right = area.getRight() - 10.0f;
    float y = area.getY() + 6.0f;

    for (const auto& [label, colour] : keys)
    {
        // Each label is right-aligned in a box 220 wide ending 10 in from the plot's right edge.
        // Its 22 by 3 swatch ends 8 left of the label's measured width, centred on the line.
        const float textWidth = 220.0f;
        g.setColour (ChartStyle::ink);
        g.drawText (label, juce::Rectangle<float> (right - textWidth, y, textWidth, font.getHeight()),
                    juce::Justification::centredRight, false);
        const float width = font.getStringWidthFloat (label);
        g.setColour (colour);
        g.fillRect (juce::Rectangle<float> (right - width - 30.0f, y + font.getHeight() * 0.5f - 1.5f, 22.0f, 3.0f));
        y += lineHeight;
    }
}
