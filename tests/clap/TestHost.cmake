# The project's CLAP test host for the native build and the Windows and
# aarch64 cross builds: the console program tavik_clap_host (check and
# render) on the test host's library.
include(${CMAKE_CURRENT_LIST_DIR}/TestHostLibrary.cmake)
add_executable(tavik_clap_host ${CMAKE_SOURCE_DIR}/tests/clap/tavik_clap_host.cpp ${CMAKE_SOURCE_DIR}/tests/clap/ClapHostChecks.cpp)
target_link_libraries(tavik_clap_host PRIVATE tavik_clap_test_host)
