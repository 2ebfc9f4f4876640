#include "PictureDifference.h"
#include "Visuals.h"
#include "WindowPaint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

// A display given the picture that veils it blends that veil over all it
// paints itself, where it draws its trace into device pixels: the window must
// look exactly as if the display had painted without it and the veil had then
// been copied over the display by the renderer. It says so after such a paint
// (once), and only then, so that whoever draws the veil leaves it out there.
namespace
{
    constexpr int bandCount = 50;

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

    class VisualsVeilTest : public ::testing::TestWithParam<VeilCase>
    {
    protected:
        VisualsVeilTest()
        {
            window.setSize (230, 150);
            window.addAndMakeVisible (visuals);
            visuals.setBounds (7, 9, 200, 120);
            visuals.bands = bands.data();
            visuals.bandCount = bandCount;

            for (int j = 0; j < bandCount; ++j)
                bands[(size_t) j] = 0.05f + 0.6f * (float) j / bandCount * (0.6f + 0.4f * std::sin (0.9f * (float) j));

            visuals.updateCurve();
            visuals.level = 1.0f;

            if (! GetParam().curveFinite)
                bands[20] = std::numeric_limits<float>::quiet_NaN();

            visuals.updateCurve();

            visuals.setBackdrop ([] (juce::Graphics& g, const LayerCache::FreshLayer*)
            {
                g.setGradientFill ({ juce::Colours::darkslategrey, 0.0f, 0.0f, juce::Colours::teal, 200.0f, 120.0f, false });
                g.fillAll();
            });

            // A veil over the whole window in its device pixels: alpha from
            // clear to opaque, premultiplied colours.
            const auto scale = GetParam().scale;
            veil = juce::Image (juce::Image::ARGB, (int) std::ceil (230.0f * scale), (int) std::ceil (150.0f * scale), true);
            juce::Random random (5);
            for (int y = 0; y < veil.getHeight(); ++y)
                for (int x = 0; x < veil.getWidth(); ++x)
                    veil.setPixelAt (x, y, juce::Colour ((juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256),
                                                         (juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256)));
        }

        // The window painted over a plain picture, the display's veil blended
        // by the display itself or by the renderer afterwards.
        juce::Image paint (bool veiledByDisplay, float phase)
        {
            const auto scale = GetParam().scale;
            juce::Image image (juce::Image::ARGB, veil.getWidth(), veil.getHeight(), true);
            image.clear (image.getBounds(), juce::Colours::olive);

            if (veiledByDisplay)
                visuals.setVeil ([this] (juce::Graphics&) { return LayerCache::DevicePicture { veil, {} }; });
            else
                visuals.setVeil ({});

            Visuals::setEchoPhase (phase);
            paintAreas (window, image, scale, juce::RectangleList<int> (GetParam().area));

            if (! veiledByDisplay)
            {
                const auto device = deviceAreas (juce::RectangleList<int> (GetParam().area.getIntersection (visuals.getBounds())),
                                                 scale, image.getBounds());
                juce::Graphics g (image);
                g.reduceClipRegion (device);
                g.drawImageAt (veil, 0, 0);
            }

            return image;
        }

        juce::Component window;
        Visuals visuals;
        juce::Image veil;
        std::vector<float> bands = std::vector<float> (bandCount, 0.0f);
    };

    TEST_P (VisualsVeilTest, LooksAsIfTheRendererBlendedTheVeilOverIt)
    {
        // The first paint draws what lies beneath afresh, the next ones copy
        // its layer.
        for (const float phase : { 0.03f, 0.11f, 0.2f })
        {
            SCOPED_TRACE ("phase " + juce::String (phase));
            const auto actual = paint (true, phase);
            EXPECT_EQ (visuals.takeVeiledPaint(), GetParam().displayBlendsVeil);
            EXPECT_FALSE (visuals.takeVeiledPaint()) << "asked once per paint";

            const auto expected = paint (false, phase);
            EXPECT_FALSE (visuals.takeVeiledPaint()) << "no veil given";

            if (GetParam().displayBlendsVeil)
            {
                const auto difference = comparePictures (actual, expected, 0);
                EXPECT_EQ (difference.pixelsOver, 0) << "largest difference " << difference.largest << ", first at "
                                                     << difference.firstOver.toString();
            }
        }
    }

    INSTANTIATE_TEST_SUITE_P (Cases, VisualsVeilTest, ::testing::Values (
        VeilCase { 1.0f, { 0, 0, 230, 150 }, true, true },
        VeilCase { 2.0f, { 0, 0, 230, 150 }, true, true },
        VeilCase { 2.0f, { 60, 30, 101, 47 }, true, true },
        VeilCase { 1.0f, { 0, 100, 150, 50 }, true, true },
        // Between device pixels the renderer draws the trace, and the veil is
        // left to whoever draws it; a frame that is not finite shows no trace.
        VeilCase { 1.5f, { 0, 0, 230, 150 }, true, false },
        VeilCase { 2.0f, { 0, 0, 230, 150 }, false, false }));
}
