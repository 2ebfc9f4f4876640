#pragma once

#include "EComponent.h"

#include <vector>

// Changes that an accessibility client makes to a control, reported to the
// control's owner the way a drag reports them. The first change opens the
// change gesture of every parameter the control drives (beginGesture, then
// mousePressed, per parameter), every change stores the new value in the
// control and reports each driven parameter with valueChanged, and once no
// change has come for holdMilliseconds the gesture closes (mouseReleased, then
// endGesture, per parameter). The owner thus shows its readout while the
// changes come and fades it afterwards, exactly as for a drag; a burst of
// steps is one gesture for the host. The pointer entering the control closes
// the gesture at once, so that a drag never begins inside it.
class AccessibleGesture : private juce::Timer,
                          private juce::MouseListener
{
public:
    // The parameters the control drives, in the order in which its drag reports them.
    AccessibleGesture (EComponent& control, std::vector<int> drivenTags);

    // Closes a gesture that is still open.
    ~AccessibleGesture() override;

    // Sets the control's value for parameter tag and reports it. Ignored
    // while the control has no callback, and for a value that is not finite;
    // the value is limited to 0 to 1.
    void change (int tag, float newValue);

    bool isOpen() const noexcept { return open; }

    static constexpr int holdMilliseconds = 500;

private:
    void timerCallback() override;
    void mouseEnter (const juce::MouseEvent&) override;
    void close();

    EComponent& control;
    const std::vector<int> tags;
    OMUICallback* openedWith = nullptr;   // the callback that received the begin
    bool open = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AccessibleGesture)
};
