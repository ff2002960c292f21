# Shared build helpers.

# Common warnings and the Qt precompiled header for one target.
function(veltaro_setup_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  target_compile_definitions(${target} PRIVATE QT_USE_QSTRINGBUILDER)
  target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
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

# One test executable per tst_*.cpp in the current folder, registered with CTest.
# Usage: veltaro_add_tests(LINK <libs...> [LABELS <labels...>] [QUICK])
function(veltaro_add_tests)
  cmake_parse_arguments(ARG "QUICK" "" "LINK;LABELS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" prefix "${rel}")
  foreach(src IN LISTS tests)
    get_filename_component(name ${src} NAME_WE)
    set(target "${prefix}_${name}")
    add_executable(${target} ${src})
    target_link_libraries(${target} PRIVATE Qt6::Test veltaro_testsupport ${ARG_LINK})
    veltaro_setup_target(${target})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_test(NAME ${prefix}/${name} COMMAND ${target})
    set_tests_properties(${prefix}/${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTEST_DISABLE_STACK_DUMP=1;QT_QUICK_CONTROLS_STYLE=Material;VELTARO_BIN_DIR=${VELTARO_BIN_DIR};VELTARO_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
      LABELS "${ARG_LABELS}"
      TIMEOUT 120)
  endforeach()
endfunction()
