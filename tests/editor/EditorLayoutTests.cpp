/*
 * Checks the editor's fixed 656 by 460 layout: its single content view, the stacking order and
 * bounds of every child, the values the controls open with, hit testing and the shared font count.
 * The painting tests render the editor with paintToImage, or draw the frame and the background
 * separately at several scales, and then compare pixels. The last test checks that the background
 * is left out only where the frame's opaque parts cover it.
 */
#include "EditorFixture.h"

#include "TavikResources.h"

using LayoutTest = EditorFixture;

// A host may keep a larger window after a zoom-out and stretch the editor to
// it: the layout stays put and the margin is black, not left unpainted.
TEST_F (LayoutTest, AStretchedEditorKeepsItsLayoutAndPaintsTheMarginBlack)
{
    const auto normal = paintToImage (*editor);
    // 984 by 690 is 1.5 times 656 by 460. The content view keeps its size, so everything right of
    // x 655 or below y 459 is margin.
    editor->setBounds (0, 0, 984, 690);
    const auto stretched = paintToImage (*editor);

    EXPECT_EQ (editor->contentView.getBounds(), juce::Rectangle<int> (0, 0, 656, 460));
    // Sample points in the right margin, in the bottom margin and at the far corner must all be
    // black.
    for (const auto point : { juce::Point<int> (700, 100), juce::Point<int> (100, 600), juce::Point<int> (983, 689) })
        EXPECT_EQ (stretched.getPixelAt (point.x, point.y), juce::Colours::black) << point.toString();

    // Points inside the content, up to its last pixel at 655,459, must match the unstretched
    // picture exactly.
    for (const auto point : { juce::Point<int> (10, 10), juce::Point<int> (620, 425), juce::Point<int> (655, 459) })
        EXPECT_EQ (stretched.getPixelAt (point.x, point.y), normal.getPixelAt (point.x, point.y)) << point.toString();
}

TEST_F (LayoutTest, ComponentTreeInStackingOrderWithItsBounds)
{
    auto& e = *editor;
    EXPECT_EQ (e.getWidth(), 656);
    EXPECT_EQ (e.getHeight(), 460);
    // The editor holds only the content view; every control is a child of that view, as checked
    // below.
    ASSERT_EQ (e.getNumChildComponents(), 1);
    EXPECT_EQ (e.getChildComponent (0), &e.contentView);
    EXPECT_FALSE (e.isResizable());

    struct Expected { juce::Component* component; juce::Rectangle<int> bounds; };
    // Listed from bottom to top, since a later child is painted over an earlier one: the frame
    // overlay lies above the pad and the visuals, and the controls lie above the frame.
    const Expected expected[] = {
        { &e.xyPad,                     { 94, 46, 451, 342 } },
        { &e.visuals,                   { 11, 80, 635, 314 } },
        { &e.frameOverlay,              { 0, 0, 656, 460 } },
        { &e.biteButtons,               { 203, 405, 249, 50 } },
        { &e.outputKnob,                { 597, 402, 48, 48 } },
        { &e.rangeKnob,                 { 12, 402, 48, 48 } },
        { &e.amountKnob,                { 75, 402, 48, 48 } },
        { &e.peakLamp,                  { 573, 436, 5, 5 } },
        { &e.outputMeter,               { 526, 438, 42, 1 } },
        { &e.windowZoom.zoomButton,     { 9, 10, 22, 22 } },
        { &e.valueView,                 {} },
        { &e.amountValueView,           {} },
        { &e.bypassSwitch,              { 38, 10, 22, 22 } },
        { &e.versionLabel,              { 555, 25, 46, 10 } },
    };

    ASSERT_EQ (e.contentView.getNumChildComponents(), (int) std::size (expected));
    EXPECT_EQ (e.contentView.getBounds(), juce::Rectangle<int> (0, 0, 656, 460));

    for (int i = 0; i < (int) std::size (expected); ++i)
    {
        EXPECT_EQ (e.contentView.getChildComponent (i), expected[i].component) << "stacking place " << i;
        // Both readouts are listed with empty bounds, so only their stacking place is checked for
        // them.
        if (! expected[i].bounds.isEmpty())
        {
            EXPECT_EQ (expected[i].component->getBounds(), expected[i].bounds) << "stacking place " << i;
        }
    }

    EXPECT_EQ (e.versionLabel.getText(), "v1.1.2");
    EXPECT_EQ (e.versionLabel.findColour (juce::Label::textColourId), juce::Colour (0xffabcec5));
    // The pad's axes open at the range and amount defaults, 0.4 and 0.3, the same values the knobs
    // show.
    EXPECT_EQ (e.xyPad.getValueForTag (2), 0.4f);
    EXPECT_EQ (e.xyPad.getValueForTag (0), 0.3f);
}

