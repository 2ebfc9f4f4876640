# The CLAP test host's library, on the CLAP C API alone: loading a binary,
# the host interface, and an instance driven as a host drives it. The tests,
# the cross builds' test hosts and the benchmark of the formats' costs use it.
if(NOT TARGET tavik_clap_test_host)
    set(tavik_clap_tests ${CMAKE_SOURCE_DIR}/tests/clap)
    add_library(tavik_clap_test_host STATIC ${tavik_clap_tests}/ClapBinary.cpp ${tavik_clap_tests}/ClapTestHost.cpp)
    target_include_directories(tavik_clap_test_host PUBLIC ${tavik_clap_tests} "${TAVIK_CLAP_INCLUDE}")
    target_link_libraries(tavik_clap_test_host PUBLIC ${CMAKE_DL_LIBS})
endif()
