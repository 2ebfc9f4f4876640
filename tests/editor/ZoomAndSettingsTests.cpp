/*
 * Tests the editor's window zoom: the process-wide scale it applies as a transform over fixed
 * bounds, how that scale combines with the host's display scale, the "Zoom" value it writes to a
 * compressed binary settings file, and that damaged or unwritable settings never stop the editor.
 * ZoomTest drives the real editor through its window by painting it and then clicking the zoom
 * button and the list's rows. The scale is shared by every editor in the process, so each test
 * sets it back to 1 when it ends.
 */
#include "EditorFixture.h"

#include <limits>

namespace
{
    juce::File settingsFile() { return OMSettings::folderFor ("Tavik").getChildFile ("Tavik.settings"); }

    juce::String storedZoom()
    {
        // The settings are read the way the editor writes them, as compressed binary, so that a
        // stored value can be compared as text.
        juce::PropertiesFile::Options options;
        options.storageFormat = juce::PropertiesFile::storeAsCompressedBinary;
        juce::PropertiesFile file (settingsFile(), options);
        // "(missing)" comes back when the file or the key is absent, so an assertion against a
        // percentage fails plainly in that case.
        return file.getValue ("Zoom", "(missing)");
    }

    // The scale is process-wide and outlives any one editor, so a test that changed it must set it
    // back or the next test opens at the wrong size.
    void resetScale() { ProcessZoom::set (1.0f); }

    // The editor's size as its host sees it: its bounds through its transform.
    juce::Rectangle<int> sizeSeenByHost (juce::Component& editor)
    {
        // getLocalArea maps the editor's own bounds into its parent through its transform; at
        // scale 1.5 the bounds 656 by 460 come back as 984 by 690.
        return editor.getParentComponent()->getLocalArea (&editor, editor.getLocalBounds());
    }
}

class ZoomTest : public EditorFixture
{
protected:
    void TearDown() override
    {
        EditorFixture::TearDown();
        // The scale is reset only after the fixture has torn down, so no editor is left to pick it
        // up again.
        resetScale();
    }

    // The image button finds where its image lies when it is painted; a
    // window on screen has been painted before anyone clicks it.
    void clickZoomButton()
    {
        paintToImage (*editor);
        // (11, 11) lies inside the button's image once it has been painted.
        window.click (editor->windowZoom.zoomButton, { 11, 11 });
    }

    // Opens the list with the zoom button and clicks the row of `index`.
    void choose (int index)
    {
        clickZoomButton();
        auto& list = editor->windowZoom.zoomList;
        ASSERT_TRUE (list.isListOpen());
        // The open list is split into six equal rows and the click lands in the middle of one;
        // with the list 220 high, index 3 gives 220 × 3.5 / 6 ≈ 128.3, which becomes 128.
        const int rowCentre = (int) ((float) list.getHeight() * ((float) index + 0.5f) / 6.0f);
        window.click (list, { list.getWidth() / 2, rowCentre });
    }

};

TEST_F (ZoomTest, OpeningAnEditorStoresOneHundredAndShowsIt)
{
    EXPECT_EQ (storedZoom(), "100");
    // Index 1 is the 100% row.
    EXPECT_EQ (editor->windowZoom.zoomList.selectedIndex, 1);
    EXPECT_EQ (editor->windowZoom.currentScale, 1.0f);
    EXPECT_FALSE (editor->windowZoom.zoomList.isListOpen());
}

TEST_F (ZoomTest, TheButtonOpensTheListBesideItAndThePlateClosesIt)
{
    clickZoomButton();
    auto& list = editor->windowZoom.zoomList;
    ASSERT_TRUE (list.isListOpen());
    EXPECT_EQ (list.getBounds(), juce::Rectangle<int> (25, 10, 80, 220));
    EXPECT_EQ (list.plate.getParentComponent(), &editor->contentView);
    // The plate is the content view's last child, so it lies above everything else and takes any
    // click outside the list.
    EXPECT_EQ (editor->contentView.getChildComponent (editor->contentView.getNumChildComponents() - 1), &list.plate);

    // (400, 300) is well outside the list, so this click reaches the plate and closes the list
    // without choosing a row.
    window.click (editor->contentView, { 400, 300 });
    EXPECT_FALSE (list.isListOpen());
    EXPECT_EQ (storedZoom(), "100");
}

TEST_F (ZoomTest, ChoosingAZoomStoresItAtOnceAndScalesTheWindow)
{
    // Choosing the item that is already selected changes nothing.
    settingsFile().deleteFile();
    choose (1);
    // The file was deleted above, so if it still does not exist, choosing the selected row wrote
    // nothing.
    EXPECT_FALSE (settingsFile().exists());
    EXPECT_EQ (sizeSeenByHost (*editor), juce::Rectangle<int> (0, 0, 656, 460));
    ASSERT_TRUE (editor->windowZoom.zoomList.isListOpen());
    window.click (editor->contentView, { 400, 300 });   // the plate closes it

    choose (3);
    // Index 3 is 150%.
    EXPECT_EQ (storedZoom(), "150");
    EXPECT_EQ (editor->windowZoom.currentScale, 1.5f);
    EXPECT_FALSE (editor->windowZoom.zoomList.isListOpen());
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 656, 460));   // bounds never change
    EXPECT_EQ (editor->getTransform(), juce::AffineTransform::scale (1.5f));
    // 656 × 1.5 = 984 and 460 × 1.5 = 690.
    EXPECT_EQ (sizeSeenByHost (*editor), juce::Rectangle<int> (0, 0, 984, 690));
}

