/*
 * Builds the manual's annotated picture of the editor: a screenshot set on paper with margins, a
 * numbered badge joined by a line to each part, and a two-column legend beneath naming the parts
 * by number. Callout positions are in the editor's logical units and are scaled to the screenshot,
 * so the same list serves a screenshot taken at any zoom.
 */
#include "Chart.h"
#include "Pictures.h"

#include "../artwork/EditorLayout.h"

namespace
{
    // A part of the editor: the point it is found at and where its number
    // sits, both in the editor's logical units.
    struct Callout
    {
        const char* name;
        juce::Point<float> part;
        juce::Point<float> badge;
    };

    juce::Point<float> centreOf (juce::Rectangle<int> r) { return r.toFloat().getCentre(); }

    std::vector<Callout> callouts()
    {
        using namespace EditorLayout;
        const auto bite = biteButtons.toFloat();

        // The numbers of the parts along the top and bottom edges sit outside
        // the picture, so that no line crosses a label of the editor's.
        return {
            { "Zoom list (75 to 200 %)", { 20.0f, 10.0f }, { 20.0f, -15.0f } },
            { "Bypass", { 49.0f, 10.0f }, { 49.0f, -15.0f } },
            { "Version", { 603.0f, 30.0f }, { 638.0f, 30.0f } },
            { "XY pad: across \"Range Hz\", up \"Tavik\"", { 245.0f, 155.0f }, { 300.0f, 115.0f } },
            { "Signal display: what Tavik adds to the low end", { 600.0f, 272.0f }, { 600.0f, 318.0f } },
            { "Readouts, while a control is moved", { 129.0f, 387.0f }, { 150.0f, 387.0f } },
            { "\"Range Hz\" knob", { 36.0f, 450.0f }, { 36.0f, 475.0f } },
            { "\"Tavik\" knob", { 99.0f, 450.0f }, { 99.0f, 475.0f } },
            { "\"Bite\": Soft, Medium, Hard", { bite.getCentreX(), 443.0f }, { bite.getCentreX(), 475.0f } },
            { "Meter line: mean output level", centreOf (outputMeter), { 545.0f, 475.0f } },
            { "Peak lamp: green, yellow, red", centreOf (peakLamp), { 577.0f, 475.0f } },
            { "\"Output Gain\" knob", { 621.0f, 450.0f }, { 621.0f, 475.0f } },
        };
    }

    void drawBadge (juce::Graphics& g, const juce::Font& font, juce::Point<float> centre, int number)
    {
        constexpr float radius = 11.0f;
        g.setColour (juce::Colours::white);
        g.fillEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre));
        g.setColour (ChartStyle::ink);
        g.drawEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre), 1.5f);
        g.setFont (font);
        g.drawText (juce::String (number), juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre),
                    juce::Justification::centred, false);
    }
}

juce::Image labelledEditor (juce::Typeface::Ptr typeface, const juce::Image& editor)
{
    // This is pixels per logical unit, so a screenshot taken at 200 % gives 2.
    const float scale = (float) editor.getWidth() / (float) EditorLayout::window.getWidth();
    const auto parts = callouts();
    constexpr float margin = 24.0f, edge = 40.0f, rowHeight = 24.0f;
    // Half the parts, rounded up, so 12 parts make 6 rows.
    const int rows = (int) (parts.size() + 1) / 2;
    // The screenshot sits 40 below the top, with 40 free under it and 8 more before the legend.
    // Badges with a y of -15 fall in the top band: at scale 1 they land 25 down.
    const float legendTop = edge + (float) editor.getHeight() + edge + 8.0f;
    const int width = editor.getWidth() + 2 * (int) margin;
    const int height = (int) (legendTop + (float) rows * rowHeight + margin);

    juce::Image image (juce::Image::RGB, width, height, true);
    juce::Graphics g (image);
    const juce::Font font (typeface);

    g.fillAll (ChartStyle::paper);
    g.drawImageAt (editor, (int) margin, (int) edge);

    // Only the logical point is scaled; the margins are added in image pixels.
    const auto onImage = [&] (juce::Point<float> logical) { return logical * scale + juce::Point<float> (margin, edge); };

    for (size_t i = 0; i < parts.size(); ++i)
    {
        const auto part = onImage (parts[i].part);
        const auto badge = onImage (parts[i].badge);
        g.setColour (juce::Colours::white);
        // A white line under the ink line keeps each leader visible over dark parts of the editor.
        g.drawLine (juce::Line<float> (badge, part), 3.0f);
        g.setColour (ChartStyle::ink);
        g.drawLine (juce::Line<float> (badge, part), 1.5f);
        g.fillEllipse (juce::Rectangle<float> (5.0f, 5.0f).withCentre (part));
    }

    // Badges are drawn after all the lines, so no line crosses a badge.
    for (size_t i = 0; i < parts.size(); ++i)
        drawBadge (g, font.withHeight (14.0f), onImage (parts[i].badge), (int) i + 1);

    const float columnWidth = (float) editor.getWidth() / 2.0f;
    for (size_t i = 0; i < parts.size(); ++i)
    {
        // Dividing by rows fills the left column first: with 6 rows, parts 1 to 6 go left and 7 to
        // 12 go right.
        const float x = margin + (float) (i / (size_t) rows) * columnWidth;
        const float y = legendTop + (float) (i % (size_t) rows) * rowHeight;
        drawBadge (g, font.withHeight (14.0f), { x + 12.0f, y + 11.0f }, (int) i + 1);
        g.setColour (ChartStyle::ink);
        g.setFont (font.withHeight (16.0f));
        // The text starts 32 in, clear of the badge, which spans x + 1 to x + 23.
        g.drawText (parts[i].name, juce::Rectangle<float> (x + 32.0f, y, columnWidth - 36.0f, 22.0f),
                    juce::Justification::centredLeft, false);
    }

    return image;
}
