# Optional instrumented builds, applied to every target including the JUCE
# modules library:
#   -DTAVIK_SANITIZE=address,undefined   AddressSanitizer + UndefinedBehaviorSanitizer
#   -DTAVIK_SANITIZE=thread              ThreadSanitizer
#   -DTAVIK_FUZZ=ON                      libFuzzer targets (clang only)
set(TAVIK_SANITIZE "" CACHE STRING "Sanitizers to build everything with (e.g. address,undefined or thread)")
option(TAVIK_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

if(TAVIK_SANITIZE)
    # Line tables are all a sanitizer's report needs of the debug information,
    # and much cheaper to make than the whole of it.
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        set(tavik_sanitizer_debug_info -gline-tables-only)
    else()
        set(tavik_sanitizer_debug_info -g)
    endif()
    add_compile_options(-fsanitize=${TAVIK_SANITIZE} -fno-omit-frame-pointer ${tavik_sanitizer_debug_info})
    add_link_options(-fsanitize=${TAVIK_SANITIZE})
    if(TAVIK_SANITIZE MATCHES "undefined")
        add_compile_options(-fno-sanitize-recover=undefined)
        if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
            add_compile_options(-fsanitize-ignorelist=${CMAKE_CURRENT_LIST_DIR}/sanitizer-ignorelist.txt)
        endif()
    endif()
endif()

# tavik_optimise_under_sanitizers (TARGET...): the instrumented builds compile
# without optimisation, which takes a third of the time; these targets, the
# code that runs per sample or per pixel, keep -O1, so that the tests that
# render or paint a lot run at a usable speed.
function(tavik_optimise_under_sanitizers)
    if(TAVIK_SANITIZE)
        foreach(target IN LISTS ARGN)
            target_compile_options(${target} PRIVATE -O1)
        endforeach()
    endif()
endfunction()

if(TAVIK_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "TAVIK_FUZZ needs clang (configure with CXX=clang++ CC=clang)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
