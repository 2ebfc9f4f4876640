/*
 * Checks LayerCache three ways, each against what the software renderer draws with no cache, and
 * allows no pixel to differ (comparePictures with tolerance 0). FreshLayerTest builds the same
 * layer twice, once with paintArtwork given the fresh layer and once without, and compares the
 * two. LayerCacheTest follows one layer as it is kept, invalidated, held elsewhere and released,
 * counting how often its drawing callback runs. HandOverTest draws a layer over a target that is
 * already filled, through drawnStraight with handOver as the fallback, and compares the result
 * with drawImageTransformed.
 */
#include "LayerCache.h"
#include "PictureDifference.h"

#include <gtest/gtest.h>

#include <vector>

// Artwork drawn one for one as the first thing into a fresh layer is copied
// straight into the layer's pixels; the layer must hold exactly what the
// renderer's blend of the artwork over its black would give, wherever the
// artwork lies, whatever its alpha and whichever the formats.
namespace
{
    // One fresh-layer case: the device scale, the pixel formats of the layer and the artwork, the
    // artwork's size in pixels and where it is placed.
    struct FreshCase
    {
        float scale;
        juce::Image::PixelFormat layerFormat, artworkFormat;
        int artworkWidth, artworkHeight;
        // At scale 2, a place 60 by 40 units wide spans 120 by 80 device pixels, so artwork of
        // that size meets them one for one.
        juce::Rectangle<float> placed;   // in the component's coordinates

        // Names each case in gtest's failure messages; the formats print as their enum numbers.
        friend std::ostream& operator<< (std::ostream& os, const FreshCase& c)
        {
            return os << "scale " << c.scale << ", layer format " << (int) c.layerFormat << ", artwork format "
                      << (int) c.artworkFormat << ", artwork " << c.artworkWidth << " x " << c.artworkHeight << " at "
                      << c.placed.toString();
        }
    };

    // Colours and alpha that change from pixel to pixel.
    juce::Image artwork (const FreshCase& c)
    {
        juce::Image image (juce::Image::ARGB, c.artworkWidth, c.artworkHeight, true);
        // A fixed seed, so both layers built in one test get the same artwork.
        juce::Random random (9);
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                image.setPixelAt (x, y, juce::Colour ((juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256),
                                                      (juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256)));
        // Converting to RGB drops the alpha, so RGB artwork is opaque.
        return image.convertedToFormat (c.artworkFormat);
    }

    class FreshLayerTest : public ::testing::TestWithParam<FreshCase>
    {
    protected:
        FreshLayerTest()
        {
            // 100 by 70 units, which the 200 by 140 target covers exactly at scale 2.
            window.setSize (100, 70);
            window.addChildComponent (display);
            // At 11, 7 the display lies on whole device pixels at both scales; at scale 2 it
            // starts at 22, 14 and spans 120 by 80.
            display.setBounds (11, 7, 60, 40);
        }

        // The display's layer with the artwork drawn first, then a stroke over
        // it; the artwork handed to the renderer, or copied straight in.
        juce::Image layerWithArtwork (bool copiedStraight)
        {
            const auto& c = GetParam();
            const auto art = artwork (c);
            // The layer under test uses the case's format. artworkLayer is a separate,
            // default-constructed cache that paints the artwork into it.
            LayerCache layer (c.layerFormat), artworkLayer;

            juce::Image target (juce::Image::ARGB, 200, 140, true);
            juce::Graphics g (target);
            g.addTransform (juce::AffineTransform::scale (c.scale));

            // createCopy detaches the result from the cache, which is destroyed when this method
            // returns.
            return layer.layerFor (g, display, display.getLocalBounds(),
                                   [&] (juce::Graphics& device, const LayerCache::FreshLayer* fresh)
                                   {
                                       // Given nullptr instead of the fresh layer, the artwork
                                       // goes through the lambda's drawImage. That renderer result
                                       // is the one the copied layer must match.
                                       artworkLayer.paintArtwork (device, display, display.getLocalBounds(), art, c.placed,
                                                                  [&] (juce::Graphics& d) { d.drawImage (art, c.placed); },
                                                                  copiedStraight ? fresh : nullptr);
                                       // The stroke is blended over whatever the layer holds at
                                       // that point, so both layers must also agree where the
                                       // stroke falls.
                                       device.setColour (juce::Colours::white.withAlpha (0.5f));
                                       device.drawLine (3.0f, 5.0f, 50.0f, 33.0f, 2.0f);
                                   })
                .createCopy();
        }

