# The project's CLAP test host, on the CLAP C API alone, for the native build
# and the Windows and aarch64 cross builds: its host library and the console
# program tavik_clap_host (check and render).
set(tavik_clap_tests ${CMAKE_SOURCE_DIR}/tests/clap)
add_library(tavik_clap_test_host STATIC ${tavik_clap_tests}/ClapBinary.cpp ${tavik_clap_tests}/ClapTestHost.cpp)
target_include_directories(tavik_clap_test_host PUBLIC ${tavik_clap_tests} "${TAVIK_CLAP_INCLUDE}")
target_link_libraries(tavik_clap_test_host PUBLIC ${CMAKE_DL_LIBS})

add_executable(tavik_clap_host ${tavik_clap_tests}/tavik_clap_host.cpp ${tavik_clap_tests}/ClapHostChecks.cpp)
target_link_libraries(tavik_clap_host PRIVATE tavik_clap_test_host)
