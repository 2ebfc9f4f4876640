#pragma once

// A host's side of the LV2 state interface for the tests: a URID map, a log
// that keeps the plug-in's warnings, a state to restore from and the state a
// save stores; and the state string that Tavik 1.1.2 saved.

#include "Lv2Binary.h"

#include <lv2/log/log.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdarg>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace tavik::test
{

// The key under which 1.1.2 kept its state string.
inline std::string savedStateKey() { return std::string (TAVIK_LV2_URI) + ":StateString"; }

// The state string 1.1.2 saved in the session in the folder saved-by-1.1.2.
inline std::string savedStateString (const char* folder)
{
    std::ifstream file (std::string (folder) + "/ardour/plugins/191/state1/state.ttl");
    std::stringstream text;
    text << file.rdbuf();
    const auto ttl = text.str();
    const std::string before = ":StateString> \"";
    const auto start = ttl.find (before);
    if (start == std::string::npos)
        return {};
    const auto first = start + before.size();
    return ttl.substr (first, ttl.find ('"', first) - first);
}

// A host's URID map, log and state store, as much of them as a state
// save and restore use.
struct Host
{
    Host()
    {
        map = { this, [] (LV2_URID_Map_Handle h, const char* uri) { return static_cast<Host*> (h)->urid (uri); } };
        log = { this, &Host::print, &Host::vprint };
        features = {{ { LV2_URID__map, &map }, { LV2_LOG__log, &log } }};
        featureList = {{ &features[0], &features[1], nullptr }};
    }

    LV2_URID urid (const std::string& uri)
    {
        const auto found = std::find (uris.begin(), uris.end(), uri);
        if (found != uris.end())
            return (LV2_URID) (found - uris.begin() + 1);
        uris.push_back (uri);
        return (LV2_URID) uris.size();
    }

    static int vprint (LV2_Log_Handle h, LV2_URID, const char* format, va_list args)
    {
        char text[2048];
        const int n = std::vsnprintf (text, sizeof (text), format, args);
        static_cast<Host*> (h)->warnings.push_back (text);
        return n;
    }

    static int print (LV2_Log_Handle h, LV2_URID type, const char* format, ...)
    {
        va_list args;
        va_start (args, format);
        const int n = vprint (h, type, format, args);
        va_end (args);
        return n;
    }

    struct Property { std::string value; LV2_URID type; };
    std::map<LV2_URID, Property> state;

    LV2_State_Status restore (Lv2Instance& plugin)
    {
        const auto* interface = static_cast<const LV2_State_Interface*> (plugin.extensionData (LV2_STATE__interface));
        EXPECT_NE (interface, nullptr);
        return interface->restore (plugin.getHandle(), [] (LV2_State_Handle h, uint32_t key, size_t* size, uint32_t* type, uint32_t* flags) -> const void*
        {
            auto& properties = static_cast<Host*> (h)->state;
            const auto found = properties.find (key);
            if (found == properties.end())
                return nullptr;
            *size = found->second.value.size() + 1;
            *type = found->second.type;
            *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
            return found->second.value.c_str();
        }, this, 0, featureList.data());
    }

    // What a save stores, in a state of its own.
    std::map<LV2_URID, Property> save (Lv2Instance& plugin)
    {
        saved.clear();
        const auto* interface = static_cast<const LV2_State_Interface*> (plugin.extensionData (LV2_STATE__interface));
        EXPECT_EQ (interface->save (plugin.getHandle(), [] (LV2_State_Handle h, uint32_t key, const void* value, size_t size, uint32_t type, uint32_t)
        {
            auto& properties = static_cast<Host*> (h)->saved;
            properties[key] = { std::string (static_cast<const char*> (value), size - 1), type };
            return LV2_STATE_SUCCESS;
        }, this, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, featureList.data()), LV2_STATE_SUCCESS);
        return saved;
    }

    std::vector<std::string> uris;
    std::vector<std::string> warnings;
    std::map<LV2_URID, Property> saved;
    LV2_URID_Map map {};
    LV2_Log_Log log {};
    std::array<LV2_Feature, 2> features {};
    std::array<const LV2_Feature*, 3> featureList {};
};

} // namespace tavik::test
