// What a screen reader's actions do: every change goes to the parameter
// inside a change gesture, through the same path as the mouse.

#include "ParameterText.h"
#include "ScreenReader.h"

namespace
{
    using Role = juce::AccessibilityRole;

    class AccessibleActionTest : public EditorFixture
    {
    protected:
        juce::AccessibilityHandler& root() { return *editor->getAccessibilityHandler(); }

        // An element of the editor, or of one of its groups.
        juce::AccessibilityHandler& element (Role role, const juce::String& title, const juce::String& group = {})
        {
            // Looks for the control among the root's children, or inside the named group first.
            // child throws when nothing matches, which fails the test and names the missing title.
            return child (group.isEmpty() ? root() : child (root(), Role::group, group), role, title);
        }

        // What the platform bridges do for increment and decrement.
        static void step (juce::AccessibilityHandler& slider, int direction)
        {
            // Moves by one interval of the value interface's range and clamps to its ends. The
            // cases below expect each step to move the normalised parameter by 0.01.
            auto& value = *slider.getValueInterface();
            const auto range = value.getRange();
            value.setValue (juce::jlimit (range.getMinimumValue(), range.getMaximumValue(),
                                          value.getCurrentValue() + direction * range.getInterval()));
        }

        bool listIsOpen() { return findChild (root(), Role::list, "Zoom") != nullptr; }

        // Runs the pending messages so that whatever the press posted, such as opening or closing
        // the list, has happened before the test looks at the tree.
        void pressAndWait (juce::AccessibilityHandler& button)
        {
            ASSERT_TRUE (button.getActions().invoke (juce::AccessibilityActionType::press));
            dispatchPendingMessages();
        }
    };

    // The values a list of "change" events carries for one parameter.
    std::vector<float> changesOf (const std::vector<std::string>& events, int index)
    {
        std::vector<float> values;
        // The trailing space keeps index 2 from matching "change 23 ...", and rfind at position 0
        // tests only the start. The recorder writes four decimals, so stof gives the value back
        // within 0.00005.
        const auto prefix = "change " + std::to_string (index) + " ";
        for (const auto& e : events)
            if (e.rfind (prefix, 0) == 0)
                values.push_back (std::stof (e.substr (prefix.size())));
        return values;
    }
}

TEST_F (AccessibleActionTest, SliderStepsAndTextAreOneGestureWithTheReadoutShown)
{
    struct Case
    {
        const char* title;
        const char* parent;
        int tag;
        std::vector<int> gestureTags;   // in the order the control's drag opens them
        const char* text;
        float textValue;
        OMChangeView TavikAudioProcessorEditor::* readout;
    };
    // textValue is the normalised value the text names: 700 Hz is 0.66667, and -12 dB is 0.25119,
    // which is 10^(-12 / 20). On the XY pad a drag opens gestures on 2 and then 0, so both of its
    // sliders expect both.
    const Case cases[] = {
        { "Range Hz", "", 2, { 2 }, "700 Hz", 0.66667f, &TavikAudioProcessorEditor::valueView },
        { "Tavik", "", 0, { 0 }, "75", 0.75f, &TavikAudioProcessorEditor::amountValueView },
        { "Output Gain", "", 3, { 3 }, "-12 dB", 0.25119f, &TavikAudioProcessorEditor::valueView },
        { "Range Hz", "XY pad", 2, { 2, 0 }, "250", 0.16667f, &TavikAudioProcessorEditor::valueView },
        { "Tavik", "XY pad", 0, { 2, 0 }, "10", 0.1f, &TavikAudioProcessorEditor::amountValueView },
    };

    // Output Gain starts at 0.5 so that a step up has room: the expected changes need start + 0.01
    // to lie inside the range that step clamps to.
    parameter (3).setValueNotifyingHost (0.5f);
    editor->timerCallback();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.parent) + " " + c.title);
        auto& slider = element (Role::slider, c.title, c.parent);
        auto& readout = (*editor).*(c.readout);
        const float start = parameter (c.tag).getValue();
        // Each case gets a fresh recorder with no events. The previous case waited for its last
        // end, so host.events[0] is this case's first begin.
        ParameterRecorder host (processor);

        step (slider, +1);
        step (slider, -1);
        step (slider, -1);
        slider.getValueInterface()->setValueAsString (c.text);

        // Open: the readout shows the parameter's text and fades in as during a drag.
        EXPECT_FALSE (host.ended (c.tag));
        EXPECT_TRUE (readout.shown);
        EXPECT_EQ (readout.text, parameterText (c.tag, c.textValue));
        // Thirteen timer ticks are enough for the readout to fade fully in while the gesture is
        // still open.
        for (int tick = 0; tick < 13; ++tick)
            editor->timerCallback();
        EXPECT_EQ (readout.fadeLevel, 1.0f);

        const auto expectedChanges = std::vector<float> { start + 0.01f, start, start - 0.01f, c.textValue };
        const auto changes = changesOf (host.events, c.tag);
        ASSERT_EQ (changes.size(), expectedChanges.size());
        for (size_t i = 0; i < changes.size(); ++i)
            EXPECT_NEAR (changes[i], expectedChanges[i], 1.0e-4f) << i;
        EXPECT_NEAR (parameter (c.tag).getValue(), c.textValue, 1.0e-4f);
        EXPECT_EQ (slider.getValueInterface()->getCurrentValueAsString(), parameterText (c.tag, parameter (c.tag).getValue()));

        // Closed after a pause: one begin before and one end after all changes, per parameter.
        ASSERT_TRUE (runMessagesUntil ([&] { return host.ended (c.gestureTags.back()); }));
        EXPECT_FALSE (readout.shown);
        const auto gestures = c.gestureTags.size();
        for (size_t i = 0; i < gestures; ++i)
        {
            EXPECT_EQ (host.events[i], "begin " + std::to_string (c.gestureTags[i]));
            // Begins come first and ends come last, each in gestureTags order. For the XY pad's
            // Tavik slider that is "begin 2", "begin 0", the changes, "end 2", "end 0".
            EXPECT_EQ (host.events[host.events.size() - gestures + i], "end " + std::to_string (c.gestureTags[i]));
        }
        // Everything between the begins and the ends is a change, so the steps and the text opened
        // no other gesture.
        for (size_t i = gestures; i < host.events.size() - gestures; ++i)
            EXPECT_EQ (host.events[i].rfind ("change ", 0), 0u) << host.events[i];
    }
}