TEST_F (LayoutTest, ControlsOpenAtTheirParametersValues)
{
    EXPECT_TRUE (editor->biteButtons.getButton (1)->selected);
    EXPECT_FALSE (editor->biteButtons.getButton (0)->selected);
    EXPECT_EQ (editor->amountKnob.getValue(), 0.3f);
    EXPECT_EQ (editor->rangeKnob.getValue(), 0.4f);
    EXPECT_EQ (editor->outputKnob.getValue(), 1.0f);
    EXPECT_EQ (editor->bypassSwitch.getValue(), 0.0f);

    // The editor is rebuilt after the parameters change, which shows that a new editor opens at
    // the current values.
    editor.reset();
    parameter (1).setValueNotifyingHost (1.0f);
    parameter (4).setValueNotifyingHost (1.0f);
    editor = std::make_unique<TavikAudioProcessorEditor> (processor);
    EXPECT_TRUE (editor->biteButtons.getButton (2)->selected);   // 3 x 1.0 is limited to the last button
    EXPECT_EQ (editor->bypassSwitch.getValue(), 1.0f);
}

TEST_F (LayoutTest, AClickInTheDisplayReachesThePad)
{
    // The point lies in the display, where the visuals and the frame overlay are stacked above the
    // pad; the pad must still be the component found.
    auto* hit = editor->getComponentAt (320, 240);
    EXPECT_EQ (hit, &editor->xyPad);
}

TEST_F (LayoutTest, TwoEditorsShareTheFontsAndTheLastReleasesThem)
{
    // The count includes the fixture's editor. The second editor raises it by one, and each
    // destroyed editor lowers it by one.
    const int before = SharedFonts::getUseCount();
    {
        TavikAudioProcessor second;
        auto other = std::make_unique<TavikAudioProcessorEditor> (second);
        EXPECT_EQ (SharedFonts::getUseCount(), before + 1);
        editor.reset();
        EXPECT_EQ (SharedFonts::getUseCount(), before);
        EXPECT_TRUE (SharedFonts::exists());
        paintToImage (*other);   // the remaining editor still draws with the shared fonts
        other.reset();
        EXPECT_EQ (SharedFonts::getUseCount(), before - 1);
    }
}

TEST_F (LayoutTest, PaintsTheWholeWindowFromItsArtwork)
{
    const auto image = paintToImage (*editor);
    // The frame plate is opaque at the window's edges; the display area shows
    // the teal window face through the plate's nearly clear window.
    EXPECT_EQ (image.getPixelAt (2, 2).getAlpha(), 255);
    // At 60,240 the teal face shows through, so green and blue must both exceed red.
    const auto middle = image.getPixelAt (60, 240);
    EXPECT_GT (middle.getGreen(), middle.getRed());
    EXPECT_GT (middle.getBlue(), middle.getRed());
}

// The background is left out beneath the frame's opaque parts. Wherever it is
// not painted in full, at any zoom, the frame as the renderer resamples it
// there must be fully opaque, or the missing background would show through.
TEST_F (LayoutTest, TheBackgroundIsLeftOutOnlyWhereTheFrameHidesItAtEveryZoom)
{
    const auto& hidden = editor->contentView.areaHiddenByFrame();
    const auto content = editor->contentView.getLocalBounds();

    // Most of the window outside the display is the frame's opaque plate.
    double hiddenUnits = 0.0;
    for (const auto& area : hidden)
        hiddenUnits += (double) area.getWidth() * (double) area.getHeight();
    // The hidden rectangles must cover more than a fifth of 656 × 460, that is over 60352 square
    // units.
    EXPECT_GT (hiddenUnits, 0.2 * content.getWidth() * content.getHeight());

    // A separate image component holds the frame's image at the overlay's bounds, so the frame can
    // be painted alone.
    juce::ImageComponent frame;
    frame.setImage (editor->frameOverlay.getImage());
    frame.setBounds (editor->frameOverlay.getBounds());

    for (const float scale : { 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f })
    {
        // The device size at each scale is rounded outwards; at 1.25, for example, the content
        // becomes 820 by 575 pixels.
        const auto device = (content.toFloat() * scale).getSmallestIntegerContainer();
        juce::Image frameAlone (juce::Image::ARGB, device.getWidth(), device.getHeight(), true);
        juce::Image background (juce::Image::ARGB, device.getWidth(), device.getHeight(), true);
        {
            juce::Graphics g (frameAlone);
            g.addTransform (juce::AffineTransform::scale (scale));
            g.setOrigin (frame.getPosition());
            frame.paintEntireComponent (g, true);
        }
        {
            // The background is painted white everywhere except the hidden rectangles, so its
            // clear pixels mark exactly where it is left out.
            juce::Graphics g (background);
            g.addTransform (juce::AffineTransform::scale (scale));
            for (const auto& area : hidden)
                g.excludeClipRegion (area);
            g.fillAll (juce::Colours::white);
        }

        int showingThrough = 0;
        juce::Point<int> first;
        for (int y = 0; y < device.getHeight(); ++y)
        {
            for (int x = 0; x < device.getWidth(); ++x)
            {
                // A pixel fails where the background is missing and the resampled frame is not
                // fully opaque; the first failure is kept for the message.
                if (background.getPixelAt (x, y).getAlpha() < 255 && frameAlone.getPixelAt (x, y).getAlpha() < 255)
                {
                    if (showingThrough++ == 0)
                        first = { x, y };
                }
            }
        }

        EXPECT_EQ (showingThrough, 0) << "at " << scale << ", first at " << first.toString();
    }
}
