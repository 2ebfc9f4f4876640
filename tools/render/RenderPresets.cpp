/*
 * Looks up factory presets by name, ignoring case and surrounding spaces, and formats the table as
 * a comma-separated name list or as one aligned line per preset.
 */
#include "RenderPresets.h"

#include "ParameterText.h"

const tavik::FactoryPreset* findFactoryPreset (const juce::String& name)
{
    for (const auto& preset : tavik::factoryPresets)
        if (name.trim().equalsIgnoreCase (preset.name))
            return &preset;
    return nullptr;
}

juce::String factoryPresetNames()
{
    juce::StringArray names;
    for (const auto& preset : tavik::factoryPresets)
        names.add (preset.name);
    return names.joinIntoString (", ");
}

juce::String factoryPresetList()
{
    juce::String list;
    for (const auto& preset : tavik::factoryPresets)
        list << juce::String (preset.name).paddedRight (' ', 16) << settingsText (preset.values) << "\n";
    return list;
}