TEST_F (AccessibleActionTest, ThePointerOnTheControlEndsTheGestureBeforeADragBegins)
{
    ParameterRecorder host (processor);
    step (element (Role::slider, "Range Hz"), +1);

    window.moveTo (editor->rangeKnob, { 24, 24 });
    // Putting the pointer over the knob closes the step's gesture at once, without waiting for the
    // pause. The one step up from 0.40 gave 0.41.
    EXPECT_EQ (host.events, (std::vector<std::string> { "begin 2", "change 2 0.4100", "end 2" }));

    window.press (editor->rangeKnob, { 24, 24 });
    window.dragTo (editor->rangeKnob, { 24, 14 });
    window.release (editor->rangeKnob, { 24, 14 });
    EXPECT_EQ (host.events.at (3), "begin 2");
    EXPECT_EQ (host.events.back(), "end 2");
    // The drag opens a gesture of its own: there are two begins in all, and the second comes at
    // index 3, right after the first gesture's end.
    EXPECT_EQ (std::count (host.events.begin(), host.events.end(), "begin 2"), 2);
}

TEST_F (AccessibleActionTest, TextThatNamesNoValueChangesNothing)
{
    ParameterRecorder host (processor);

    // These are unreadable words, empty text, two units, nan, infinities and an overflowing
    // number. For Range Hz even -inf is refused, although Output Gain reads -inf as its floor.
    for (const char* text : { "loud", "", "12 Hz dB", "nan", "inf", "1e999" })
        element (Role::slider, "Output Gain").getValueInterface()->setValueAsString (text);
    element (Role::slider, "Range Hz").getValueInterface()->setValueAsString ("-inf Hz");

    // Refused text opens no gesture, so the host hears nothing and the readout stays hidden.
    EXPECT_TRUE (host.events.empty());
    EXPECT_FALSE (editor->valueView.shown);
}

TEST_F (AccessibleActionTest, PressingButtonsActsLikeAClick)
{
    struct Case { Role role; const char* title; std::vector<std::string> events; const char* readoutText; };
    // The cases run in order on one editor. The second press of Hard finds it already chosen, and
    // the two Bypass presses switch it on and then off.
    const Case cases[] = {
        { Role::radioButton, "Hard", { "begin 1", "change 1 0.6667", "end 1" }, "67%" },
        { Role::radioButton, "Hard", {}, "67%" },                 // already selected: a click sends nothing
        { Role::radioButton, "Soft", { "begin 1", "change 1 0.0000", "end 1" }, "0%" },
        { Role::toggleButton, "Bypass", { "begin 4", "change 4 0.5000", "end 4" }, "50%" },
        { Role::toggleButton, "Bypass", { "begin 4", "change 4 0.0000", "end 4" }, "0%" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.title);
        auto& button = element (c.role, c.title, c.role == Role::radioButton ? "Bite" : "");
        ParameterRecorder host (processor);

        ASSERT_TRUE (button.getActions().invoke (juce::AccessibilityActionType::press));
        editor->timerCallback();

        EXPECT_EQ (host.events, c.events);
        EXPECT_EQ (editor->valueView.text, c.readoutText);
        EXPECT_FALSE (editor->valueView.shown);
        // A pressed radio button is always checked afterwards, while Bypass is checked only when
        // its readout is not 0%.
        EXPECT_EQ (button.getCurrentState().isChecked(), c.role == Role::radioButton || std::string (c.readoutText) != "0%");
    }
}

TEST_F (AccessibleActionTest, ZoomButtonOpensTheListAndAnItemChoosesTheZoom)
{
    pressAndWait (element (Role::button, "Zoom"));
    ASSERT_TRUE (listIsOpen());

    // The open list follows its button.
    const auto lines = walkTree (root());
    // The open list comes right after its button, with its items indented under it and 100% as the
    // chosen one.
    const std::vector<std::string> top (lines.begin(), lines.begin() + 8);
    EXPECT_EQ (top, (std::vector<std::string> { "button \"Zoom\"", "list \"Zoom\"", "  listItem \"75%\"",
                                                "  listItem \"100%\" selected", "  listItem \"125%\"", "  listItem \"150%\"",
                                                "  listItem \"175%\"", "  listItem \"200%\"" }));

    // Pressing the button again closes the list unchanged.
    pressAndWait (element (Role::button, "Zoom"));
    EXPECT_FALSE (listIsOpen());
    EXPECT_EQ (editor->windowZoom.zoomList.selectedIndex, 1);

    // Chooses 125% and then 100%, so the zoom is changed and then set back, and each choice also
    // closes the list.
    for (const auto& [item, index] : { std::pair { "125%", 2 }, std::pair { "100%", 1 } })
    {
        pressAndWait (element (Role::button, "Zoom"));
        ASSERT_TRUE (listIsOpen());
        pressAndWait (child (child (root(), Role::list, "Zoom"), Role::listItem, item));
        EXPECT_FALSE (listIsOpen()) << item;
        EXPECT_EQ (editor->windowZoom.zoomList.selectedIndex, index) << item;
    }
}
