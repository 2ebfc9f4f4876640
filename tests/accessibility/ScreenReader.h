#pragma once

#include "EditorFixture.h"

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// What a screen reader learns from the accessibility tree, and the host's
// side of the parameters, for tests of an open editor.

// One line per element: role, title, value text and state, e.g.
// `slider "Range Hz" = 460 Hz` or `radioButton "Medium" checked`.
inline std::string describe (const juce::AccessibilityHandler& element)
{
    using Role = juce::AccessibilityRole;
    const auto role = element.getRole();
    const char* roleName = role == Role::group         ? "group"
                         : role == Role::button        ? "button"
                         : role == Role::toggleButton  ? "toggleButton"
                         : role == Role::radioButton   ? "radioButton"
                         : role == Role::slider        ? "slider"
                         : role == Role::label         ? "label"
                         : role == Role::staticText    ? "staticText"
                         : role == Role::list          ? "list"
                         : role == Role::listItem      ? "listItem"
                                                       : "other";

    auto text = juce::String (roleName) + " \"" + element.getTitle() + "\"";

    if (auto* value = element.getValueInterface())
        text << " = " << value->getCurrentValueAsString();

    const auto state = element.getCurrentState();
    if (state.isChecked())
        text << " checked";
    if (state.isSelected())
        text << " selected";

    return text.toStdString();
}

// Every element under `root`, depth first, children indented by two spaces.
inline void walk (const juce::AccessibilityHandler& root, std::vector<std::string>& lines, int depth = 0)
{
    for (auto* child : root.getChildren())
    {
        lines.push_back (std::string ((size_t) depth * 2, ' ') + describe (*child));
        walk (*child, lines, depth + 1);
    }
}

inline std::vector<std::string> walkTree (juce::AccessibilityHandler& root)
{
    std::vector<std::string> lines;
    walk (root, lines);
    return lines;
}

// The child of `parent` with this role and title, or nullptr.
inline juce::AccessibilityHandler* findChild (const juce::AccessibilityHandler& parent, juce::AccessibilityRole role,
                                              const juce::String& title)
{
    for (auto* child : parent.getChildren())
        if (child->getRole() == role && child->getTitle() == title)
            return child;

    return nullptr;
}

// The same, for an element the test needs: its absence fails the test.
inline juce::AccessibilityHandler& child (const juce::AccessibilityHandler& parent, juce::AccessibilityRole role,
                                          const juce::String& title)
{
    if (auto* found = findChild (parent, role, title))
        return *found;

    throw std::runtime_error ("no element \"" + title.toStdString() + "\" under " + describe (parent));
}

// Runs the message loop, timers included, until `done` holds or the time is up.
template <typename Condition>
bool runMessagesUntil (Condition done, int timeoutMilliseconds = 3000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMilliseconds);
    while (! done())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;

        dispatchPendingMessages();
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }
    return true;
}

// Records, in order, what the processor's parameters tell their listeners:
// "begin 2", "change 2 0.4100", "end 2".
class ParameterRecorder : public juce::AudioProcessorParameter::Listener
{
public:
    explicit ParameterRecorder (juce::AudioProcessor& processorToWatch) : processor (processorToWatch)
    {
        for (auto* p : processor.getParameters())
            p->addListener (this);
    }

    ~ParameterRecorder() override
    {
        for (auto* p : processor.getParameters())
            p->removeListener (this);
    }

    void parameterValueChanged (int index, float value) override
    {
        events.push_back ("change " + std::to_string (index) + " " + juce::String (value, 4).toStdString());
    }

    void parameterGestureChanged (int index, bool starting) override
    {
        events.push_back ((starting ? "begin " : "end ") + std::to_string (index));
    }

    bool ended (int index) const
    {
        return std::find (events.begin(), events.end(), "end " + std::to_string (index)) != events.end();
    }

    std::vector<std::string> events;

private:
    juce::AudioProcessor& processor;
};
