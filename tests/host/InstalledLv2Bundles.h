#pragma once

// The framework's LV2 hosting loads its default folders (~/.lv2, /usr/lib/lv2,
// /usr/local/lib/lv2) before any folder it is given, and where two bundles
// declare the same plug-in the first one loaded wins. A host of the project's
// on that hosting therefore checks that no installed bundle declares the
// plug-in it is to load; the tests run it where there is none
// (tests/support/only_this_build.sh).

#include <juce_audio_processors/juce_audio_processors.h>

namespace tavik::test
{

// The bundles in the framework's default LV2 folders whose manifest names
// `uri`, outside `given` (the folder the host is pointed at).
inline juce::Array<juce::File> installedLv2BundlesDeclaring (const juce::String& uri, const juce::File& given)
{
    juce::Array<juce::File> found;
    const auto defaults = juce::LV2PluginFormat().getDefaultLocationsToSearch();
    for (int i = 0; i < defaults.getNumPaths(); ++i)
    {
        const auto folder = defaults[i];
        if (folder == given || ! folder.isDirectory())
            continue;
        for (const auto& bundle : folder.findChildFiles (juce::File::findDirectories, false, "*.lv2"))
            if (bundle.getChildFile ("manifest.ttl").loadFileAsString().contains ("<" + uri + ">"))
                found.add (bundle);
    }
    return found;
}

// The same as one line for a message: "A, B".
inline juce::String describe (const juce::Array<juce::File>& bundles)
{
    juce::StringArray paths;
    for (const auto& bundle : bundles)
        paths.add (bundle.getFullPathName());
    return paths.joinIntoString (", ");
}

} // namespace tavik::test
