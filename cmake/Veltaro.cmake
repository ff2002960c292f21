# Shared build helpers.

# One precompiled Qt header for the whole build: every target reuses the one built here, so
# the header is compiled once and stored once. Its users must agree on the flags that shape
# it (-fPIC, QT_USE_QSTRINGBUILDER, the language standard); -Winvalid-pch reports any that do not.
add_library(veltaro_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(veltaro_pch PRIVATE Qt6::Core)
target_compile_definitions(veltaro_pch PRIVATE QT_USE_QSTRINGBUILDER)
target_precompile_headers(veltaro_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)

# Common warnings and the shared precompiled header for one target.
function(veltaro_setup_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -Winvalid-pch)
  target_compile_definitions(${target} PRIVATE QT_USE_QSTRINGBUILDER)
  target_precompile_headers(${target} REUSE_FROM veltaro_pch)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    # Qt already compiles everything with -fPIC; CMake's extra -fPIE would not match the header.
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  endif()
endfunction()

# Test code needs no full optimisation (the code under test keeps it); -O1 compiles faster and
# still matches the shared precompiled header, which -O0 would not.
function(veltaro_lighter_optimisation target)
  if(CMAKE_BUILD_TYPE STREQUAL "Release")
    target_compile_options(${target} PRIVATE -O1)
  endif()
endfunction()

# Collects the sources of the given folders (relative to the current source dir).
function(veltaro_glob_sources out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp
         ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# One test executable for the tst_*.cpp files of the current folder, and one CTest test per
# test class in it: CTest starts the executable with the class name, so each class runs and
# fails on its own, in a fresh process.
# Usage: veltaro_add_tests(LINK <libs...> [SOURCES <extra files...>] [LABELS <labels...>])
# Sets VELTARO_TEST_TARGET in the caller to the executable's target name.
function(veltaro_add_tests)
  cmake_parse_arguments(ARG "" "" "LINK;LABELS;SOURCES" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" prefix "${rel}")
  set(target "tests_${prefix}")
  add_executable(${target} ${tests} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE Qt6::Test veltaro_testmain veltaro_testsupport ${ARG_LINK})
  veltaro_setup_target(${target})
  veltaro_lighter_optimisation(${target})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  foreach(src IN LISTS tests)
    get_filename_component(name ${src} NAME_WE)
    file(STRINGS ${src} main_line REGEX "^VELTARO_TEST(_GUILESS)?_MAIN\\(")
    if(NOT main_line MATCHES "_MAIN\\(([A-Za-z0-9_]+)\\)")
      message(FATAL_ERROR "${src}: no VELTARO_TEST_MAIN or VELTARO_TEST_GUILESS_MAIN line")
    endif()
    set(test_class ${CMAKE_MATCH_1})
    add_test(NAME ${prefix}/${name} COMMAND ${target} ${test_class})
    set_tests_properties(${prefix}/${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTEST_DISABLE_STACK_DUMP=1;QT_QUICK_CONTROLS_STYLE=Material;VELTARO_BIN_DIR=${VELTARO_BIN_DIR};VELTARO_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
      LABELS "${ARG_LABELS}"
      TIMEOUT 120)
  endforeach()
  set(VELTARO_TEST_TARGET ${target} PARENT_SCOPE)
endfunction()
