# Use ccache when it is installed. Hashing the compiler's working directory is
# switched off so that separate build folders share their cached objects, and
# paths inside the source tree are taken relative to it, so that separate
# checkouts (a fresh clone, say) share them too. The depend mode takes the
# headers a source includes from the compiler's own dependency file instead
# of running the preprocessor once more, which makes a first build, where
# nothing is cached yet, cost little more than one without ccache.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(launcher "${CMAKE_COMMAND}" -E env CCACHE_NOHASHDIR=true "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}" CCACHE_SLOPPINESS=pch_defines,time_macros
        CCACHE_DEPEND=true "${CCACHE_PROGRAM}")
    set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()
