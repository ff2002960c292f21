# Shared build helpers.

# One precompiled Qt header for the whole build: every target reuses the one built here, so
# the header is compiled once and stored once. Its users must agree on the flags that shape
# it (-fPIC, QT_USE_QSTRINGBUILDER, the language standard); -Winvalid-pch reports any that do not.
add_library(veltaro_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(veltaro_pch PRIVATE Qt6::Core)
target_compile_definitions(veltaro_pch PRIVATE QT_USE_QSTRINGBUILDER)
target_precompile_headers(veltaro_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)

# Test code has a header of its own: it compiles without optimisation (GCC refuses a header
# built at another level, __OPTIMIZE__ differs), and the test library, JSON and coroutines
# that nearly every test file includes are parsed once. Qt Test's header reads QT_NETWORK_LIB
# and the per-target QT_TESTCASE_BUILDDIR/SOURCEDIR, which would make it differ between
# targets: every user of the header links Qt Network, and the two folder macros, only
# needed by QFINDTESTDATA, which no test uses, are left out.
set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
add_library(veltaro_test_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(veltaro_test_pch PRIVATE Qt6::Core Qt6::Gui Qt6::Network Qt6::Test QCoro6::Core
  nlohmann_json::nlohmann_json)
target_compile_definitions(veltaro_test_pch PRIVATE QT_USE_QSTRINGBUILDER)
target_compile_options(veltaro_test_pch PRIVATE -O0)
target_precompile_headers(veltaro_test_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h
  ${PROJECT_SOURCE_DIR}/cmake/test_pch.h)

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

# Test code needs no optimisation (the code under test keeps it): -O0 saves about a sixth of a
# test file's compile time. Benchmarks keep -O1 so that their own loops do not distort a figure.
# Usage: veltaro_lighter_optimisation(<target> [BENCH])
function(veltaro_lighter_optimisation target)
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Release")
    return()
  endif()
  if("BENCH" IN_LIST ARGN)
    target_compile_options(${target} PRIVATE -O1)
  else()
    target_compile_options(${target} PRIVATE -O0)
    # What the header was built with, so that its macros agree (QT_GUI_LIB, QT_NETWORK_LIB).
    target_link_libraries(${target} PRIVATE Qt6::Gui Qt6::Network Qt6::Test QCoro6::Core
      nlohmann_json::nlohmann_json)
    set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM veltaro_test_pch)
  endif()
endfunction()

# The byte code of each QML file comes as one small generated C++ file (in the module's own
# target; its loader in the byte-code target); compiling them one by one costs the compiler's
# start and Qt's QML headers each time, so they compile in groups of 16 (small enough that a
# many-core build still spreads a large module).
function(veltaro_bundle_qml_cache target)
  if(NOT TARGET ${target})
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  set(count 0)
  foreach(src IN LISTS sources)
    if(src MATCHES "/\\.rcc/qmlcache/.*\\.cpp$")
      math(EXPR group "${count} / 16")
      set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP qmlcache_${group})
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  if(count GREATER 0)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  endif()
endfunction()

# The application's modules and shell compile their sources in groups of eight: a group parses
# the JSON and coroutine headers and instantiates their templates once, which saves about a
# fifth of their compile time. A group is neighbouring files of one target, so an edit
# recompiles only its group. Files listed in cmake/unity_alone.cmake (their file-local helpers
# share a name with another file's of the same target) compile on their own. VELTARO_UNITY=OFF
# compiles every file on its own, which also shows an include a file forgot.
option(VELTARO_UNITY "Compile the modules' and the shell's sources in groups of eight" ON)
include(${CMAKE_CURRENT_LIST_DIR}/unity_alone.cmake)

# Usage: veltaro_unity_groups(<target> <sources...>)
function(veltaro_unity_groups target)
  if(NOT VELTARO_UNITY)
    return()
  endif()
  set(count 0)
  foreach(src IN LISTS ARGN)
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(abs ${src} ABSOLUTE)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${abs})
    if(rel IN_LIST VELTARO_UNITY_ALONE)
      continue()
    endif()
    math(EXPR group "${count} / 8")
    set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP src_${group})
    math(EXPR count "${count} + 1")
  endforeach()
  if(count GREATER 1)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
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
  if("bench" IN_LIST ARG_LABELS)
    veltaro_lighter_optimisation(${target} BENCH)
  else()
    veltaro_lighter_optimisation(${target})
  endif()
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # The test files include their own moc output, so this one is (nearly) empty: loading the
  # precompiled header would be its whole cost.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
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
    # A benchmark measures time: it runs alone, not beside other tests that share the cores.
    if("bench" IN_LIST ARG_LABELS)
      set_tests_properties(${prefix}/${name} PROPERTIES RUN_SERIAL TRUE)
    endif()
  endforeach()
  set(VELTARO_TEST_TARGET ${target} PARENT_SCOPE)
endfunction()

