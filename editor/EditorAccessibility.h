#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

class TavikAudioProcessorEditor;

// What the editor shows accessibility clients: the editor is a group "Tavik"
// of its controls, each named, in reading order (zoom and its open list,
// bypass, version, the pad's two axes, "Range Hz", "Tavik", "Bite", the output
// level, "Output Gain"). The artwork, the display, the readouts and the peak
// lamp are no elements of their own; the meter line is one read-only text
// that says what it and the lamp show.
class EditorAccessibility
{
public:
    explicit EditorAccessibility (TavikAudioProcessorEditor&);

    // Names the controls, hides the components that only draw, and sets the
    // order. The editor calls it once, when its controls are built.
    void describeControls();

    // Tells clients about each control value that changed since the last
    // call, whoever changed it. Part of the editor's periodic update.
    void announceValueChanges();

private:
    // A value shown by an element, and the value last announced for it.
    struct WatchedValue
    {
        juce::Component* element;
        std::function<float()> read;
        float announced;
    };

    void nameElements();
    void setReadingOrder();
    void watchValues();
    void watch (juce::Component& element, std::function<float()> read);

    TavikAudioProcessorEditor& editor;
    std::vector<WatchedValue> watchedValues;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorAccessibility)
};

// The output level element's text for the meter line's value (0 to 1) and
// the peak lamp (0 green, 1 yellow, 2 red): "Output -23 dB, peak lamp green".
// The meter line spans mean output levels from -50 dB to -14 dB.
juce::String outputLevelText (float meterValue, int lampIndex);
