/*
 * Describes the editor to accessibility clients and tells them when control values change.
 * describeControls runs once the controls exist. It names them, hides the components that only
 * draw, numbers the focus order, and records each watched control's current value.
 * announceValueChanges rereads every recorded value on each call and raises valueChanged only
 * where the value differs from the one last announced. outputLevelText builds the meter line's
 * spoken text.
 */
#include "EditorAccessibility.h"

#include "ParameterMapping.h"
#include "TavikAudioProcessorEditor.h"

#include <cmath>

EditorAccessibility::EditorAccessibility (TavikAudioProcessorEditor& editorToDescribe) : editor (editorToDescribe)
{
}

void EditorAccessibility::describeControls()
{
    // Only a focus container lists the elements inside it; this changes
    // nothing about keyboard focus.
    editor.setFocusContainerType (juce::Component::FocusContainerType::focusContainer);
    editor.setTitle ("Tavik");

    // nameElements and watchValues read the pad's axis tags once, so the tags must be set first; a
    // later change of tags is not followed.
    nameElements();
    setReadingOrder();
    watchValues();
}

void EditorAccessibility::nameElements()
{
    auto& e = editor;
    const auto name = [] (int tag) { return juce::String (tavik::parameterTable[(size_t) tag].name); };

    e.windowZoom.zoomButton.setTitle ("Zoom");
    e.windowZoom.zoomList.setTitle ("Zoom");
    e.bypassSwitch.setTitle (name (tavik::bypassParameter));
    e.xyPad.setTitle ("XY pad");
    e.xyPad.accessibleAxes.getAxisElement (0).setTitle (name (e.xyPad.getHorizontalTag()));
    e.xyPad.accessibleAxes.getAxisElement (1).setTitle (name (e.xyPad.getVerticalTag()));

    for (auto* knob : { &e.rangeKnob, &e.amountKnob, &e.outputKnob })
        knob->setTitle (name (knob->getTag()));

    e.biteButtons.setTitle (name (tavik::biteParameter));
    const char* const biteNames[] = { "Soft", "Medium", "Hard" };
    // Stops at the shorter of the button count and the three names; any further buttons get no
    // title.
    for (int i = 0; i < e.biteButtons.getNumButtons() && i < (int) std::size (biteNames); ++i)
        e.biteButtons.getButton (i)->setTitle (biteNames[i]);

    for (juce::Component* drawingOnly : std::initializer_list<juce::Component*> { &e.frameOverlay, &e.visuals, &e.peakLamp,
                                                                                  &e.valueView, &e.amountValueView })
        drawingOnly->setAccessible (false);

    e.outputMeter.accessibleText = [&e]
    {
        int lamp = 0;
        // Finds the shown lamp by comparing images. An image matching neither of the first two
        // counts as red (index 2).
        while (lamp < 2 && e.peakLamp.getImage() != e.peakLampImages[(size_t) lamp])
            ++lamp;

        return outputLevelText (e.outputMeter.level, lamp);
    };
}

void EditorAccessibility::setReadingOrder()
{
    auto& e = editor;

    // Top left to bottom right; the zoom list's plate holds the open list.
    int order = 0;
    // Numbers run 1 to 10 in list order. The zoom list's plate takes the list's place.
    for (juce::Component* c : std::initializer_list<juce::Component*> { &e.windowZoom.zoomButton, &e.windowZoom.zoomList.plate,
                                                                        &e.bypassSwitch, &e.versionLabel, &e.xyPad,
                                                                        &e.rangeKnob, &e.amountKnob, &e.biteButtons,
                                                                        &e.outputMeter, &e.outputKnob })
        c->setExplicitFocusOrder (++order);
}

void EditorAccessibility::watchValues()
{
    auto& e = editor;

    for (auto* knob : { &e.rangeKnob, &e.amountKnob, &e.outputKnob })
        watch (*knob, [knob] { return knob->getValue(); });

    for (int axis = 0; axis < 2; ++axis)
    {
        const int tag = axis == 0 ? e.xyPad.getHorizontalTag() : e.xyPad.getVerticalTag();
        // The tag is captured by value, so each read asks the pad for that axis through
        // getValueForTag.
        watch (e.xyPad.accessibleAxes.getAxisElement (axis), [&pad = e.xyPad, tag] { return pad.getValueForTag (tag); });
    }

    for (int i = 0; i < e.biteButtons.getNumButtons(); ++i)
    {
        auto* button = e.biteButtons.getButton (i);
        // Maps selection to 1 or 0, so both selecting and deselecting a button are announced.
        watch (*button, [button] { return button->selected ? 1.0f : 0.0f; });
    }

    watch (e.bypassSwitch, [&bypass = e.bypassSwitch] { return bypass.getValue(); });
}

void EditorAccessibility::watch (juce::Component& element, std::function<float()> read)
{
    // The starting value is the baseline, so the first announcement call reports only changes made
    // after describeControls.
    const float now = read();
    watchedValues.push_back ({ &element, std::move (read), now });
}

void EditorAccessibility::announceValueChanges()
{
    for (auto& watched : watchedValues)
    {
        const float now = watched.read();
        // Exact comparison: any difference at all counts as a change.
        if (now == watched.announced)
            continue;

        // The value is marked announced even when the element has no handler, so that change is
        // dropped, not retried.
        watched.announced = now;
        if (auto* handler = watched.element->getAccessibilityHandler())
            handler->notifyAccessibilityEvent (juce::AccessibilityEvent::valueChanged);
    }
}

juce::String outputLevelText (float meterValue, int lampIndex)
{
    const char* const lampColours[] = { "green", "yellow", "red" };
    const auto lamp = juce::String (", peak lamp ") + lampColours[juce::jlimit (0, 2, lampIndex)];

    // Written as a negated test so that zero, negative values and NaN all read as silent.
    if (! (meterValue > 0.0f))
        return "Output silent" + lamp;

    // Example: meter value 0.75 gives 36 × 0.75 − 50 = −23, "Output -23 dB". A value of 1 or more
    // is capped to give −14 and "dB or more".
    const auto decibels = juce::String ((int) std::round (36.0f * juce::jmin (meterValue, 1.0f) - 50.0f));
    return "Output " + decibels + (meterValue >= 1.0f ? " dB or more" : " dB") + lamp;
}

//==============================================================================
std::unique_ptr<juce::AccessibilityHandler> TavikAudioProcessorEditor::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::group);
}

std::unique_ptr<juce::AccessibilityHandler> TavikAudioProcessorEditor::ContentView::createAccessibilityHandler()
{
    // Ignored, so the content view adds no level of its own between the editor's group and its
    // controls.
    return createIgnoredAccessibilityHandler (*this);
}
