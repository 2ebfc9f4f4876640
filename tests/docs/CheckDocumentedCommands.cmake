# Runs the tavik-render commands that the README and the manual show, as they
# show them: every line of a ```sh block that starts with "tavik-render ", in
# the order the pages give them, in one scratch folder (so a later example
# may read what an earlier one wrote). Each must succeed without a warning
# (an example that clips is a poor example). The pages' examples
# read bass.wav, a file of the reader's own; here it is the demo, bypassed.
#
# cmake -DRENDER=... -DTREE=... -DPAGES=README.md,docs/manual.md -DWORK=... -P CheckDocumentedCommands.cmake

cmake_minimum_required(VERSION 3.22)

string(REPLACE "," ";" PAGES "${PAGES}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${RENDER} --demo ${WORK}/bass.wav --bypass RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot make bass.wav for the examples (${status})")
endif()

set(count 0)
foreach(page IN LISTS PAGES)
    file(STRINGS ${TREE}/${page} lines REGEX "^(```|tavik-render )")
    set(inShell FALSE)
    foreach(line IN LISTS lines)
        if(line MATCHES "^```sh")
            set(inShell TRUE)
        elseif(line MATCHES "^```")
            set(inShell FALSE)
        elseif(inShell)
            # A comment after the command is the page's, not the shell's.
            string(REGEX REPLACE " +#.*$" "" command "${line}")
            separate_arguments(arguments UNIX_COMMAND "${command}")
            list(POP_FRONT arguments)
            execute_process(COMMAND ${RENDER} ${arguments} WORKING_DIRECTORY ${WORK}
                            RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
            if(NOT status EQUAL 0)
                message(FATAL_ERROR "${page}: \"${command}\" failed (${status}):\n${output}")
            endif()
            if(output MATCHES "warning:")
                message(FATAL_ERROR "${page}: \"${command}\" warns:\n${output}")
            endif()
            math(EXPR count "${count} + 1")
        endif()
    endforeach()
endforeach()

if(count EQUAL 0)
    message(FATAL_ERROR "no tavik-render command found in ${PAGES}")
endif()
file(REMOVE_RECURSE ${WORK})
message(STATUS "${count} tavik-render commands from ${PAGES} ran")