        juce::Component window, display;
    };

    TEST_P (FreshLayerTest, HoldsWhatTheRendererDraws)
    {
        const auto expected = layerWithArtwork (false);
        const auto copied = layerWithArtwork (true);

        // The sizes must match before the pixels can be compared one for one.
        ASSERT_EQ (copied.getBounds(), expected.getBounds());
        const auto difference = comparePictures (copied, expected, 0);
        EXPECT_EQ (difference.pixelsOver, 0) << "largest difference " << difference.largest << " first at "
                                             << difference.firstOver.toString();
    }

    constexpr auto rgb = juce::Image::RGB;
    constexpr auto argb = juce::Image::ARGB;

    // Traced at scale 2: 300 by 200 pixels placed at -20, -10 over 150 by 100 units land at -40,
    // -20 in device pixels and overhang the 120 by 80 layer on every side. 150.15 units make 300.3
    // device pixels for 300 artwork pixels. An offset of 0.25 units is half a device pixel. The
    // last case halves 120 by 80 pixels into 60 by 40.
    INSTANTIATE_TEST_SUITE_P (Cases, FreshLayerTest,
                              ::testing::Values (FreshCase { 1.0f, rgb, argb, 60, 40, { 0, 0, 60, 40 } },
                                                 FreshCase { 2.0f, rgb, argb, 120, 80, { 0, 0, 60, 40 } },
                                                 // overhanging every edge, and stretched by 0.1 %, which the
                                                 // renderer copies one for one from the nearest pixel
                                                 FreshCase { 2.0f, rgb, argb, 300, 200, { -20, -10, 150, 100 } },
                                                 FreshCase { 2.0f, rgb, argb, 300, 200, { -20, -10, 150.15f, 100.1f } },
                                                 FreshCase { 2.0f, argb, argb, 300, 200, { -20, -10, 150, 100 } },
                                                 FreshCase { 2.0f, argb, rgb, 90, 50, { 30, 20, 45, 25 } },
                                                 FreshCase { 1.0f, rgb, rgb, 90, 50, { -25, 9, 90, 50 } },
                                                 // off whole device pixels, and resampled: drawn as before
                                                 FreshCase { 2.0f, rgb, argb, 120, 80, { 0.25f, 0, 60, 40 } },
                                                 FreshCase { 1.0f, rgb, argb, 120, 80, { 0, 0, 60, 40 } }));
}

// A layer is kept from paint to paint, and remade, cleared as new, once
// invalidated; released, it lets its pixels go.
namespace
{
    TEST (LayerCacheTest, KeepsItsLayerUntilInvalidatedThenRemakesItAfresh)
    {
        juce::Component window, display;
        window.setSize (100, 70);
        window.addChildComponent (display);
        display.setBounds (11, 7, 60, 40);

        juce::Image target (juce::Image::ARGB, 200, 140, true);
        juce::Graphics g (target);
        // Scale 2, so the 60 by 40 display gets a layer of 120 by 80 pixels.
        g.addTransform (juce::AffineTransform::scale (2.0f));

        LayerCache layer (juce::Image::RGB);
        juce::Colour colour = juce::Colours::red;
        int draws = 0;
        bool wasBlack = false;
        const auto drawLayer = [&] (juce::Graphics& device, const LayerCache::FreshLayer* fresh)
        {
            ++draws;
            // Pixel 5, 5 lies near the first corner and 119, 79 is the last pixel of the 120 by 80
            // layer. Both must be black in the fresh layer handed to the callback.
            wasBlack = fresh != nullptr && fresh->image.getPixelAt (5, 5) == juce::Colours::black
                       && fresh->image.getPixelAt (119, 79) == juce::Colours::black;
            device.setColour (colour);
            device.fillRect (0, 0, 30, 40);   // the left half only, so that leftovers would show
        };

        // Each lookup goes through layerFor; the draws count shows when drawLayer actually runs.
        const auto pixelAt = [&] (int x, int y) { return layer.layerFor (g, display, display.getLocalBounds(), drawLayer).getPixelAt (x, y); };

        EXPECT_EQ (pixelAt (5, 5), juce::Colours::red);
        colour = juce::Colours::blue;
        // The colour has changed, yet the kept layer comes back without drawLayer being called.
        EXPECT_EQ (pixelAt (5, 5), juce::Colours::red) << "kept, not remade";
        EXPECT_EQ (draws, 1);

        layer.invalidate();
        EXPECT_EQ (pixelAt (5, 5), juce::Colours::blue);
        // Column 100 lies past the painted half (device columns 0 to 59), so nothing was drawn
        // there.
        EXPECT_EQ (pixelAt (100, 5), juce::Colours::black);
        EXPECT_EQ (draws, 2);
        EXPECT_TRUE (wasBlack) << "a remade layer starts black";

        // Held elsewhere, the old picture stays as it was.
        const auto held = layer.layerFor (g, display, display.getLocalBounds(), drawLayer);
        // Invalidated while held holds the blue picture.
        layer.invalidate();
        colour = juce::Colours::green;
        EXPECT_EQ (pixelAt (5, 5), juce::Colours::green);
        // The new green layer does not reach into the picture already held, so held still shows
        // blue.
        EXPECT_EQ (held.getPixelAt (5, 5), juce::Colours::blue);

        layer.release();
        EXPECT_EQ (pixelAt (5, 5), juce::Colours::green);
        // Four draws: red, blue after the first invalidate, green after the second, and green
        // again after release. The lookups in between, including the one for held, reused the kept
        // layer.
        EXPECT_EQ (draws, 4);
    }
}

