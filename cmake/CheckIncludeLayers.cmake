# Checks that includes point down the layers of the tree:
#
#   host -> editor -> displays -> controls -> pixels / engine / resources
#
# A file may include headers of its own folder and of folders below it. The
# three folders at the bottom include none of each other, and the engine,
# which is plain C++, includes no framework header either. Run as a script:
#
#   cmake -DTREE=<source root> [-DALLOWED=<file>:<header>;...] -P CheckIncludeLayers.cmake
#
# ALLOWED names the few upward includes that the framework demands, each as
# the including file's path from the root and the included header's name.

cmake_minimum_required(VERSION 3.22)

set(layers host editor displays controls pixels engine resources)
set(rank_host 4)
set(rank_editor 3)
set(rank_displays 2)
set(rank_controls 1)
set(rank_pixels 0)
set(rank_engine 0)
set(rank_resources 0)

if(NOT TREE)
    message(FATAL_ERROR "CheckIncludeLayers: TREE (the source root) is not set")
endif()

# Which folder each header belongs to.
foreach(layer IN LISTS layers)
    file(GLOB_RECURSE headers RELATIVE ${TREE} ${TREE}/${layer}/*.h)
    foreach(header IN LISTS headers)
        get_filename_component(name ${header} NAME)
        set(home_of_${name} ${layer})
    endforeach()
endforeach()

set(faults "")
foreach(layer IN LISTS layers)
    file(GLOB_RECURSE sources RELATIVE ${TREE} ${TREE}/${layer}/*.h ${TREE}/${layer}/*.cpp)
    foreach(source IN LISTS sources)
        file(STRINGS ${TREE}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" included "${line}")
            get_filename_component(name ${included} NAME)
            if(layer STREQUAL "engine" AND (line MATCHES "<juce_" OR (line MATCHES "\"" AND NOT home_of_${name} STREQUAL "engine")))
                list(APPEND faults "${source} includes ${included}: the engine is plain C++ and includes only its own headers")
                continue()
            endif()
            if(NOT line MATCHES "\"" OR NOT DEFINED home_of_${name})
                continue()
            endif()
            set(target ${home_of_${name}})
            if(target STREQUAL layer OR rank_${target} LESS rank_${layer})
                continue()
            endif()
            if("${source}:${name}" IN_LIST ALLOWED)
                continue()
            endif()
            list(APPEND faults "${source} includes ${target}/${name}, which is not below ${layer}")
        endforeach()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " report)
    message(FATAL_ERROR "Includes that point up the layers:\n  ${report}")
endif()
message(STATUS "Includes point down the layers")
