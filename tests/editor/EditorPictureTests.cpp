// The editor's picture against reference images: a real processor and its
// editor go through a fixed sequence of states (audio, parameters, a readout,
// the zoom list), driven tick by tick by the test, and each state is painted
// whole at 100, 150 and 200 % through a scale transform. No pixel may differ
// from the reference by more than 2 of 255 in any channel.
//
// The references are PNG files in tests/editor/reference. To record them
// afresh, run the test with TAVIK_WRITE_REFERENCE_IMAGES=1.

#include "FixedSignal.h"
#include "PictureDifference.h"
#include "TavikAudioProcessorEditor.h"
#include "WindowPaint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace
{
    constexpr int maximumChannelDifference = 2;
    constexpr float echoPhaseOfEveryPicture = 0.13f;
    constexpr std::array<int, 3> zoomPercentages { 100, 150, 200 };

    const juce::File referenceFolder (TAVIK_REFERENCE_IMAGE_FOLDER);

    bool writingReferences() { return std::getenv ("TAVIK_WRITE_REFERENCE_IMAGES") != nullptr; }

    juce::File referenceFile (const juce::String& state, int zoomPercentage)
    {
        return referenceFolder.getChildFile (state + "-" + juce::String (zoomPercentage) + ".png");
    }

    juce::File failureFile (const juce::String& state, int zoomPercentage)
    {
        return juce::File::getSpecialLocation (juce::File::tempDirectory)
            .getChildFile ("tavik-picture-" + state + "-" + juce::String (zoomPercentage) + ".png");
    }

    void writePng (const juce::Image& image, const juce::File& file)
    {
        file.deleteFile();
        juce::FileOutputStream stream (file);
        juce::PNGImageFormat().writeImageToStream (image, stream);
    }

}

class EditorPictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        editor.reset (dynamic_cast<TavikAudioProcessorEditor*> (processor.createEditorIfNeeded()));
        ASSERT_NE (editor, nullptr);

        // The test drives every update itself.
        editor->stopTimer();
        editor->setVisible (true);
    }

    void TearDown() override { editor.reset(); }

    void setParameter (int index, float normalised)
    {
        processor.parameterAt (index).setValueNotifyingHost (normalised);
    }

    // Periodic updates, each after a new frame of audio at `level`, or after
    // none at level 0.
    void tick (int count, float level)
    {
        for (int i = 0; i < count; ++i)
        {
            if (level > 0.0f)
                signal.playUntilFramesReady (level);
            editor->timerCallback();
        }
    }

    juce::Image paintWhole (float scale, float echoPhase = echoPhaseOfEveryPicture)
    {
        Visuals::setEchoPhase (echoPhase);
        return editor->createComponentSnapshot (editor->getLocalBounds(), true, scale);
    }

    void expectReferencePictures (const juce::String& state)
    {
        for (const int zoomPercentage : zoomPercentages)
        {
            SCOPED_TRACE (state + " at " + juce::String (zoomPercentage) + " %");
            const auto picture = paintWhole ((float) zoomPercentage / 100.0f);
            const auto file = referenceFile (state, zoomPercentage);

            if (writingReferences())
            {
                writePng (picture, file);
                continue;
            }

            const auto reference = juce::ImageFileFormat::loadFrom (file);
            ASSERT_TRUE (reference.isValid()) << file.getFullPathName() << " is missing";
            ASSERT_EQ (picture.getBounds(), reference.getBounds());

            const auto difference = comparePictures (picture, reference, maximumChannelDifference);
            if (difference.pixelsOver > 0)
                writePng (picture, failureFile (state, zoomPercentage));

            EXPECT_EQ (difference.pixelsOver, 0)
                << "largest difference " << difference.largest << ", first at " << difference.firstOver.toString()
                << "; the picture is in " << failureFile (state, zoomPercentage).getFullPathName();
        }
    }

    TavikAudioProcessor processor;
    FixedSignal signal { processor };
    std::unique_ptr<TavikAudioProcessorEditor> editor;
};

TEST_F (EditorPictureTest, EveryStateLooksLikeItsReference)
{
    // Just opened, no audio yet.
    expectReferencePictures ("opened");

    // Playing, with both readouts of the pad half faded in.
    setParameter (tavik::rangeParameter, 0.3f);
    setParameter (tavik::amountParameter, 0.7f);
    setParameter (tavik::biteParameter, 1.0f);
    tick (30, 0.5f);
    editor->beginGesture (&editor->xyPad, tavik::rangeParameter);
    editor->beginGesture (&editor->xyPad, tavik::amountParameter);
    editor->valueChanged (&editor->xyPad, tavik::rangeParameter, 0.3f);
    editor->valueChanged (&editor->xyPad, tavik::amountParameter, 0.7f);
    tick (6, 0.5f);
    expectReferencePictures ("playing");

    // Loud through the highest gain (the lamp red, the meter full), the
    // readouts gone, the output knob moved, and the zoom list open.
    editor->endGesture (&editor->xyPad, tavik::rangeParameter);
    editor->endGesture (&editor->xyPad, tavik::amountParameter);
    setParameter (tavik::outputGainParameter, 1.0f);
    setParameter (tavik::biteParameter, 0.0f);
    tick (20, 1.0f);
    editor->windowZoom.buttonClicked (&editor->windowZoom.zoomButton);
    ASSERT_TRUE (editor->windowZoom.zoomList.isListOpen());
    expectReferencePictures ("loud-zoom-list");
}

// A window repaints only what a tick invalidates: painting just those areas
// over the previous picture must give the picture painted whole.
TEST_F (EditorPictureTest, RepaintingWhatATickInvalidatesGivesTheWholePicture)
{
    auto& invalidated = InvalidatedAreas::attachTo (*editor);
    setParameter (tavik::rangeParameter, 0.6f);

    for (const int zoomPercentage : zoomPercentages)
    {
        const float scale = (float) zoomPercentage / 100.0f;
        auto window = paintWhole (scale);

        // Audio starts, gets loud and stops; a readout fades in and out.
        for (int step = 0; step < 60; ++step)
        {
            SCOPED_TRACE ("tick " + juce::String (step) + " at " + juce::String (zoomPercentage) + " %");

            if (step == 10)
                editor->beginGesture (&editor->outputKnob, tavik::outputGainParameter);
            if (step == 25)
                editor->endGesture (&editor->outputKnob, tavik::outputGainParameter);

            invalidated.areas.clear();
            tick (1, step < 20 ? 0.3f : (step < 40 ? 1.0f : 0.0f));

            // The echoes move on from tick to tick, as they do on screen.
            const float echoPhase = 0.01f * (float) (step % 25);
            Visuals::setEchoPhase (echoPhase);
            paintAreas (*editor, window, scale, invalidated.areas);

            const auto difference = comparePictures (window, paintWhole (scale, echoPhase), maximumChannelDifference);
            ASSERT_EQ (difference.pixelsOver, 0)
                << "largest difference " << difference.largest << ", first at " << difference.firstOver.toString();
        }
    }
}
