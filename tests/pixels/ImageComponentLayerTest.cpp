#include "ImageComponentLayer.h"
#include "PictureDifference.h"
#include "WindowPaint.h"

#include <gtest/gtest.h>

// An image component kept by an ImageComponentLayer must paint what it paints
// unbuffered, in whole and in part, whether its image meets the device pixels
// one for one (and is copied straight from where it lies) or is resampled into
// a layer. The component lies on whole device pixels, where a layer is kept;
// elsewhere it is drawn afresh.
namespace
{
    struct LayerCase
    {
        float scale;
        int imageWidth, imageHeight;
        juce::RectanglePlacement placement;
        int componentWidth = 60;       // the component is this wide and 40 units high

        friend std::ostream& operator<< (std::ostream& os, const LayerCase& c)
        {
            return os << "scale " << c.scale << ", image " << c.imageWidth << " x " << c.imageHeight
                      << ", placement " << c.placement.getFlags();
        }
    };

    // Colours and alpha that change from pixel to pixel, so that a picture
    // moved or resampled by any fraction of a pixel shows it.
    juce::Image artwork (int width, int height)
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Random random (3);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixelAt (x, y, juce::Colour ((juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256),
                                                      (juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256)));
        return image;
    }

    class ImageComponentLayerTest : public ::testing::TestWithParam<LayerCase>
    {
    protected:
        ImageComponentLayerTest()
        {
            window.setSize (GetParam().componentWidth + 40, 80);
            for (auto* image : { &kept, &plain })
            {
                window.addAndMakeVisible (*image);
                image->setBounds (12, 8, GetParam().componentWidth, 40);   // on whole device pixels at every scale here
                image->setImage (artwork (GetParam().imageWidth, GetParam().imageHeight), GetParam().placement);
            }
            kept.setCachedComponentImage (new ImageComponentLayer (kept));
        }

        juce::Image paint (juce::ImageComponent& shown, const juce::RectangleList<int>& areas, juce::Image picture = {})
        {
            kept.setVisible (&shown == &kept);
            plain.setVisible (&shown == &plain);
            const auto scale = GetParam().scale;

            if (picture.isNull())
                picture = juce::Image (juce::Image::ARGB, juce::roundToInt ((float) window.getWidth() * scale), juce::roundToInt (80 * scale), true);

            paintAreas (window, picture, scale, areas);
            return picture;
        }

        juce::Component window;
        juce::ImageComponent kept, plain;
    };

    TEST_P (ImageComponentLayerTest, PaintsWhatTheComponentPaintsUnbuffered)
    {
        const juce::RectangleList<int> everything (window.getLocalBounds());
        const auto expected = paint (plain, everything);

        // Twice: the second paint copies what the first kept.
        for (int round = 0; round < 2; ++round)
        {
            const auto difference = comparePictures (paint (kept, everything), expected, 0);
            EXPECT_EQ (difference.pixelsOver, 0) << "round " << round << ", largest difference " << difference.largest
                                                 << " first at " << difference.firstOver.toString();
        }

        // Only some areas, over a picture that shows something else there.
        juce::RectangleList<int> someAreas;
        someAreas.add ({ 20, 10, 9, 30 });
        someAreas.add ({ 41, 31, 40, 5 });
        auto partly = paint (kept, everything);
        partly.clear (partly.getBounds(), juce::Colours::white);
        partly = paint (kept, someAreas, partly);

        const juce::Image::BitmapData shown (partly, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData wanted (expected, juce::Image::BitmapData::readOnly);
        int wrong = 0;
        for (const auto& area : deviceAreas (someAreas, GetParam().scale, partly.getBounds()))
            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                    wrong += shown.getPixelColour (x, y) != wanted.getPixelColour (x, y) ? 1 : 0;
        EXPECT_EQ (wrong, 0);
    }

    INSTANTIATE_TEST_SUITE_P (Cases, ImageComponentLayerTest,
                              ::testing::Values (LayerCase { 2.0f, 120, 80, juce::RectanglePlacement::centred },    // one for one
                                                 LayerCase { 1.0f, 120, 80, juce::RectanglePlacement::centred },    // resampled
                                                 LayerCase { 1.5f, 120, 80, juce::RectanglePlacement::centred },
                                                 LayerCase { 2.0f, 110, 80, juce::RectanglePlacement::centred },    // centred with margins
                                                 LayerCase { 1.0f, 60, 40, juce::RectanglePlacement::centred },     // one for one
                                                 LayerCase { 2.0f, 117, 80, juce::RectanglePlacement::stretchToFit },
                                                 // stretched by less than 0.2 %, which the renderer copies one for one
                                                 LayerCase { 2.0f, 601, 80, juce::RectanglePlacement::stretchToFit, 300 }));
}
