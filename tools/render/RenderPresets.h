#pragma once

// The factory presets as tavik-render names and lists them.

#include "FactoryPresets.h"

#include <juce_core/juce_core.h>

// The preset of that name, in any case; nullptr when there is none.
const tavik::FactoryPreset* findFactoryPreset (const juce::String& name);

// The presets' names, in the table's order, separated by ", ".
juce::String factoryPresetNames();

// One line per preset: its name, then its values as the editor shows them.
juce::String factoryPresetList();
