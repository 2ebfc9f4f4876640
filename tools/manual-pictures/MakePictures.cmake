# Makes every picture of the user's manual from the renderer's output: test
# tones and the built-in demo run through tavik-render at the settings the
# manual discusses, then drawn by tavik_manual_pictures.
#
# cmake -DPICTURES=... -DRENDER=... -DFONT=... -DEDITOR=... -DWORK=... -DOUT=... [-DCOMPARE=...]
#       -P MakePictures.cmake
#
# PICTURES and RENDER are the two programs, FONT the labels' TrueType font,
# EDITOR the editor's picture to label, WORK a scratch folder (emptied), OUT
# where the pictures go. With COMPARE, the pictures are made in OUT and must
# have the same bytes as those of the same names in COMPARE.

cmake_minimum_required(VERSION 3.22)

foreach(variable PICTURES RENDER FONT EDITOR WORK OUT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "MakePictures.cmake needs -D${variable}=...")
    endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK} ${OUT})

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        string(REPLACE ";" " " command "${ARGN}")
        message(FATAL_ERROR "failed (${status}): ${command}\n${output}")
    endif()
endfunction()

# The settings the spectra show: three amounts at the default "Bite", and the
# three "Bite" modes at one amount, each signal at one "Range Hz".
set(amounts 25 50 100)
set(bites soft medium hard)
set(biteAmount 50)

function(render_settings input prefix range)
    foreach(amount IN LISTS amounts)
        run(${RENDER} ${ARGN} ${input} ${WORK}/${prefix}-tavik-${amount}.wav --tavik ${amount} --bite medium --range ${range} --bits 32)
    endforeach()
    foreach(bite IN LISTS bites)
        run(${RENDER} ${ARGN} ${input} ${WORK}/${prefix}-bite-${bite}.wav --tavik ${biteAmount} --bite ${bite} --range ${range} --bits 32)
    endforeach()
endfunction()

# A low sine: 55 Hz (the A an octave below a bass guitar's open A string), at -12 dBFS.
run(${PICTURES} sine ${WORK}/sine.wav 55 2 -12)
render_settings(${WORK}/sine.wav sine 460)

# The demo's bass line, kick and hi-hat, at the demo's own "Range Hz" (200);
# "before" is the demo with Tavik bypassed.
run(${RENDER} --demo ${WORK}/demo.wav --bypass --bits 32)
render_settings("" demo 200 --demo)

function(spectra name title floor beforeLabel before prefix range)
    set(panels)
    foreach(amount IN LISTS amounts)
        list(APPEND panels "\"Tavik\" ${amount}, \"Bite\" medium, \"Range Hz\" ${range}" ${WORK}/${prefix}-tavik-${amount}.wav)
    endforeach()
    run(${PICTURES} spectra ${FONT} ${OUT}/${name}-tavik.png "${title}: three \"Tavik\" settings" ${floor} "${beforeLabel}" ${before} ${panels})

    set(panels)
    foreach(bite IN LISTS bites)
        list(APPEND panels "\"Tavik\" ${biteAmount}, \"Bite\" ${bite}, \"Range Hz\" ${range}" ${WORK}/${prefix}-bite-${bite}.wav)
    endforeach()
    run(${PICTURES} spectra ${FONT} ${OUT}/${name}-bite.png "${title}: each \"Bite\" mode" ${floor} "${beforeLabel}" ${before} ${panels})
endfunction()

spectra(spectrum-sine "A 55 Hz sine at -12 dBFS" -120 "the sine" ${WORK}/sine.wav sine 460)
spectra(spectrum-bass "The demo's bass line" -100 "bypassed" ${WORK}/demo.wav demo 200)
run(${PICTURES} crossover ${FONT} ${OUT}/crossover.png 460)
run(${PICTURES} editor ${FONT} ${EDITOR} ${OUT}/editor-labelled.png)

if(DEFINED COMPARE)
    file(GLOB made RELATIVE ${OUT} ${OUT}/*.png)
    file(GLOB committed RELATIVE ${COMPARE} ${COMPARE}/*.png)
    if(NOT made STREQUAL committed)
        message(FATAL_ERROR "different pictures:\n  made: ${made}\n  in ${COMPARE}: ${committed}")
    endif()
    foreach(name IN LISTS made)
        execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${name} ${COMPARE}/${name} RESULT_VARIABLE differs)
        if(NOT differs EQUAL 0)
            list(APPEND stale ${name})
        endif()
    endforeach()
    if(stale)
        message(FATAL_ERROR "the manual's pictures are not current: ${stale}\n"
                            "make them again with: cmake --build BUILD --target tavik_manual_pictures_update")
    endif()
endif()

file(REMOVE_RECURSE ${WORK})
