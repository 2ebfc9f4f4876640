/*
 * Checks DisplayComposite against the framework's own renderer, pixel for pixel. Random layers
 * beneath and above are made once per placement, and a run of scenes gives per-column trace tops
 * and a few marks, each with an offset, a height and a colour. Each scene goes through setMarks,
 * and the picture must equal one drawn with juce::Graphics through the same scale and device
 * offset. A second test checks which layers and placement isMadeFrom accepts, before reset, after
 * reset and after release.
 */
#include "DisplayComposite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
    // The grid in logical units: one trace top per column. The layer images are these sizes times
    // the scale.
    constexpr int columns = 61;
    constexpr int rows = 40;

    const juce::Colour traceColour (0xfffd572c);

    // One column of marks is stacked at each trace top. Mark k has offset and height
    // offsetsAndHeights[k] and colour colours[k], so both vectors must be as long as colours.
    struct Scene
    {
        std::vector<float> tops;
        std::vector<std::pair<float, float>> offsetsAndHeights;
        std::vector<juce::Colour> colours;

        // Packs the colours as ARGB ints, because that is the form DisplayComposite::Mark takes.
        std::vector<DisplayComposite::Mark> marks() const
        {
            std::vector<DisplayComposite::Mark> result;
            for (size_t k = 0; k < colours.size(); ++k)
                result.push_back ({ offsetsAndHeights[k].first, offsetsAndHeights[k].second, colours[k].getPixelARGB() });
            return result;
        }
    };

    // Trace tops that sweep across rows with every kind of fraction, whole
    // rows and halves among them, and run off both edges.
    Scene sceneAt (float shift, juce::Random& random)
    {
        Scene s;
        for (int i = 0; i < columns; ++i)
        {
            const auto kind = i % 4;
            // For column i, i % 47 gives a value from 0 to 46, so base runs from -4 to 42 plus the
            // shift. With 40 rows, that puts tops above the first row and below the last.
            const auto base = (float) (i % 47) - 4.0f + shift;
            s.tops.push_back (kind == 0 ? std::floor (base) : kind == 1 ? std::floor (base) + 0.5f
                                                                         : base + random.nextFloat());
        }

        // The offsets put marks above and below the top, and some of them start off whole rows
        // (-3.05, 7.3, -0.25). Only the first mark is opaque; the others use alphas 0xbf and 0x31.
        s.offsetsAndHeights = { { 0.0f, 3.0f }, { 7.3f, 1.0f }, { -3.05f, 1.0f }, { 12.5f, 1.0f }, { -0.25f, 1.0f } };
        s.colours = { traceColour, traceColour.withAlpha ((juce::uint8) 0xbf), traceColour.withAlpha ((juce::uint8) 0xbf),
                      traceColour.withAlpha ((juce::uint8) 0x31), traceColour.withAlpha ((juce::uint8) 0x31) };
        return s;
    }

    // The RGB format is always opaque. ARGB is opaque in every seventh column and has alpha 0 to
    // 11 elsewhere.
    juce::Image noise (juce::Image::PixelFormat format, int width, int height, juce::Random& random)
    {
        juce::Image image (format, width, height, true);
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                // Mostly faint, as a veil is, with some opaque pixels.
                const auto alpha = format == juce::Image::RGB ? (juce::uint8) 255
                                                              : (juce::uint8) (x % 7 == 0 ? 255 : random.nextInt (12));
                image.setPixelAt (x, y, juce::Colour ((juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256),
                                                      (juce::uint8) random.nextInt (256), alpha));
            }
        }
        return image;
    }

    // The same picture painted by the framework's renderer as a window would:
    // beneath copied, the marks filled column by column through the window's
    // transform, the layer above blended over it all.
    juce::Image paintedByRenderer (const juce::Image& beneath, const juce::Image& above, const Scene& scene, int scale, int deviceTop)
    {
        // The window is deviceTop rows taller, so the layers sit at that device offset as they
        // would in a real window. The result is cut back to the layer size at the end.
        juce::Image window (juce::Image::ARGB, beneath.getWidth(), deviceTop + beneath.getHeight(), true);
        {
            juce::Graphics g (window);
            g.drawImageAt (beneath, 0, deviceTop);

            g.saveState();
            // Translation comes after scaling, so deviceTop stays in device pixels. For example,
            // with scale 2 and top 7, logical row 1 lands at device row 9.
            if (scale == 1)
                g.setOrigin (0, deviceTop);
            else
                g.addTransform (juce::AffineTransform::scale ((float) scale).translated (0.0f, (float) deviceTop));

            // This clip is in logical units, so marks that run off the grid leave the layers
            // outside it untouched.
            g.reduceClipRegion (0, 0, columns, rows);

            for (size_t k = 0; k < scene.colours.size(); ++k)
            {
                g.setColour (scene.colours[k]);
                for (int i = 0; i < columns; ++i)
                    g.fillRect (juce::Rectangle<float> ((float) i, scene.tops[(size_t) i] + scene.offsetsAndHeights[k].first,
                                                        1.0f, scene.offsetsAndHeights[k].second));
            }

            g.restoreState();
            g.drawImageAt (above, 0, deviceTop);
        }
        return window.getClippedImage ({ 0, deviceTop, beneath.getWidth(), beneath.getHeight() });
    }

    // The first pixel that differs, or (-1, -1).
    juce::Point<int> firstDifference (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y).getARGB() != b.getPixelAt (x, y).getARGB())
                    return { x, y };
        return { -1, -1 };
    }

    struct Placement
    {
        int scale, deviceTop;
    };

    class DisplayCompositeTest : public ::testing::TestWithParam<Placement>
    {
    protected:
        // Members are initialised in declaration order, so the seed gives fixed noise for beneath
        // and above. sceneAt then keeps drawing from the same generator.
        juce::Random random { 7 };
        const int scale = GetParam().scale;
        const int deviceTop = GetParam().deviceTop;
        const juce::Image beneath = noise (juce::Image::RGB, columns * scale, rows * scale, random);
        const juce::Image above = noise (juce::Image::ARGB, columns * scale, rows * scale, random);
        DisplayComposite composite;
    };

    // Scene after scene, so that the marks of one are taken away before the
    // next is composed, and at last no marks at all.
    TEST_P (DisplayCompositeTest, ComposesWhatTheRendererPaints)
    {
        composite.reset (beneath, above, scale, deviceTop);

        // Each scene follows the one before on the same composite, so marks left over from the
        // last scene would show as a difference.
        for (const float shift : { 0.0f, 0.37f, 5.5f, -3.0f, 9.25f })
        {
            const auto scene = sceneAt (shift, random);
            composite.setMarks (scene.tops, scene.marks());

            const auto expected = paintedByRenderer (beneath, above, scene, scale, deviceTop);
            EXPECT_EQ (firstDifference (composite.getPicture(), expected), juce::Point<int> (-1, -1)) << "shift " << shift;
        }

        // With no marks, the expected picture has beneath and above only, since an empty Scene has
        // no colours to loop over.
        composite.setMarks ({}, {});
        EXPECT_EQ (firstDifference (composite.getPicture(), paintedByRenderer (beneath, above, {}, scale, deviceTop)),
                   juce::Point<int> (-1, -1));
    }

    TEST_P (DisplayCompositeTest, KnowsTheLayersItWasMadeFrom)
    {
        // Before any reset, nothing matches.
        EXPECT_FALSE (composite.isMadeFrom (beneath, above, scale, deviceTop));
        composite.reset (beneath, above, scale, deviceTop);
        EXPECT_TRUE (composite.isMadeFrom (beneath, above, scale, deviceTop));
        EXPECT_FALSE (composite.isMadeFrom (beneath, above, scale, deviceTop + 1));
        // A copy with the same pixels is not accepted, so isMadeFrom goes by more than the pixels
        // of the beneath image.
        EXPECT_FALSE (composite.isMadeFrom (beneath.createCopy(), above, scale, deviceTop));
        composite.release();
        EXPECT_FALSE (composite.isMadeFrom (beneath, above, scale, deviceTop));
    }

    // The cases cover scale 1 and 2, at tops of zero, whole multiples of the scale and an odd
    // offset. The cases are named, for example, scale2_top7.
    INSTANTIATE_TEST_SUITE_P (Placements, DisplayCompositeTest,
                              ::testing::Values (Placement { 1, 0 }, Placement { 1, 80 }, Placement { 2, 160 }, Placement { 2, 7 }),
                              [] (const auto& placement)
                              {
                                  return "scale" + std::to_string (placement.param.scale) + "_top" + std::to_string (placement.param.deviceTop);
                              });
}