// A layer handed over one for one is drawn straight into the renderer's
// target where the renderer would copy or blend it as it is, and must give
// exactly the renderer's pixels there; elsewhere (a clip that is not a list of
// rectangles, an opacity, a place between pixels) the renderer draws it.
namespace
{
    // The clip a case reduces the target to: none, a list of overlapping rectangles, an ellipse
    // path, or an empty area.
    enum class Clip { whole, rectangles, ellipse, nothing };

    struct HandOverCase
    {
        const char* name;
        juce::Image::PixelFormat targetFormat;
        float scale;
        // Applied after the scale, in device pixels: with scale 2 and offset 7, 3, the unit point
        // x, y lands at 2x + 7, 2y + 3.
        juce::Point<float> deviceOffset;
        Clip clip;
        float opacity;
        // Whether LayerCache::drawnStraight is expected to report that it drew the layer itself.
        bool drawnStraight;
        bool fourBytePixels = false;   // an RGB target that keeps each pixel in four bytes
        // ARGB selects the layer of random raw bytes made by randomLayer.
        juce::Image::PixelFormat layerFormat = juce::Image::RGB;

        friend std::ostream& operator<< (std::ostream& os, const HandOverCase& c) { return os << c.name; }
    };

    // An RGB image that keeps each pixel in four bytes, as a window's
    // picture is kept on some displays.
    class FourBytePixels : public juce::ImagePixelData
    {
    public:
        // Four bytes for each pixel, zeroed by the vector; for the 90 by 70 target that is 25200
        // bytes.
        FourBytePixels (int w, int h) : ImagePixelData (juce::Image::RGB, w, h), pixels ((size_t) (4 * w * h)) {}

        std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override
        {
            // Drawing into this image goes through the software renderer, on an Image that shares
            // these pixels.
            return std::make_unique<juce::LowLevelGraphicsSoftwareRenderer> (juce::Image (*this));
        }

        void initialiseBitmapData (juce::Image::BitmapData& bitmap, int x, int y, juce::Image::BitmapData::ReadWriteMode) override
        {
            // The byte offset of pixel x, y. For example, x 2, y 1 in an image 90 wide gives 8 +
            // 360 = 368.
            const auto offset = (size_t) (4 * x + 4 * width * y);
            bitmap.data = pixels.data() + offset;
            bitmap.size = pixels.size() - offset;
            bitmap.pixelFormat = pixelFormat;
            // Rows are 4 * width bytes apart with no padding, and pixels are 4 bytes apart
            // whatever the format.
            bitmap.lineStride = 4 * width;
            bitmap.pixelStride = 4;
        }

        juce::ImagePixelData::Ptr clone() override
        {
            auto* copy = new FourBytePixels (width, height);
            // The copy gets its own bytes, so drawing into one image leaves the other unchanged.
            copy->pixels = pixels;
            return *copy;
        }

