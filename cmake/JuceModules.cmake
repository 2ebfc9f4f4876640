# The JUCE modules, compiled once into one static library that the plug-in,
# the tests, the benchmarks and the tools all link. The library re-exports the
# module include paths and configuration macros so that every user sees the
# same JUCE configuration it was built with. VST3 hosting, and LV2 hosting on
# Linux, are on for the host tests, which load the built bundles as a host
# would.
add_library(tavik_juce STATIC)

target_link_libraries(tavik_juce
    PRIVATE
        juce::juce_audio_utils
        juce::juce_dsp
    PUBLIC
        juce::juce_recommended_config_flags
        juce::juce_recommended_warning_flags)

target_compile_definitions(tavik_juce
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_PLUGINHOST_VST3=1
        $<$<PLATFORM_ID:Linux>:JUCE_PLUGINHOST_LV2=1>
        JUCE_USE_FLAC=1
        JUCE_USE_OGGVORBIS=1
        $<$<PLATFORM_ID:Linux>:JUCE_JACK=1>
        $<$<PLATFORM_ID:Linux>:JUCE_ALSA=1>
        JUCE_STRICT_REFCOUNTEDPOINTER=1
        JUCE_SILENCE_XCODE_15_LINKER_WARNING=1
    INTERFACE
        $<TARGET_PROPERTY:tavik_juce,COMPILE_DEFINITIONS>)

target_include_directories(tavik_juce
    INTERFACE
        $<TARGET_PROPERTY:tavik_juce,INCLUDE_DIRECTORIES>)

set_target_properties(tavik_juce PROPERTIES
    POSITION_INDEPENDENT_CODE TRUE
    VISIBILITY_INLINES_HIDDEN TRUE
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden)

# Debian's JUCE decodes PNG, JPEG, FLAC and Ogg Vorbis with the system libraries.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(TAVIK_CODECS REQUIRED IMPORTED_TARGET flac vorbisenc vorbisfile vorbis ogg libpng libjpeg zlib)
    target_link_libraries(tavik_juce PUBLIC PkgConfig::TAVIK_CODECS)
elseif(WIN32)
    # In a Windows cross build they are static libraries built from Debian's
    # source packages (tools/windows-libraries.sh), zlib from Debian's MinGW
    # package; listed so that each comes before the libraries it needs.
    foreach(codec FLAC vorbisenc vorbisfile vorbis ogg png16 jpeg z)
        find_library(TAVIK_${codec}_LIBRARY NAMES lib${codec}.a REQUIRED)
        target_link_libraries(tavik_juce PUBLIC ${TAVIK_${codec}_LIBRARY})
    endforeach()
    find_path(TAVIK_CODEC_INCLUDE_DIR png.h REQUIRED)
    target_include_directories(tavik_juce SYSTEM PUBLIC ${TAVIK_CODEC_INCLUDE_DIR})
    target_compile_definitions(tavik_juce PUBLIC FLAC__NO_DLL)
    # FLAC is compiled with GCC's stack protector, whose runtime is a library
    # of its own on Windows (linked statically, as every runtime here).
    target_link_libraries(tavik_juce PUBLIC ssp)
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
