// The editor as a screen reader finds it: elements, roles, titles, value
// texts, states and their order.

#include "ScreenReader.h"

#include <regex>

namespace
{
    class AccessibleTreeTest : public EditorFixture
    {
    protected:
        juce::AccessibilityHandler& root()
        {
            auto* handler = editor->getAccessibilityHandler();
            jassert (handler != nullptr);
            return *handler;
        }

        // Sets parameters as a host does, then runs one periodic update.
        void automate (std::initializer_list<std::pair<int, float>> values)
        {
            for (const auto& [index, value] : values)
                parameter (index).setValueNotifyingHost (value);
            // One periodic update is what every case relies on before the tree shows the host's
            // values.
            editor->timerCallback();
        }
    };
}

TEST_F (AccessibleTreeTest, EveryControlIsNamedInReadingOrder)
{
    // Output Gain at 0.5 reads -6.02 dB, which is 20 × log10 (0.5). The other controls keep their
    // first values.
    automate ({ { 3, 0.5f } });

    EXPECT_EQ (describe (root()), "group \"Tavik\"");
    const std::vector<std::string> expected {
        "button \"Zoom\"",
        "toggleButton \"Bypass\"",
        std::string ("label \"v") + TAVIK_VERSION_STRING + "\" = v" + TAVIK_VERSION_STRING,
        "group \"XY pad\"",
        "  slider \"Range Hz\" = 460 Hz",
        "  slider \"Tavik\" = 30",
        "slider \"Range Hz\" = 460 Hz",
        "slider \"Tavik\" = 30",
        "group \"Bite\"",
        "  radioButton \"Soft\"",
        "  radioButton \"Medium\" checked",
        "  radioButton \"Hard\"",
        "staticText \"Output silent, peak lamp green\"",
        "slider \"Output Gain\" = -6.02 dB",
    };
    // The knobs appear twice, once inside the XY pad group and once on their own, and the output
    // level sits just before Output Gain.
    EXPECT_EQ (walkTree (root()), expected);

    // Going up from any element leads back the same way.
    for (auto* child : root().getChildren())
    {
        // Checks parents two levels deep, which is as deep as the expected tree goes.
        EXPECT_EQ (child->getParent(), &root()) << describe (*child);
        for (auto* grandChild : child->getChildren())
            EXPECT_EQ (grandChild->getParent(), child) << describe (*grandChild);
    }
}

TEST_F (AccessibleTreeTest, ValuesAndStatesFollowTheHostAfterOneUpdate)
{
    using Role = juce::AccessibilityRole;
    struct Case { int index; float value; const char* group; Role role; const char* title; const char* line; };
    // The cases share one editor and run in order, so each line shows one change on top of the
    // changes before it. The Range Hz texts fit a linear scale from 100 to 1000 Hz, where 0.4
    // gives 100 + 0.4 × 900 = 460 Hz.
    const Case cases[] = {
        { 3, 0.0f, "", Role::slider, "Output Gain", "slider \"Output Gain\" = -inf dB" },
        { 3, 0.25f, "", Role::slider, "Output Gain", "slider \"Output Gain\" = -12.0 dB" },
        { 2, 0.0f, "", Role::slider, "Range Hz", "slider \"Range Hz\" = 100 Hz" },
        { 2, 1.0f, "XY pad", Role::slider, "Range Hz", "slider \"Range Hz\" = 1000 Hz" },
        { 0, 1.0f, "", Role::slider, "Tavik", "slider \"Tavik\" = 100" },
        { 0, 0.0f, "XY pad", Role::slider, "Tavik", "slider \"Tavik\" = 0" },
        { 1, 1.0f, "Bite", Role::radioButton, "Hard", "radioButton \"Hard\" checked" },
        { 1, 0.0f, "Bite", Role::radioButton, "Medium", "radioButton \"Medium\"" },
        { 4, 1.0f, "", Role::toggleButton, "Bypass", "toggleButton \"Bypass\" checked" },
        { 4, 0.0f, "", Role::toggleButton, "Bypass", "toggleButton \"Bypass\"" },
    };

    for (const auto& c : cases)
    {
        automate ({ { c.index, c.value } });
        const auto& parent = juce::String (c.group).isEmpty() ? root() : child (root(), Role::group, c.group);
        EXPECT_EQ (describe (child (parent, c.role, c.title)), c.line);
    }
}

TEST_F (AccessibleTreeTest, OutputLevelElementDescribesTheMeterAndLamp)
{
    auto* level = findChild (root(), juce::AccessibilityRole::staticText, "Output silent, peak lamp green");
    ASSERT_NE (level, nullptr);
    EXPECT_EQ (level->getValueInterface(), nullptr);
    EXPECT_FALSE (level->getActions().contains (juce::AccessibilityActionType::press));

    // A loud sine fills the meter and lights the lamp red; a quiet one reads a level.
    processor.prepareToPlay (44100.0, 512);
    struct Case { float amplitude; const char* title; };
    const Case cases[] = { { 1.5f, "Output -14 dB or more, peak lamp red" },
                           { 0.05f, "Output -[2-4][0-9] dB, peak lamp green" } };
    // The audio is prepared at 44100 Hz in blocks of 512. A sine at 1.5 tops the meter, and for
    // one at 0.05 the pattern accepts any level from -20 to -49 dB with a green lamp.
    for (const auto& c : cases)
    {
        playAudio (40, c.amplitude);
        editor->timerCallback();

        // The element found before the sound is read again: the same handler carries the new title
        // rather than being replaced.
        const auto title = level->getTitle().toStdString();
        EXPECT_TRUE (std::regex_match (title, std::regex (c.title))) << c.amplitude << " " << title;
    }
}

TEST_F (AccessibleTreeTest, PointingAtAControlFindsItsElementThroughTheArtwork)
{
    struct Case { juce::Component* component; juce::Point<int> where; const char* line; };
    const Case cases[] = {
        { &editor->rangeKnob, { 24, 24 }, "slider \"Range Hz\" = 460 Hz" },
        { &editor->xyPad, { 225, 170 }, "group \"XY pad\"" },
        { editor->biteButtons.getButton (1), { 33, 25 }, "radioButton \"Medium\" checked" },
        { &editor->bypassSwitch, { 11, 11 }, "toggleButton \"Bypass\"" },
    };

    for (const auto& c : cases)
    {
        // getChildAt takes a screen point, so each point inside the control is made global first.
        // The points fall on drawn artwork, and the XY pad's point gives its group rather than a
        // slider.
        auto* element = root().getChildAt (c.component->localPointToGlobal (c.where));
        ASSERT_NE (element, nullptr) << c.line;
        EXPECT_EQ (describe (*element), c.line);
    }
}

TEST_F (AccessibleTreeTest, ArtworkDisplayAndReadoutsAreNoElements)
{
    // Decoration, the visuals, the lamp and both readouts have no accessibility handler. Because
    // the content view is ignored, the controls appear directly under the editor.
    for (juce::Component* c : std::initializer_list<juce::Component*> { &editor->frameOverlay, &editor->visuals, &editor->peakLamp,
                                                                        &editor->valueView, &editor->amountValueView })
        EXPECT_EQ (c->getAccessibilityHandler(), nullptr);

    // Nor does the content view stand between the editor and its controls.
    EXPECT_TRUE (editor->contentView.getAccessibilityHandler()->isIgnored());
}
