# The JUCE modules, compiled once into static libraries that the plug-in,
# the tests, the benchmarks and the tools link. The libraries re-export the
# module include paths and configuration macros so that every user sees the
# same JUCE configuration they were built with.
#
# The audio processors module is built twice, since the plug-in hosting it
# can hold is switched on and off by its configuration macros:
#  - tavik_juce, without hosting: what the plug-ins and the tools link;
#  - tavik_juce_hosting, with VST3 hosting, and LV2 hosting on Linux (with the
#    lilv, serd and sord it carries): for the tests, which load the built
#    bundles as a host would.
# Both sit on tavik_juce_base, all the other modules, which the hosting
# macros do not touch. A program links one of the two, never both.
add_library(tavik_juce_base STATIC)

target_link_libraries(tavik_juce_base
    PRIVATE
        juce::juce_dsp
        juce::juce_audio_devices
        juce::juce_audio_formats
        juce::juce_gui_extra
    PUBLIC
        juce::juce_recommended_config_flags
        juce::juce_recommended_warning_flags)

target_compile_definitions(tavik_juce_base
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_USE_FLAC=1
        JUCE_USE_OGGVORBIS=1
        $<$<PLATFORM_ID:Linux>:JUCE_JACK=1>
        $<$<PLATFORM_ID:Linux>:JUCE_ALSA=1>
        JUCE_STRICT_REFCOUNTEDPOINTER=1
        JUCE_SILENCE_XCODE_15_LINKER_WARNING=1
    INTERFACE
        $<TARGET_PROPERTY:tavik_juce_base,COMPILE_DEFINITIONS>)

target_include_directories(tavik_juce_base
    INTERFACE
        $<TARGET_PROPERTY:tavik_juce_base,INCLUDE_DIRECTORIES>)

set(tavik_juce_properties
    POSITION_INDEPENDENT_CODE TRUE
    VISIBILITY_INLINES_HIDDEN TRUE
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden)
set_target_properties(tavik_juce_base PROPERTIES ${tavik_juce_properties})

# The audio processors and audio utilities modules, their sources taken from
# the framework's module targets so that nothing else of theirs is compiled
# again. tavik_add_juce_processors (NAME HOSTING), HOSTING 1 or 0.
get_target_property(tavik_processors_sources juce::juce_audio_processors INTERFACE_SOURCES)
get_target_property(tavik_utils_sources juce::juce_audio_utils INTERFACE_SOURCES)

function(tavik_add_juce_processors name hosting)
    add_library(${name} STATIC ${tavik_processors_sources} ${tavik_utils_sources})
    # The VST3 and ARA headers are also the plug-in wrappers'; the lilv ones
    # only the hosting's own.
    target_link_libraries(${name}
        PRIVATE juce_lilv_headers
        PUBLIC tavik_juce_base juce_vst3_headers juce_ara_headers)
    if(hosting AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
        set(lv2_hosting 1)
    else()
        set(lv2_hosting 0)
    endif()
    target_compile_definitions(${name} PUBLIC
        JUCE_MODULE_AVAILABLE_juce_audio_processors=1
        JUCE_MODULE_AVAILABLE_juce_audio_utils=1
        JUCE_PLUGINHOST_VST3=${hosting}
        JUCE_PLUGINHOST_LV2=${lv2_hosting})
    set_target_properties(${name} PROPERTIES ${tavik_juce_properties})
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        target_link_libraries(${name} PUBLIC ${CMAKE_DL_LIBS})
    endif()
endfunction()

tavik_add_juce_processors(tavik_juce 0)
tavik_add_juce_processors(tavik_juce_hosting 1)
# Built only for the programs that link it.
set_target_properties(tavik_juce_hosting PROPERTIES EXCLUDE_FROM_ALL TRUE)

# Debian's JUCE decodes PNG, JPEG, FLAC and Ogg Vorbis with the system libraries.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(TAVIK_CODECS REQUIRED IMPORTED_TARGET flac vorbisenc vorbisfile vorbis ogg libpng libjpeg zlib)
    target_link_libraries(tavik_juce_base PUBLIC PkgConfig::TAVIK_CODECS)
elseif(WIN32)
    # In a Windows cross build they are static libraries built from Debian's
    # source packages (tools/windows-libraries.sh), zlib from Debian's MinGW
    # package; listed so that each comes before the libraries it needs.
    foreach(codec FLAC vorbisenc vorbisfile vorbis ogg png16 jpeg z)
        find_library(TAVIK_${codec}_LIBRARY NAMES lib${codec}.a REQUIRED)
        target_link_libraries(tavik_juce_base PUBLIC ${TAVIK_${codec}_LIBRARY})
    endforeach()
    find_path(TAVIK_CODEC_INCLUDE_DIR png.h REQUIRED)
    target_include_directories(tavik_juce_base SYSTEM PUBLIC ${TAVIK_CODEC_INCLUDE_DIR})
    target_compile_definitions(tavik_juce_base PUBLIC FLAC__NO_DLL)
    # FLAC is compiled with GCC's stack protector, whose runtime is a library
    # of its own on Windows (linked statically, as every runtime here).
    target_link_libraries(tavik_juce_base PUBLIC ssp)
endif()

# The Standalone app's JACK client carries the product's name rather than the
# framework's default. Set on the one module source that opens the client, so
# the rest of the library keeps its objects.
set_source_files_properties("${JUCE_MODULES_DIR}/juce_audio_devices/juce_audio_devices.cpp"
    PROPERTIES COMPILE_DEFINITIONS "JUCE_JACK_CLIENT_NAME=\"Tavik\"")

# juce_core records the day and time it was compiled (Time::getCompilationDate,
# from __DATE__ and __TIME__), which would make every build's binaries differ
# from the one before. Nothing reads it; the one source that holds it gets a
# fixed date, the start of the Unix epoch, so that a build is reproducible.
set_source_files_properties("${JUCE_MODULES_DIR}/juce_core/juce_core.cpp"
    PROPERTIES
        COMPILE_OPTIONS "-Wno-builtin-macro-redefined"
        COMPILE_DEFINITIONS "__DATE__=\"Jan  1 1970\";__TIME__=\"00:00:00\"")

# The instrumented builds compile without optimisation (cmake/Sanitizers.cmake)
# but for the framework's drawing and component code, which keeps -O1 like the
# project's per-pixel code: unoptimised, a tick's paint does not reach the
# display server in the time the editor's binding tests give it.
if(TAVIK_SANITIZE)
    set_property(SOURCE "${JUCE_MODULES_DIR}/juce_graphics/juce_graphics.cpp"
                        "${JUCE_MODULES_DIR}/juce_gui_basics/juce_gui_basics.cpp"
                 APPEND PROPERTY COMPILE_OPTIONS -O1)
endif()
