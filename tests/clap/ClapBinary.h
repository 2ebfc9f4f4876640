#pragma once

// A CLAP binary loaded as a host loads it (dlopen or LoadLibrary and the
// CLAP C API, no framework in between), with its entry initialised for as
// long as it is loaded.

#include <clap/entry.h>
#include <clap/plugin-factory.h>

#include <string>

namespace tavik::test
{

class ClapBinary
{
public:
    explicit ClapBinary (const std::string& path);
    ~ClapBinary();

    ClapBinary (const ClapBinary&) = delete;
    ClapBinary& operator= (const ClapBinary&) = delete;

    // The plug-in factory, or nothing when the binary did not load; then
    // `error` says why.
    const clap_plugin_factory_t* factory() const { return pluginFactory; }
    const clap_plugin_entry_t* entry() const { return clapEntry; }
    std::string error;

private:
    void* library = nullptr;
    const clap_plugin_entry_t* clapEntry = nullptr;
    const clap_plugin_factory_t* pluginFactory = nullptr;
};

} // namespace tavik::test
