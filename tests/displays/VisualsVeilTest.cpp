#include "PictureDifference.h"
#include "Visuals.h"
#include "WindowPaint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

// A display given the picture that lies over it (the frame's veil) blends
// that picture over the part of itself where each of its rows holds one
// colour, and says where; whoever draws the picture leaves that part out. The window
// must then look exactly as if the display had painted without it and the
// renderer had blended the picture over all of it.
namespace
{
    constexpr int bandCount = 50;
    const juce::Rectangle<int> windowBounds (0, 0, 230, 150);
    const juce::Rectangle<int> displayBounds (7, 9, 200, 120);

    // Over the display, in its coordinates: one colour per row but for a few
    // columns at each side and rows at the top and bottom (as a window's
    // rounded edges give), where every pixel differs.
    const juce::Rectangle<int> uniformPart (3, 2, 200 - 3 - 2, 120 - 2 - 5);

    struct VeilCase
    {
        float scale;
        juce::Rectangle<int> area;   // painted, in the window's coordinates
        bool curveFinite;
        bool displayBlendsVeil;

        friend std::ostream& operator<< (std::ostream& os, const VeilCase& c)
        {
            return os << "scale " << c.scale << ", area " << c.area.toString() << (c.curveFinite ? "" : ", curve not finite");
        }
    };

    // A window with a display in it, over a plain colour.
    struct DisplayWindow
    {
        explicit DisplayWindow (std::vector<float>& bands, float level)
        {
            window.setSize (windowBounds.getWidth(), windowBounds.getHeight());
            window.addAndMakeVisible (visuals);
            visuals.setBounds (displayBounds);
            visuals.bands = bands.data();
            visuals.bandCount = bandCount;
            visuals.updateCurve();
            visuals.level = level;
            visuals.setBackdrop ([] (juce::Graphics& g, const LayerCache::FreshLayer*)
            {
                g.setGradientFill ({ juce::Colours::darkslategrey, 0.0f, 0.0f, juce::Colours::teal, 200.0f, 120.0f, false });
                g.fillAll();
            });
        }

        juce::Component window;
        Visuals visuals;
    };

    class VisualsVeilTest : public ::testing::TestWithParam<VeilCase>
    {
    protected:
        VisualsVeilTest()
        {
            for (int j = 0; j < bandCount; ++j)
                bands[(size_t) j] = 0.05f + 0.6f * (float) j / bandCount * (0.6f + 0.4f * std::sin (0.9f * (float) j));

            if (! GetParam().curveFinite)
                bands[20] = std::numeric_limits<float>::quiet_NaN();

            veiled = std::make_unique<DisplayWindow> (bands, 1.0f);
            plain = std::make_unique<DisplayWindow> (bands, 1.0f);

            veil = makeVeil (5);
            veiled->visuals.setVeil ([this] (juce::Graphics&) { return LayerCache::DevicePicture { veil, {}, veilVersion }; });
        }

        // The veil over the whole window in its device pixels: premultiplied
        // colours with alpha from clear to opaque, one per row over the
        // display's uniform part, a new one per pixel elsewhere.
        juce::Image makeVeil (int seed) const
        {
            const auto scale = GetParam().scale;
            juce::Image image (juce::Image::ARGB, (int) std::ceil ((float) windowBounds.getWidth() * scale),
                               (int) std::ceil ((float) windowBounds.getHeight() * scale), true);
            const auto uniform = ((uniformPart + displayBounds.getPosition()).toFloat() * scale).getSmallestIntegerContainer();
            juce::Random random (seed);

            const auto randomColour = [&random]
            {
                return juce::Colour ((juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256),
                                     (juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt ({ 0, 256 }));
            };

            for (int y = 0; y < image.getHeight(); ++y)
            {
                const auto rowColour = y % 3 == 0 ? juce::Colour (0x04123334) : randomColour();

                for (int x = 0; x < image.getWidth(); ++x)
                    image.setPixelAt (x, y, uniform.contains (x, y) ? rowColour : randomColour());
            }

            return image;
        }

        // Paints the case's area of a window over a plain picture, then
        // blends the veil over the display's part of it, but where the
        // display says it blended the veil itself.
        juce::Image paint (DisplayWindow& shown, float phase)
        {
            const auto scale = GetParam().scale;
            juce::Image image (juce::Image::ARGB, veil.getWidth(), veil.getHeight(), true);
            image.clear (image.getBounds(), juce::Colours::olive);

            Visuals::setEchoPhase (phase);
            paintAreas (shown.window, image, scale, juce::RectangleList<int> (GetParam().area));

            lastVeiledArea = shown.visuals.takeVeiledArea();
            EXPECT_TRUE (shown.visuals.takeVeiledArea().isEmpty()) << "asked once per paint";

            juce::Graphics g (image);
            g.reduceClipRegion (deviceAreas (juce::RectangleList<int> (GetParam().area.getIntersection (displayBounds)),
                                             scale, image.getBounds()));
            g.excludeClipRegion (((lastVeiledArea + displayBounds.getPosition()).toFloat() * scale).toNearestInt());
            g.drawImageAt (veil, 0, 0);
            return image;
        }

        void expectSamePicture (float phase)
        {
            const auto actual = paint (*veiled, phase);
            const auto veiledArea = lastVeiledArea;
            const auto expected = paint (*plain, phase);
            EXPECT_TRUE (lastVeiledArea.isEmpty()) << "no veil given";
            lastVeiledArea = veiledArea;

            const auto difference = comparePictures (actual, expected, 0);
            EXPECT_EQ (difference.pixelsOver, 0) << "largest difference " << difference.largest << ", first at "
                                                 << difference.firstOver.toString();
        }

        std::vector<float> bands = std::vector<float> (bandCount, 0.0f);
        std::unique_ptr<DisplayWindow> veiled, plain;
        juce::Image veil;
        std::uint64_t veilVersion = 1;
        juce::Rectangle<int> lastVeiledArea;
    };

    TEST_P (VisualsVeilTest, LooksAsIfTheRendererBlendedTheVeilOverIt)
    {
        const auto folded = GetParam().displayBlendsVeil ? uniformPart : juce::Rectangle<int>();

        // The first paint draws the backdrop afresh, the next ones copy its
        // layer.
        for (const float phase : { 0.03f, 0.11f, 0.2f })
        {
            SCOPED_TRACE ("phase " + juce::String (phase));
            expectSamePicture (phase);
            EXPECT_EQ (lastVeiledArea, folded);
        }

        // The picture drawn again in the same pixels, with other colours in
        // its rows, is read again.
        const auto other = makeVeil (9);
        veil.clear (veil.getBounds());
        juce::Graphics (veil).drawImageAt (other, 0, 0);   // over clear pixels: a copy
        ++veilVersion;

        for (const float phase : { 0.07f, 0.15f })
        {
            SCOPED_TRACE ("new veil, phase " + juce::String (phase));
            expectSamePicture (phase);
            EXPECT_EQ (lastVeiledArea, folded);
        }
    }

    INSTANTIATE_TEST_SUITE_P (Cases, VisualsVeilTest, ::testing::Values (
        VeilCase { 1.0f, windowBounds, true, true },
        VeilCase { 2.0f, windowBounds, true, true },
        VeilCase { 2.0f, { 60, 30, 101, 47 }, true, true },
        VeilCase { 1.0f, { 0, 100, 150, 50 }, true, true },
        // Between device pixels the renderer draws the trace, and the veil is
        // left to its owner; a frame that is not finite shows no trace.
        VeilCase { 1.5f, windowBounds, true, false },
        VeilCase { 2.0f, windowBounds, false, false }));
}
