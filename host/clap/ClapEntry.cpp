// The binary's one export, clap_entry, and its plug-in factory: a stereo and
// a mono Tavik.

#include "ClapPlugin.h"

#include <clap/entry.h>
#include <clap/plugin-factory.h>

#include <cstring>

#if JUCE_WINDOWS
 #include <windows.h>
#endif

namespace
{
    using tavik::clap::PluginInstance;

    // Each feature list ends in a null pointer, which is how CLAP marks its end; the two lists
    // differ only in the stereo or mono feature.
    const char* stereoFeatures[] { CLAP_PLUGIN_FEATURE_AUDIO_EFFECT, CLAP_PLUGIN_FEATURE_DISTORTION,
                                   CLAP_PLUGIN_FEATURE_STEREO, nullptr };
    const char* monoFeatures[] { CLAP_PLUGIN_FEATURE_AUDIO_EFFECT, CLAP_PLUGIN_FEATURE_DISTORTION,
                                 CLAP_PLUGIN_FEATURE_MONO, nullptr };


    // The fields in CLAP's order: version, ID, name, vendor, URL, empty manual and support URLs,
    // version string, description and features.
    const clap_plugin_descriptor_t stereo {
        CLAP_VERSION_INIT, TAVIK_CLAP_ID, "Tavik", "Orvalmere", "https://orvalmere.com/plugins/tavik",
        "", "", TAVIK_VERSION_STRING,
        "Low-end effect: a sine shaper on the band below Range Hz modulates that band. Stereo.", stereoFeatures,
    };

    // The mono ID is the stereo one with ".mono" joined on by literal concatenation, so the two
    // IDs always differ.
    const clap_plugin_descriptor_t mono {
        CLAP_VERSION_INIT, TAVIK_CLAP_ID ".mono", "Tavik Mono", "Orvalmere", "https://orvalmere.com/plugins/tavik",
        "", "", TAVIK_VERSION_STRING,
        "Low-end effect: a sine shaper on the band below Range Hz modulates that band. Mono.", monoFeatures,
    };

    // The order here is the factory's index order: 0 is stereo, 1 is mono.
    const clap_plugin_descriptor_t* const descriptors[] { &stereo, &mono };

    const clap_plugin_factory_t factory {
        [] (const clap_plugin_factory_t*) -> uint32_t { return 2; },
        [] (const clap_plugin_factory_t*, uint32_t index) -> const clap_plugin_descriptor_t*
        {
            // An index past the two descriptors gets no descriptor.
            return index < 2 ? descriptors[index] : nullptr;
        },
        [] (const clap_plugin_factory_t*, const clap_host_t* host, const char* id) -> const clap_plugin_t*
        {
            // The instance and its editor call the host's get_extension without checking it, so a
            // host without one gets no plug-in.
            if (host == nullptr || id == nullptr || host->get_extension == nullptr
                || ! clap_version_is_compatible (host->clap_version))
                return nullptr;

            // The mono descriptor makes a one-channel instance and any other match makes a
            // two-channel one. The instance lives on the heap until the plug-in's destroy call
            // deletes it.
            for (const auto* descriptor : descriptors)
                if (std::strcmp (id, descriptor->id) == 0)
                    return (new PluginInstance (host, descriptor, descriptor == &mono ? 1 : 2))->getPlugin();
            return nullptr;
        },
    };

    // The plug-in path is not needed.
    bool initialise (const char*)
    {
       #if JUCE_WINDOWS
        // The framework registers its window classes with this module's handle.
        HMODULE module = nullptr;
        // The factory's address lies inside this module, so the handle found is this module's, not
        // the host's executable's. The reference count is left unchanged, so no release call is
        // needed.
        GetModuleHandleExA (GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR> (&factory), &module);
        juce::Process::setCurrentModuleInstanceHandle (module);
       #endif
        return true;
    }
}

// The deinit call does nothing. get_factory hands out the factory only for the plugin-factory ID,
// and nothing for a null or other ID.
extern "C" CLAP_EXPORT const clap_plugin_entry_t clap_entry {
    CLAP_VERSION_INIT,
    initialise,
    [] {},
    [] (const char* factoryId) -> const void*
    {
        return factoryId != nullptr && std::strcmp (factoryId, CLAP_PLUGIN_FACTORY_ID) == 0 ? &factory : nullptr;
    },
};
