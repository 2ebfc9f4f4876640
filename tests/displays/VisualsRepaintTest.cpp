#include "PictureDifference.h"
#include "Visuals.h"
#include "WindowPaint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

// A display repaints only the areas a tick asks for: painting just those over
// the picture on screen must give the picture painted whole, whatever moved,
// also when the shared echo phase moves between the tick and the paint
// because another display painted, and after the window system had a part of
// the display painted between ticks.
namespace
{
    constexpr int bandCount = 50;

    struct RepaintCase
    {
        float scale;
        bool withBackdrop;   // which the display keeps as a layer

        friend std::ostream& operator<< (std::ostream& os, const RepaintCase& c)
        {
            return os << "scale " << c.scale << (c.withBackdrop ? ", with backdrop" : ", bare");
        }
    };

    class VisualsRepaintTest : public ::testing::TestWithParam<RepaintCase>
    {
    protected:
        VisualsRepaintTest()
        {
            for (auto* display : { &visuals, &other })
            {
                display->bands = bands.data();
                display->bandCount = bandCount;
                display->setSize (635, 314);
            }

            if (GetParam().withBackdrop)
            {
                visuals.setBackdrop ([] (juce::Graphics& g, const LayerCache::FreshLayer*)
                {
                    g.setGradientFill ({ juce::Colours::darkslategrey, 0.0f, 0.0f, juce::Colours::teal, 635.0f, 314.0f, false });
                    g.fillAll();
                });
            }
        }

        // Bands that move from tick to tick: a slope with a ripple.
        void setBands (int step)
        {
            for (int j = 0; j < bandCount; ++j)
                bands[(size_t) j] = 0.05f + 0.4f * (float) j / bandCount * (0.6f + 0.4f * std::sin (0.7f * (float) (step + j)));
        }

        juce::Image paintWhole()
        {
            juce::Image image (juce::Image::ARGB, imageSize(), imageSize (false), true);
            paintAreas (visuals, image, GetParam().scale, juce::RectangleList<int> (visuals.getLocalBounds()));
            return image;
        }

        // At whole scales the areas repainted are painted exactly as the whole
        // display is. Between pixels the renderer smooths the marks of a list
        // of columns a level or two differently under another clip, as much
        // as a picture of the editor may differ from its reference.
        int tolerance() const
        {
            return GetParam().scale == std::round (GetParam().scale) ? 0 : 2;
        }

        int imageSize (bool width = true) const
        {
            return (int) std::ceil ((float) (width ? visuals.getWidth() : visuals.getHeight()) * GetParam().scale);
        }

        std::vector<float> bands = std::vector<float> (bandCount, 0.0f);
        Visuals visuals, other;
    };

    TEST_P (VisualsRepaintTest, PaintingWhatATickAsksForGivesTheWholePicture)
    {
        visuals.setVisible (true);   // so that its repaints are collected
        auto& invalidated = InvalidatedAreas::attachTo (visuals);
        Visuals::setEchoPhase (0.0f);
        setBands (0);
        visuals.updateCurve();
        visuals.level = 1.0f;
        auto window = paintWhole();
        double pixelsAskedFor = 0.0;

        // Live, then quiet; from time to time another display paints
        // between a tick and the paint that follows it.
        for (int step = 1; step < 70; ++step)
        {
            SCOPED_TRACE ("tick " + juce::String (step));
            setBands (step % 20 < 15 ? step : 15);
            visuals.updateCurve();
            visuals.level = step < 50 ? 1.0f : 0.0f;

            invalidated.areas.clear();
            visuals.repaintChanges();
            for (const auto& area : invalidated.areas)
                pixelsAskedFor += (double) area.getWidth() * (double) area.getHeight();

            if (step % 7 == 3)
            {
                juce::Image elsewhere (juce::Image::ARGB, 100, 100, true);
                juce::Graphics g (elsewhere);
                other.paintEntireComponent (g, false);
            }

            const auto phase = Visuals::getEchoPhase();
            paintAreas (visuals, window, GetParam().scale, invalidated.areas);
            const auto phaseAfter = Visuals::getEchoPhase();

            Visuals::setEchoPhase (phase);
            const auto whole = paintWhole();
            Visuals::setEchoPhase (phaseAfter);

            const auto difference = comparePictures (window, whole, tolerance());
            ASSERT_EQ (difference.pixelsOver, 0) << "largest difference " << difference.largest << ", first at "
                                                 << difference.firstOver.toString() << ", areas " << invalidated.areas.getBounds().toString();

            // Now and then the window system has a part of the display
            // painted a few times between ticks (as while a window is dragged
            // over it): that part shows echoes some steps on, which the next
            // tick has to clear as well, even the tick after which no echo
            // shows.
            if (step % 5 == 4)
                for (int i = 0; i < 6; ++i)
                    paintAreas (visuals, window, GetParam().scale,
                                juce::RectangleList<int> ({ (step * 37) % 500, (step * 23) % 200, 120, 110 }));
        }

        // The ticks asked for parts of the display, so what was left as it
        // was counted too.
        EXPECT_LT (pixelsAskedFor, 0.75 * 69.0 * visuals.getWidth() * visuals.getHeight());
    }

    INSTANTIATE_TEST_SUITE_P (Cases, VisualsRepaintTest, ::testing::Values (
        RepaintCase { 1.0f, true },
        RepaintCase { 2.0f, true },
        RepaintCase { 1.5f, true },
        RepaintCase { 1.0f, false }));
}