// The host's display scale and the user's zoom multiply; neither replaces the other.
TEST_F (ZoomTest, TheHostScaleMultipliesTheZoom)
{
    editor->setScaleFactor (1.5f);
    EXPECT_EQ (sizeSeenByHost (*editor), juce::Rectangle<int> (0, 0, 984, 690));

    // Index 5 is 200%, so the transform becomes 1.5 × 2 = 3, and the host sees 656 × 3 by 460 × 3.
    choose (5);
    EXPECT_EQ (editor->getTransform(), juce::AffineTransform::scale (3.0f));
    EXPECT_EQ (sizeSeenByHost (*editor), juce::Rectangle<int> (0, 0, 1968, 1380));

    editor->setScaleFactor (1.0f);
    // With the host's scale back at 1, only the 200% zoom remains: 1312 by 920.
    EXPECT_EQ (sizeSeenByHost (*editor), juce::Rectangle<int> (0, 0, 1312, 920));

    for (float nonsense : { 0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        editor->setScaleFactor (nonsense);
        // A host scale of zero, a negative one, NaN or infinity leaves only the zoom of 2 in the
        // transform.
        EXPECT_EQ (editor->getTransform(), juce::AffineTransform::scale (2.0f)) << nonsense;
    }
}

TEST_F (ZoomTest, ANewEditorStoresOneHundredButKeepsTheProcessScale)
{
    choose (5);
    EXPECT_EQ (storedZoom(), "200");

    TavikAudioProcessor second;
    TavikAudioProcessorEditor other (second);
    // Opening an editor writes 100 again, yet the second editor still scales by the 2.0 already
    // set for the process.
    EXPECT_EQ (storedZoom(), "100");
    EXPECT_EQ (other.windowZoom.zoomList.selectedIndex, 1);
    EXPECT_EQ (other.getTransform(), juce::AffineTransform::scale (2.0f));

    // A choice in either editor reaches both.
    other.windowZoom.listSelectionChanged (0, 0);
    EXPECT_EQ (editor->getTransform(), juce::AffineTransform::scale (0.75f));
    EXPECT_EQ (other.getTransform(), juce::AffineTransform::scale (0.75f));
}

TEST (ZoomIndex, PercentagesMapToListIndexes)
{
    // 110 and 0 are not rows of the list, and both give index 1.
    const std::pair<int, int> cases[] = { { 75, 0 }, { 100, 1 }, { 125, 2 }, { 150, 3 }, { 175, 4 }, { 200, 5 }, { 110, 1 }, { 0, 1 } };
    for (const auto& [percentage, index] : cases)
        EXPECT_EQ (OMWindowZoom::indexForZoom (percentage), index) << percentage;
}

// Whatever the settings folder holds, the editor opens and the zoom works.
TEST (SettingsFile, DamagedOrUnwritableSettingsNeverStopTheEditor)
{
    const auto folder = OMSettings::folderFor ("Tavik");
    // The settings folder's parent is deleted outright, so each case starts with no settings at
    // all.
    const auto maker = folder.getParentDirectory();

    struct Case
    {
        const char* what;
        std::function<void()> prepare;
        // Whether the editor is expected to leave a file that reads 125.
        bool saves;
    };

    const Case cases[] = {
        { "missing", [&] { maker.deleteRecursively(); }, true },
        { "empty", [&] { folder.createDirectory(); settingsFile().replaceWithText (""); }, true },
        { "corrupt", [&] { folder.createDirectory(); settingsFile().replaceWithText ("\x1f\x8b garbage \x01\x02\xff not a settings file"); }, true },
        { "from a newer version", [&]
          {
              folder.createDirectory();
              juce::PropertiesFile::Options options;
              options.storageFormat = juce::PropertiesFile::storeAsCompressedBinary;
              juce::PropertiesFile newer (settingsFile(), options);
              // A zoom the list does not offer, together with a key the editor does not know.
              newer.setValue ("Zoom", "250");
              newer.setValue ("Theme", "night");
              newer.save();
          }, true },
        { "file is a folder", [&] { settingsFile().deleteRecursively(); settingsFile().createDirectory(); }, false },
        { "folder cannot be made", [&] { maker.deleteRecursively(); maker.replaceWithText ("a file where a folder belongs"); }, false },
    };

    for (const auto& c : cases)
    {
        maker.deleteRecursively();
        c.prepare();
        {
            TavikAudioProcessor processor;
            TestWindow window;
            TavikAudioProcessorEditor editor (processor);
            window.content().setSize (656, 460);
            window.add (editor, { 0, 0, 656, 460 });
            EXPECT_EQ (editor.windowZoom.zoomList.selectedIndex, 1) << c.what;

            // Row 2 is 125%.
            editor.windowZoom.listSelectionChanged (0, 2);
            EXPECT_EQ (editor.getTransform(), juce::AffineTransform::scale (1.25f)) << c.what;
            // Where the settings cannot be written, the zoom still scales the window and only the
            // saving fails.
            EXPECT_EQ (settingsFile().existsAsFile() && storedZoom() == "125", c.saves) << c.what;
        }
        resetScale();
    }
    maker.deleteRecursively();
}
