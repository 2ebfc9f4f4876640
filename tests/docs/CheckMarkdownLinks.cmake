# Every link and picture in the project's Markdown files points at a file that
# exists, and every #anchor at a heading of the page it names. Links with a
# scheme (https:, mailto:) are left alone: the suite runs without a network.
#
# cmake -DTREE=... -P CheckMarkdownLinks.cmake

cmake_minimum_required(VERSION 3.22)

# A heading's anchor as the Markdown renderers of code hosts make it: lower
# case, punctuation dropped, spaces as hyphens.
function(anchor_of heading result)
    string(STRIP "${heading}" text)
    string(TOLOWER "${text}" text)
    string(REGEX REPLACE "[^a-z0-9 _-]" "" text "${text}")
    string(REPLACE " " "-" text "${text}")
    set(${result} "${text}" PARENT_SCOPE)
endfunction()

# The anchors of one file's headings, outside fenced code; a repeated heading
# gets -1, -2 and so on.
function(anchors_of file result)
    # Only the lines that open a heading or a fence: other text may hold
    # brackets, which would join lines in a CMake list.
    file(STRINGS ${file} lines REGEX "^(#|```)")
    set(anchors)
    set(inCode FALSE)
    foreach(line IN LISTS lines)
        if(line MATCHES "^```")
            if(inCode)
                set(inCode FALSE)
            else()
                set(inCode TRUE)
            endif()
        elseif(NOT inCode AND line MATCHES "^#+ +(.*)$")
            anchor_of("${CMAKE_MATCH_1}" anchor)
            set(candidate ${anchor})
            set(n 0)
            while(candidate IN_LIST anchors)
                math(EXPR n "${n} + 1")
                set(candidate "${anchor}-${n}")
            endwhile()
            list(APPEND anchors ${candidate})
        endif()
    endforeach()
    set(${result} "${anchors}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE pages RELATIVE ${TREE} ${TREE}/*.md)
list(FILTER pages EXCLUDE REGEX "^(build[^/]*|dist|\\.git)/")

set(broken)
set(checked 0)
foreach(page IN LISTS pages)
    get_filename_component(folder ${TREE}/${page} DIRECTORY)
    file(READ ${TREE}/${page} text)
    # Fenced code and inline code hold no links.
    string(REGEX REPLACE "```[^`]*```" "" text "${text}")
    string(REGEX REPLACE "`[^`\n]*`" "" text "${text}")
    # Brackets and semicolons mean something in a CMake list: the targets are
    # taken out as "<link>TARGET</link>" with every bracket and semicolon gone.
    string(REGEX REPLACE "\\]\\(([^) \n]+)\\)" "<link>\\1</link>" text "${text}")
    string(REGEX REPLACE "[][;]" "" text "${text}")
    string(REGEX MATCHALL "<link>[^<]+</link>" links "${text}")

    foreach(link IN LISTS links)
        string(REGEX REPLACE "^<link>(.*)</link>$" "\\1" target "${link}")
        set(link "${target}")
        if(target MATCHES "^[a-z]+:")
            continue()
        endif()
        math(EXPR checked "${checked} + 1")

        set(anchor "")
        if(target MATCHES "^([^#]*)#(.*)$")
            set(target "${CMAKE_MATCH_1}")
            set(anchor "${CMAKE_MATCH_2}")
        endif()

        if(target STREQUAL "")
            set(file ${TREE}/${page})
        else()
            get_filename_component(file "${folder}/${target}" ABSOLUTE)
        endif()

        if(NOT EXISTS "${file}")
            list(APPEND broken "${page}: ${link} (no such file)")
        elseif(NOT anchor STREQUAL "")
            if(NOT file MATCHES "\\.md$")
                list(APPEND broken "${page}: ${link} (an anchor into a file that is not Markdown)")
            else()
                anchors_of(${file} anchors)
                if(NOT anchor IN_LIST anchors)
                    list(APPEND broken "${page}: ${link} (no such heading)")
                endif()
            endif()
        endif()
    endforeach()
endforeach()

if(broken)
    string(REPLACE ";" "\n  " report "${broken}")
    message(FATAL_ERROR "broken links:\n  ${report}")
endif()
list(LENGTH pages pageCount)
message(STATUS "${checked} links in ${pageCount} Markdown files resolve")
