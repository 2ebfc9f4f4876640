# The manual page of tavik-render names the same options as its --help, with
# the same defaults in the same order, and its synopsis gives the same forms
# of the command.
#
# cmake -DRENDER=... -DMAN_PAGE=... -P CheckManPageOptions.cmake

cmake_minimum_required(VERSION 3.22)

execute_process(COMMAND ${RENDER} --help RESULT_VARIABLE status OUTPUT_VARIABLE help ERROR_VARIABLE help)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "tavik-render --help failed (${status}):\n${help}")
endif()

# --help: the options are the words that open an indented line.
string(REGEX MATCHALL "\n  +(-[-a-z]+)" helpOptions "${help}")
list(TRANSFORM helpOptions REPLACE "\n +" "")
list(REMOVE_DUPLICATES helpOptions)
list(SORT helpOptions)

# The manual page: the options are the words after each .TP's .B or .BI.
file(READ ${MAN_PAGE} page)
string(REGEX MATCHALL "\\.TP\n\\.BI? +[^ \n\"]+" pageOptions "${page}")
list(TRANSFORM pageOptions REPLACE "^\\.TP\n\\.BI? +" "")
list(TRANSFORM pageOptions REPLACE "\\\\-" "-")
list(REMOVE_DUPLICATES pageOptions)
list(SORT pageOptions)

if(NOT helpOptions STREQUAL pageOptions)
    message(FATAL_ERROR "the options differ:\n  --help: ${helpOptions}\n  ${MAN_PAGE}: ${pageOptions}")
endif()

# The defaults: every "(default ...)" of either, in order, with the line
# breaks and the manual page's escapes taken out.
string(REGEX REPLACE "[ \n]+" " " flatHelp "${help}")
string(REPLACE "\\-" "-" flatPage "${page}")
string(REGEX REPLACE "[ \n]+" " " flatPage "${flatPage}")
string(REGEX MATCHALL "\\(default[^)]*\\)" helpDefaults "${flatHelp}")
string(REGEX MATCHALL "\\(default[^)]*\\)" pageDefaults "${flatPage}")
if(NOT helpDefaults STREQUAL pageDefaults)
    message(FATAL_ERROR "the defaults differ:\n  --help: ${helpDefaults}\n  ${MAN_PAGE}: ${pageDefaults}")
endif()

# The synopsis: each form's words, in order, with the man page's markup taken out.
string(REGEX MATCHALL "tavik-render [^\n]+" helpForms "${help}")

string(REGEX MATCH "\\.SH SYNOPSIS\n(.*)\n\\.SH DESCRIPTION" synopsis "${page}")
set(synopsis "${CMAKE_MATCH_1}")
string(REGEX REPLACE "\\.(B|I|RI|BI|BR) +" "" synopsis "${synopsis}")
string(REPLACE "\\-" "-" synopsis "${synopsis}")
string(REPLACE "\"" "" synopsis "${synopsis}")
string(REPLACE "\n.br\n" ";" synopsis "${synopsis}")
string(REPLACE "\n" " " synopsis "${synopsis}")
string(REPLACE "[ options ]" "[options]" synopsis "${synopsis}")
list(TRANSFORM synopsis STRIP)

list(LENGTH helpForms helpCount)
list(LENGTH synopsis pageCount)
if(NOT helpCount EQUAL pageCount)
    message(FATAL_ERROR "--help gives ${helpCount} forms (${helpForms}), the synopsis ${pageCount} (${synopsis})")
endif()
foreach(form IN LISTS helpForms)
    string(STRIP "${form}" form)
    if(NOT form IN_LIST synopsis)
        message(FATAL_ERROR "the form \"${form}\" of --help is not in the synopsis: ${synopsis}")
    endif()
endforeach()

list(LENGTH helpOptions count)
list(LENGTH helpDefaults defaults)
message(STATUS "--help and ${MAN_PAGE} agree on ${count} options, ${defaults} defaults and ${helpCount} forms")