        std::unique_ptr<juce::ImageType> createType() const override { return std::make_unique<juce::SoftwareImageType>(); }

    private:
        std::vector<juce::uint8> pixels;
    };

    class HandOverTest : public ::testing::TestWithParam<HandOverCase>
    {
    protected:
        // Random colours from the seed. opaque forces alpha to 255; otherwise alpha is random as
        // well. The image is then converted to the requested format.
        static juce::Image randomPicture (juce::Image::PixelFormat format, int width, int height, int seed, bool opaque)
        {
            juce::Image image (juce::Image::ARGB, width, height, true);
            juce::Random random (seed);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    image.setPixelAt (x, y, juce::Colour ((juce::uint8) random.nextInt (256), (juce::uint8) random.nextInt (256),
                                                          (juce::uint8) random.nextInt (256),
                                                          (juce::uint8) (opaque ? 255 : random.nextInt (256))));
            return image.convertedToFormat (format);
        }

        // The layer drawn over `area` into a target that already holds a
        // picture: by handOver, or by the renderer itself. Tells whether
        // handOver drew it straight.
        juce::Image drawn (bool byHandOver, bool& straight) const
        {
            const auto& c = GetParam();
            // The same seed on every call, so both drawings start from the same target picture.
            auto target = randomPicture (c.targetFormat, 90, 70, 5, false);

            if (c.fourBytePixels)
            {
                // The target's pixels are copied into the four-byte storage, and all drawing then
                // goes into that image.
                juce::Image kept (new FourBytePixels (target.getWidth(), target.getHeight()));
                juce::Graphics (kept).drawImageAt (target, 0, 0);
                target = kept;
            }

            juce::Graphics g (target);
            g.addTransform (juce::AffineTransform::scale (c.scale).translated (c.deviceOffset));
            g.setOpacity (c.opacity);

            switch (c.clip)
            {
                case Clip::whole: break;
                case Clip::rectangles:
                {
                    juce::RectangleList<int> list;
                    // The last two rectangles overlap in columns 14 to 20 across rows 20 to 23.
                    // addWithoutMerging keeps all three as given.
                    list.addWithoutMerging ({ 0, 2, 11, 5 });
                    list.addWithoutMerging ({ 14, 0, 6, 30 });
                    list.addWithoutMerging ({ -5, 20, 50, 3 });
                    g.reduceClipRegion (list);
                    break;
                }
                case Clip::ellipse:
                {
                    juce::Path ellipse;
                    ellipse.addEllipse (2.0f, 1.0f, 30.0f, 20.0f);
                    g.reduceClipRegion (ellipse);
                    break;
                }
                case Clip::nothing: g.reduceClipRegion (juce::Rectangle<int>()); break;
            }

            // Sized so the layer meets device pixels one for one: at scale 2 the 56 by 34 layer
            // covers 28 by 17 units. With offset 7, 3 its corner lands on device pixel 4, 7 at
            // scale 1 and on 1, 11 at scale 2.
            const auto area = juce::Rectangle<float> (-3.0f, 4.0f, (float) layer.getWidth() / c.scale, (float) layer.getHeight() / c.scale);

            if (byHandOver)
            {
                // Either drawnStraight reports that it drew, or handOver draws the layer. Either
                // way the result must match the renderer's.
                straight = LayerCache::drawnStraight (g, layer, area);
                if (! straight)
                    LayerCache::handOver (g, layer, area);
            }
            else
            {
                // The reference drawing. Scaling by layer size over area size undoes the graphics'
                // scale, so each layer pixel maps onto one device pixel.
                g.drawImageTransformed (layer, juce::AffineTransform::scale (area.getWidth() / (float) layer.getWidth(),
                                                                             area.getHeight() / (float) layer.getHeight())
                                                   .translated (area.getPosition()));
            }

            return target;
        }

