# Writes the bundle's descriptions of the stereo and the mono plug-in: their
# metadata, their audio ports, one control input port per host parameter in
# parameter order (the parameters' names, 0 to 1, their defaults), and the
# output level; and the factory presets of both, each the five control
# values by port symbol. tavik_lv2_write_bundle_turtle (DIR URI BINARY VERSION)

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/FactoryPresets.cmake)

# symbol, name and default of each parameter, in parameter order
set(_tavik_lv2_parameters
    "tavik|Tavik|0.3"
    "bite|Bite|0.3333"
    "range_hz|Range Hz|0.4"
    "output_gain|Output Gain|1.0"
    "bypass|Bypass|0.0")

function(_tavik_lv2_port out index kind symbol name extra)
    set(${out} "${${out}}        [
            a lv2:${kind} ;
            lv2:index ${index} ;
            lv2:symbol \"${symbol}\" ;
            lv2:name \"${name}\"${extra}
        ] ,\n" PARENT_SCOPE)
endfunction()

function(_tavik_lv2_plugin out uri name comment channels)
    if(channels EQUAL 1)
        set(audio_ports "in|Input|Input;out|Output|Output")
    else()
        set(audio_ports "in_l|Input L|Input;in_r|Input R|Input;out_l|Output L|Output;out_r|Output R|Output")
    endif()

    set(ports "")
    set(index 0)
    foreach(port IN LISTS audio_ports)
        string(REPLACE "|" ";" fields "${port}")
        list(GET fields 0 symbol)
        list(GET fields 1 port_name)
        list(GET fields 2 direction)
        _tavik_lv2_port(ports ${index} "AudioPort, lv2:${direction}Port" "${symbol}" "${port_name}" "")
        math(EXPR index "${index} + 1")
    endforeach()

    foreach(parameter IN LISTS _tavik_lv2_parameters)
        string(REPLACE "|" ";" fields "${parameter}")
        list(GET fields 0 symbol)
        list(GET fields 1 port_name)
        list(GET fields 2 default)
        set(extra " ;
            lv2:default ${default} ;
            lv2:minimum 0.0 ;
            lv2:maximum 1.0")
        if(symbol STREQUAL "bite")
            # The three modes at the values the editor's buttons write, so
            # that a generic view shows the words the editor shows.
            string(APPEND extra " ;
            lv2:scalePoint [ rdfs:label \"Soft\" ; rdf:value 0.0 ] ,
                [ rdfs:label \"Medium\" ; rdf:value 0.3333 ] ,
                [ rdfs:label \"Hard\" ; rdf:value 0.6667 ]")
        elseif(symbol STREQUAL "bypass")
            string(APPEND extra " ;
            lv2:portProperty lv2:toggled")
        endif()
        _tavik_lv2_port(ports ${index} "ControlPort, lv2:InputPort" "${symbol}" "${port_name}" "${extra}")
        math(EXPR index "${index} + 1")
    endforeach()

    _tavik_lv2_port(ports ${index} "ControlPort, lv2:OutputPort" "output_level" "Output Level" " ;
            lv2:default -90.0 ;
            lv2:minimum -90.0 ;
            lv2:maximum 6.0 ;
            units:unit units:db ;
            lv2:portProperty lv2:connectionOptional , pprops:notAutomatic")
    string(REGEX REPLACE " ,\n$" " .\n" ports "${ports}")

    set(${out} "${${out}}
<${uri}>
    a lv2:Plugin , lv2:DistortionPlugin ;
    doap:name \"${name}\" ;
    rdfs:comment \"${comment}\" ;
    doap:maintainer <https://orvalmere.com> ;
    doap:license <https://spdx.org/licenses/GPL-3.0-or-later> ;
    doap:release [ doap:revision \"${TAVIK_LV2_VERSION}\" ] ;
    lv2:minorVersion ${TAVIK_LV2_MINOR} ;
    lv2:microVersion ${TAVIK_LV2_MICRO} ;
    lv2:optionalFeature lv2:hardRTCapable , urid:map , log:log ;
    lv2:extensionData state:interface ;
    ui:ui <${TAVIK_LV2_URI}#ui> ;
    lv2:port
${ports}" PARENT_SCOPE)
endfunction()

# The presets of one plug-in: their entries for the manifest, which names
# each preset and the plug-in it applies to, and their values for presets.ttl.
# A preset's URI is the plug-in's with "#preset-" and its name in lower case,
# words joined by "-" (the mono plug-in's: "#mono-preset-").
function(_tavik_lv2_presets manifest_out values_out plugin_uri fragment)
    tavik_read_factory_presets(presets)
    set(symbols "")
    foreach(parameter IN LISTS _tavik_lv2_parameters)
        string(REPLACE "|" ";" fields "${parameter}")
        list(GET fields 0 symbol)
        list(APPEND symbols "${symbol}")
    endforeach()

    set(base "${TAVIK_LV2_URI}")
    foreach(preset IN LISTS presets)
        string(REPLACE "|" ";" fields "${preset}")
        list(POP_FRONT fields name)
        string(TOLOWER "${name}" slug)
        string(REGEX REPLACE "[^a-z0-9]+" "-" slug "${slug}")
        set(preset_uri "${base}#${fragment}${slug}")

        string(APPEND ${manifest_out} "
<${preset_uri}>
    a pset:Preset ;
    lv2:appliesTo <${plugin_uri}> ;
    rdfs:label \"${name}\" ;
    rdfs:seeAlso <presets.ttl> .
")
        set(ports "")
        foreach(symbol value IN ZIP_LISTS symbols fields)
            string(APPEND ports "        [ lv2:symbol \"${symbol}\" ; pset:value ${value} ] ,\n")
        endforeach()
        string(REGEX REPLACE " ,\n$" " .\n" ports "${ports}")
        string(APPEND ${values_out} "
<${preset_uri}>
    a pset:Preset ;
    lv2:appliesTo <${plugin_uri}> ;
    rdfs:label \"${name}\" ;
    lv2:port
${ports}")
    endforeach()
    set(${manifest_out} "${${manifest_out}}" PARENT_SCOPE)
    set(${values_out} "${${values_out}}" PARENT_SCOPE)
endfunction()

function(tavik_lv2_write_bundle_turtle dir uri binary version)
    set(TAVIK_LV2_URI "${uri}")
    set(TAVIK_LV2_BINARY "${binary}")
    set(TAVIK_LV2_VERSION "${version}")
    string(REPLACE "." ";" version_parts "${version}")
    list(GET version_parts 1 TAVIK_LV2_MINOR)
    list(GET version_parts 2 TAVIK_LV2_MICRO)

    set(plugins "")
    _tavik_lv2_plugin(plugins "${uri}" "Tavik"
        "Low-end effect: a sine shaper on the band below Range Hz modulates that band. Stereo." 2)
    _tavik_lv2_plugin(plugins "${uri}#mono" "Tavik Mono"
        "Low-end effect: a sine shaper on the band below Range Hz modulates that band. Mono." 1)
    set(TAVIK_LV2_PLUGINS "${plugins}")

    set(TAVIK_LV2_PRESET_ENTRIES "")
    set(TAVIK_LV2_PRESETS "")
    _tavik_lv2_presets(TAVIK_LV2_PRESET_ENTRIES TAVIK_LV2_PRESETS "${uri}" "preset-")
    _tavik_lv2_presets(TAVIK_LV2_PRESET_ENTRIES TAVIK_LV2_PRESETS "${uri}#mono" "mono-preset-")

    set(here "${CMAKE_CURRENT_FUNCTION_LIST_DIR}")
    foreach(file manifest dsp ui presets)
        configure_file("${here}/${file}.ttl.in" "${dir}/${file}.ttl" @ONLY)
    endforeach()
endfunction()