# One feature module of the application (a folder under app/modules/), in one call:
#   veltaro_add_module(NAME <name> [URI <QML module URI>] [INTO <target>]
#                      [LOGIC <files...>] [UI <files...>] [QML <files...>] [ASSETS <files...>]
#                      [DEPENDS <module names...>])
# LOGIC (models, services, data) builds as the static library veltaro_mod_<name> on the shell's
# logic and the logic of the modules it DEPENDS on, never Qt Quick, so its tests link only that.
# UI (view models, the registration file) and QML build as the static QML module
# veltaro_ui_<name> (URI, e.g. Veltaro.Netzwerk); ASSETS are resources inside it. The UI part is
# linked whole into the application library, or into INTO (a test executable), so its
# registration file runs without being referenced.
function(veltaro_add_module)
  cmake_parse_arguments(ARG "" "NAME;URI;INTO" "LOGIC;UI;QML;ASSETS;DEPENDS" ${ARGN})
  set(logic veltaro_mod_${ARG_NAME})
  set(dep_logic)
  foreach(dep IN LISTS ARG_DEPENDS)
    list(APPEND dep_logic veltaro_mod_${dep})
  endforeach()
  if(ARG_LOGIC)
    add_library(${logic} STATIC ${ARG_LOGIC})
    veltaro_unity_groups(${logic} ${ARG_LOGIC})
    target_include_directories(${logic} PUBLIC ${VELTARO_APP_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${logic} PUBLIC veltaro_core ${dep_logic})
    veltaro_setup_target(${logic})
    set_property(GLOBAL APPEND PROPERTY VELTARO_LOGIC_MODULES ${logic})
  else()
    add_library(${logic} INTERFACE)
    target_include_directories(${logic} INTERFACE ${VELTARO_APP_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${logic} INTERFACE veltaro_core ${dep_logic})
  endif()

  if(NOT ARG_UI AND NOT ARG_QML)
    return()
  endif()
  if(NOT ARG_URI)
    message(FATAL_ERROR "veltaro_add_module(${ARG_NAME}): UI or QML files need a URI")
  endif()
  set(ui veltaro_ui_${ARG_NAME})
  string(REPLACE "." "/" uri_path "${ARG_URI}")
  qt_add_library(${ui} STATIC)
  qt_add_qml_module(${ui}
    URI ${ARG_URI}
    VERSION 1.0
    NO_PLUGIN
    RESOURCE_PREFIX /
    OUTPUT_DIRECTORY ${VELTARO_QML_OUTPUT_DIR}/${uri_path}
    QML_FILES ${ARG_QML}
    RESOURCES ${ARG_ASSETS}
    SOURCES ${ARG_UI})
  veltaro_unity_groups(${ui} ${ARG_UI})
  set_target_properties(${ui} PROPERTIES QT_QMLCACHEGEN_ARGUMENTS "--only-bytecode")
  # A deferred call reads its arguments when it runs: pass the name, not the variable.
  # (A static QML module compiles its byte code in a target of its own.)
  cmake_language(EVAL CODE "cmake_language(DEFER CALL veltaro_bundle_qml_cache [[${ui}]])")
  cmake_language(EVAL CODE "cmake_language(DEFER CALL veltaro_bundle_qml_cache [[${ui}_qmlcache]])")
  # The generated type registration includes each type's header by its bare name.
  set(ui_dirs ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(f IN LISTS ARG_UI)
    get_filename_component(d ${f} ABSOLUTE)
    get_filename_component(d ${d} DIRECTORY)
    list(APPEND ui_dirs ${d})
  endforeach()
  list(REMOVE_DUPLICATES ui_dirs)
  target_include_directories(${ui} PRIVATE ${ui_dirs})
  target_link_libraries(${ui} PRIVATE ${logic} veltaro_engine_services Qt6::Quick Qt6::QuickControls2 Qt6::Qml)
  veltaro_setup_target(${ui})
  if(ARG_INTO)
    target_link_libraries(${ARG_INTO} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${ui}>")
  else()
    set_property(GLOBAL APPEND PROPERTY VELTARO_UI_MODULES ${ui})
  endif()
endfunction()

# Runs a long test class as `count` CTest tests side by side: the existing test takes the first
# share of its functions, `<name>:2` ... `<name>:<count>` the others.
# Usage: veltaro_split_test(<test name> <executable target> <test class> <count>)
function(veltaro_split_test name target test_class count)
  get_test_property(${name} ENVIRONMENT env)
  get_test_property(${name} TIMEOUT timeout)
  get_test_property(${name} LABELS labels)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env};VELTARO_TEST_SHARD=1/${count}")
  foreach(i RANGE 2 ${count})
    add_test(NAME ${name}:${i} COMMAND ${target} ${test_class})
    set_tests_properties(${name}:${i} PROPERTIES ENVIRONMENT "${env};VELTARO_TEST_SHARD=${i}/${count}" TIMEOUT ${timeout})
    if(labels)
      set_tests_properties(${name}:${i} PROPERTIES LABELS "${labels}")
    endif()
  endforeach()
endfunction()
