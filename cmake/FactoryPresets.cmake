# Reads the factory presets from engine/FactoryPresets.h, their one source,
# for the files the build writes from them (the LV2's preset descriptions,
# the VST3's preset files).
#
# tavik_read_factory_presets (OUT) sets OUT to a list with one entry per
# preset, in the table's order: "NAME|TAVIK|BITE|RANGE|OUTPUT_GAIN|BYPASS",
# the values as written in the table. A row the build cannot read stops the
# configuration, so the build never drops a preset that the C++ code has.

set(TAVIK_FACTORY_PRESETS_HEADER "${CMAKE_CURRENT_LIST_DIR}/../engine/FactoryPresets.h")

function(tavik_read_factory_presets out)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${TAVIK_FACTORY_PRESETS_HEADER}")
    file(STRINGS "${TAVIK_FACTORY_PRESETS_HEADER}" rows REGEX "^ *\\{ *\"")

    set(number " *([0-9]+\\.?[0-9]*)f *")
    set(presets "")
    foreach(row IN LISTS rows)
        if(NOT row MATCHES "^ *\\{ *\"([^\"|]+)\" *, *\\{${number},${number},${number},${number},${number}\\} *\\} *,? *$")
            message(FATAL_ERROR "${TAVIK_FACTORY_PRESETS_HEADER}: cannot read the preset row\n  ${row}\n"
                                "(one row per line: { \"Name\", { 0.3f, 0.3333f, 0.4f, 1.0f, 0.0f } },)")
        endif()
        list(APPEND presets "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}|${CMAKE_MATCH_3}|${CMAKE_MATCH_4}|${CMAKE_MATCH_5}|${CMAKE_MATCH_6}")
    endforeach()

    if(NOT presets)
        message(FATAL_ERROR "${TAVIK_FACTORY_PRESETS_HEADER}: no preset rows found")
    endif()
    set(${out} "${presets}" PARENT_SCOPE)
endfunction()
