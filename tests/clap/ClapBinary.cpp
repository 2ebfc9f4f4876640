/*
 * Loads a CLAP plug-in binary for tests and takes it through its entry in the order the format
 * asks: find clap_entry, check its version, call init with the binary's path, then get the plug-in
 * factory. Any failure stores a reason in error and stops at that step. clapEntry stays set only
 * once init has succeeded, so the destructor calls deinit only for an entry that was initialised,
 * and then unloads the library.
 */
#include "ClapBinary.h"

#include <cstring>

#if defined (_WIN32)
 #include <windows.h>
#else
 #include <dlfcn.h>
#endif

namespace tavik::test
{

namespace
{
    void* openLibrary (const std::string& path, std::string& error)
    {
       #if defined (_WIN32)
        void* library = reinterpret_cast<void*> (LoadLibraryA (path.c_str()));
        if (library == nullptr)
            error = "LoadLibrary failed with error " + std::to_string (GetLastError());
       #else
        // RTLD_NOW resolves every symbol at load, so a missing one fails here. RTLD_LOCAL keeps
        // the binary's symbols from serving libraries that are loaded later.
        void* library = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            error = dlerror();
       #endif
        return library;
    }

    void* symbolOf (void* library, const char* name)
    {
       #if defined (_WIN32)
        return reinterpret_cast<void*> (GetProcAddress (static_cast<HMODULE> (library), name));
       #else
        return dlsym (library, name);
       #endif
    }

    void closeLibrary (void* library)
    {
       #if defined (_WIN32)
        FreeLibrary (static_cast<HMODULE> (library));
       #else
        dlclose (library);
       #endif
    }
}

ClapBinary::ClapBinary (const std::string& path)
{
    library = openLibrary (path, error);
    if (library == nullptr)
        return;

    clapEntry = static_cast<const clap_plugin_entry_t*> (symbolOf (library, "clap_entry"));
    if (clapEntry == nullptr)
    {
        error = "the binary has no clap_entry";
        return;
    }
    if (! clap_version_is_compatible (clapEntry->clap_version))
    {
        error = "the binary's CLAP version is not compatible";
        clapEntry = nullptr;
        return;
    }
    if (! clapEntry->init (path.c_str()))
    {
        error = "clap_entry.init failed";
        clapEntry = nullptr;
        return;
    }

    pluginFactory = static_cast<const clap_plugin_factory_t*> (clapEntry->get_factory (CLAP_PLUGIN_FACTORY_ID));
    if (pluginFactory == nullptr)
        error = "the binary has no plug-in factory";
}

ClapBinary::~ClapBinary()
{
    if (clapEntry != nullptr)
        clapEntry->deinit();
    if (library != nullptr)
        closeLibrary (library);
}

} // namespace tavik::test
