/*
 * Checks that MarkComposer writes into a picture exactly the pixels that the framework's renderer
 * produces when it fills one rectangle per mark and column. Each run paints a noise picture,
 * builds a scene for one of several shifts, prepares a fresh composer with the scene's marks,
 * scale and window top, and composes every column at device x `i * scale` within the clip's device
 * rows. The result is compared, ignoring alpha, with `paintedByRenderer` given the same inputs.
 * The suite is parameterised by Placement, which sets the device scale, where the picture sits in
 * its window and which display rows are clipped.
 */
#include "MarkComposer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
    constexpr int columns = 61;
    constexpr int rows = 40;

    const juce::Colour traceColour (0xfffd572c);

    struct Scene
    {
        std::vector<float> tops;
        std::vector<MarkComposer::Mark> marks;
    };

    // Trace tops that sweep across rows with every kind of fraction, whole
    // rows and halves among them, and run off both edges; marks opaque and
    // faded, thicker than a row and thinner.
    Scene sceneAt (float shift, juce::Random& random)
    {
        Scene s;
        for (int i = 0; i < columns; ++i)
        {
            const auto kind = i % 4;
            // Before the shift, base runs from -4 to 42, so tops start above row 0 and pass row
            // 40; with shift 9.25 they reach 51.25. Kind 0 keeps whole rows, kind 1 takes halves
            // (shift 0.37, base 1.37 gives 1.5), and kinds 2 and 3 add a random fraction.
            const auto base = (float) (i % 47) - 4.0f + shift;
            s.tops.push_back (kind == 0 ? std::floor (base) : kind == 1 ? std::floor (base) + 0.5f
                                                                         : base + random.nextFloat());
        }

        const auto faded = [] (juce::uint8 alpha) { return traceColour.withAlpha (alpha); };
        // An opaque mark three rows thick, faded marks one row thick above and below the trace, a
        // faint mark thinner than a row, and one that starts a quarter row above the top.
        s.marks = { { 0.0f, 3.0f, traceColour },
                    { 7.3f, 1.0f, faded (0xbf) },
                    { -3.05f, 1.0f, faded (0xbf) },
                    { 12.5f, 0.4f, faded (0x31) },
                    { -0.25f, 1.0f, faded (0x31) } };
        return s;
    }

    juce::Image noise (int width, int height, juce::Random& random)
    {
        // The image is not cleared, since every pixel is set below.
        juce::Image image (juce::Image::RGB, width, height, false);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixelAt (x, y, juce::Colour ((juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256),
                                                      (juce::uint8) random.nextInt (256)));
        return image;
    }

    // The marks filled by the framework's renderer into a window's picture,
    // through the window's transform and under a clip of the given device
    // rows, one rectangle per mark and column.
    juce::Image paintedByRenderer (const juce::Image& beneath, const Scene& scene, int scale, int deviceTop, juce::Range<int> clipRows)
    {
        // The window is deviceTop rows taller, so the picture sits at deviceTop as it would inside
        // a larger window, and the transform's vertical offset is exercised.
        juce::Image window (juce::Image::ARGB, beneath.getWidth(), deviceTop + beneath.getHeight(), true);
        {
            juce::Graphics g (window);
            g.drawImageAt (beneath, 0, deviceTop);
            // The clip is in device rows, shifted down by the picture's place in the window.
            g.reduceClipRegion (0, deviceTop + clipRows.getStart(), beneath.getWidth(), clipRows.getLength());

            // At scale 1 only an integer origin is set; otherwise display units are scaled first
            // and then moved down by deviceTop device rows.
            if (scale == 1)
                g.setOrigin (0, deviceTop);
            else
                g.addTransform (juce::AffineTransform::scale ((float) scale).translated (0.0f, (float) deviceTop));

            for (const auto& mark : scene.marks)
            {
                g.setColour (mark.colour);
                for (int i = 0; i < columns; ++i)
                    g.fillRect (juce::Rectangle<float> ((float) i, scene.tops[(size_t) i] + mark.offset, 1.0f, mark.height));
            }
        }
        // Only the picture's area is returned, so it lines up pixel for pixel with the composed
        // copy.
        return window.getClippedImage ({ 0, deviceTop, beneath.getWidth(), beneath.getHeight() });
    }

    // The first pixel whose colour differs, or (-1, -1).
    juce::Point<int> firstDifference (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y).withAlpha ((juce::uint8) 255) != b.getPixelAt (x, y).withAlpha ((juce::uint8) 255))
                    return { x, y };
        return { -1, -1 };
    }

    struct Placement
    {
        int scale, deviceTop;
        juce::Range<int> clipRows;   // in units of the display's rows
    };

    class MarkComposerTest : public ::testing::TestWithParam<Placement>
    {
    };

    TEST_P (MarkComposerTest, BlendsWhatTheRendererFills)
    {
        const auto [scale, deviceTop, clipRows] = GetParam();
        // The clip is converted to device rows, so {9, 23} at scale 2 becomes {18, 46}.
        const auto deviceRows = juce::Range<int> (clipRows.getStart() * scale, clipRows.getEnd() * scale);
        // A fixed seed makes failures repeatable; the same generator feeds the noise and every
        // scene, so each shift gets its own random fractions.
        juce::Random random (7);
        const auto beneath = noise (columns * scale, rows * scale, random);

        // Whole, fractional, half, negative, quarter and nearly whole shifts move every top across
        // row boundaries.
        for (const float shift : { 0.0f, 0.37f, 5.5f, -3.0f, 9.25f, 0.999f })
        {
            const auto scene = sceneAt (shift, random);

            // A fresh composer is prepared for each scene before any column is composed.
            MarkComposer composer;
            composer.prepare (scene.marks, scale, deviceTop);

            auto picture = beneath.createCopy();
            {
                const juce::Image::BitmapData data (picture, juce::Image::BitmapData::readWrite);
                for (int i = 0; i < columns; ++i)
                    composer.composeColumn (data, i * scale, scene.tops[(size_t) i], deviceRows);
            }

            EXPECT_EQ (firstDifference (picture, paintedByRenderer (beneath, scene, scale, deviceTop, deviceRows)),
                       juce::Point<int> (-1, -1))
                << "shift " << shift;
        }
    }

    // Placements cover scales 1 to 3, a picture at the window's top or lower down (160 is 80 at
    // scale 2), and clips that leave rows out at both ends.
    INSTANTIATE_TEST_SUITE_P (ScalesPlacesAndClips, MarkComposerTest,
                              ::testing::Values (Placement { 1, 0, { 0, rows } }, Placement { 1, 80, { 0, rows } },
                                                 Placement { 1, 7, { 9, 23 } }, Placement { 2, 0, { 0, rows } },
                                                 Placement { 2, 160, { 0, rows } }, Placement { 2, 7, { 9, 23 } },
                                                 Placement { 3, 11, { 1, 38 } }),
                              [] (const auto& testInfo)
                              {
                                  const auto& p = testInfo.param;
                                  // Names the case by its parameters, for example
                                  // scale2_top7_rows9to23.
                                  return "scale" + std::to_string (p.scale) + "_top" + std::to_string (p.deviceTop) + "_rows"
                                       + std::to_string (p.clipRows.getStart()) + "to" + std::to_string (p.clipRows.getEnd());
                              });
}