        // An alpha layer of random bytes: every alpha, and colours beyond
        // their alpha, where the blend's sum saturates.
        static juce::Image randomLayer (juce::Image::PixelFormat format)
        {
            if (format != juce::Image::ARGB)
                return randomPicture (format, 56, 34, 7, true);

            // Raw random bytes, so colour components can exceed their alpha, which is where the
            // blend's sum saturates.
            juce::Image image (juce::Image::ARGB, 56, 34, false);
            const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
            juce::Random random (11);

            for (int y = 0; y < image.getHeight(); ++y)
                for (int i = 0; i < image.getWidth() * pixels.pixelStride; ++i)
                    pixels.getLinePointer (y)[i] = (juce::uint8) random.nextInt (256);

            return image;
        }

        // Built once per test object with fixed seeds, so both drawings use the same layer.
        const juce::Image layer = randomLayer (GetParam().layerFormat);
    };

    TEST_P (HandOverTest, GivesTheRenderersPixels)
    {
        bool straight = false, unused = false;
        const auto handedOver = drawn (true, straight);
        const auto expected = drawn (false, unused);

        // Checks which path was taken, not only the resulting pixels.
        EXPECT_EQ (straight, GetParam().drawnStraight);
        const auto difference = comparePictures (handedOver, expected, 0);
        EXPECT_EQ (difference.pixelsOver, 0) << "largest difference " << difference.largest << " first at "
                                             << difference.firstOver.toString();
    }

    // A 1/16 pixel offset still counts as straight, while 1/2 does not. Scale 1.5, an ellipse clip
    // and opacity 0.5 are also expected not to be drawn straight.
    INSTANTIATE_TEST_SUITE_P (Cases, HandOverTest,
                              ::testing::Values (HandOverCase { "whole clip, ARGB target", argb, 1.0f, { 7, 3 }, Clip::whole, 1.0f, true },
                                                 HandOverCase { "whole clip, RGB target", rgb, 1.0f, { 7, 3 }, Clip::whole, 1.0f, true },
                                                 HandOverCase { "rectangles at scale 2", argb, 2.0f, { 7, 3 }, Clip::rectangles, 1.0f, true },
                                                 HandOverCase { "rectangles, RGB target", rgb, 1.0f, { 0, 0 }, Clip::rectangles, 1.0f, true },
                                                 HandOverCase { "RGB target of four bytes a pixel", rgb, 1.0f, { 7, 3 }, Clip::rectangles, 1.0f, false, true },
                                                 HandOverCase { "nothing left to draw", argb, 1.0f, { 7, 3 }, Clip::nothing, 1.0f, true },
                                                 // within the renderer's rounding of a place to whole pixels
                                                 HandOverCase { "a 1/16 pixel off", argb, 1.0f, { 7.0625f, 3 }, Clip::whole, 1.0f, true },
                                                 HandOverCase { "ellipse clip", argb, 2.0f, { 7, 3 }, Clip::ellipse, 1.0f, false },
                                                 HandOverCase { "half opaque", argb, 1.0f, { 7, 3 }, Clip::rectangles, 0.5f, false },
                                                 HandOverCase { "between pixels", argb, 1.0f, { 7.5f, 3 }, Clip::whole, 1.0f, false },
                                                 HandOverCase { "resampled", argb, 1.5f, { 7, 3 }, Clip::whole, 1.0f, false },
                                                 HandOverCase { "alpha layer, whole clip, ARGB target", argb, 1.0f, { 7, 3 }, Clip::whole, 1.0f, true, false, argb },
                                                 HandOverCase { "alpha layer, rectangles at scale 2", argb, 2.0f, { 7, 3 }, Clip::rectangles, 1.0f, true, false, argb },
                                                 // the clip's rectangles overlap: each pixel blended once
                                                 HandOverCase { "alpha layer, overlapping rectangles", argb, 1.0f, { 0, 0 }, Clip::rectangles, 1.0f, true, false, argb },
                                                 HandOverCase { "alpha layer, RGB target", rgb, 1.0f, { 0, 0 }, Clip::rectangles, 1.0f, true, false, argb },
                                                 HandOverCase { "alpha layer, RGB target of four bytes a pixel", rgb, 1.0f, { 7, 3 }, Clip::whole, 1.0f, false, true, argb },
                                                 HandOverCase { "alpha layer, half opaque", argb, 1.0f, { 7, 3 }, Clip::rectangles, 0.5f, false, false, argb },
                                                 HandOverCase { "alpha layer, ellipse clip", rgb, 2.0f, { 7, 3 }, Clip::ellipse, 1.0f, false, false, argb }));
}
