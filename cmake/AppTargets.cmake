# One helper per kind of target. Every target gets the same warnings, strict Qt defines and the
# precompiled header of its layer, so a module or a test is declared in a handful of lines.
#
# Build flavours
#   RelWithDebInfo  what scripts/run uses: optimised, with debug information.
#   Release         what scripts/bench uses: optimised, the libraries static.
#   Check           what scripts/test and CI use: unoptimised, without debug information,
#                   assertions on, the project's libraries shared (STRAVON_SHARED_LIBS) so that
#                   the test programs do not each carry a copy of them.

option(STRAVON_SHARED_LIBS "Build the project's libraries as shared libraries" OFF)
if(STRAVON_SHARED_LIBS)
    set(STRAVON_LIBRARY_TYPE SHARED)
else()
    set(STRAVON_LIBRARY_TYPE STATIC)
endif()

# The Check flags are the compiler's defaults (no optimisation, no debug information): CMake makes
# an empty cache entry for the build type a tree is configured with before this file is read, and
# the sanitizer and fuzzing trees pass their own ("-O1 -g1").
set(CMAKE_CXX_FLAGS_CHECK "" CACHE STRING "Compiler flags of the Check build type")
set(CMAKE_EXE_LINKER_FLAGS_CHECK "" CACHE STRING "Linker flags of the Check build type")
set(CMAKE_SHARED_LINKER_FLAGS_CHECK "" CACHE STRING "Linker flags of the Check build type")
set(CMAKE_MODULE_LINKER_FLAGS_CHECK "" CACHE STRING "Linker flags of the Check build type")
set(CMAKE_STATIC_LINKER_FLAGS_CHECK "" CACHE STRING "Linker flags of the Check build type")
mark_as_advanced(CMAKE_CXX_FLAGS_CHECK CMAKE_EXE_LINKER_FLAGS_CHECK CMAKE_SHARED_LINKER_FLAGS_CHECK
    CMAKE_MODULE_LINKER_FLAGS_CHECK CMAKE_STATIC_LINKER_FLAGS_CHECK)
# Imported libraries (Qt, QCoro) ship release configurations only.
set(CMAKE_MAP_IMPORTED_CONFIG_CHECK Release RelWithDebInfo NONE "")

# One precompiled header serves libraries and executables alike, so all code is built the same
# way (GCC refuses a header precompiled with other code-generation flags).
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
# Shared libraries of the build tree are found from the build tree.
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

# The fastest linker installed: mold, else lld, else the default.
find_program(STRAVON_MOLD mold)
find_program(STRAVON_LLD ld.lld)
if(STRAVON_MOLD)
    add_link_options(-fuse-ld=mold)
elseif(STRAVON_LLD)
    add_link_options(-fuse-ld=lld)
endif()

add_library(app_options INTERFACE)
target_compile_options(app_options INTERFACE -Wall -Wextra -fcoroutines)
# Where the project's libraries are static (the optimised program) every function has a section
# of its own, so that the program's link can place the code a start runs side by side
# (app_startup_layout).
if(NOT STRAVON_SHARED_LIBS)
    target_compile_options(app_options INTERFACE -ffunction-sections)
endif()
# In the Check build (scripts/test, CI) and the benchmarks' Release build (scripts/bench) a
# warning in the project's own code fails the build. Qt's and the other libraries' headers come
# in as system headers, whose warnings the compiler keeps to itself. The instrumented trees of
# scripts/sanitize and scripts/fuzz switch it off: they are there to run the tests under the
# sanitizers, whatever else their compilers remark.
option(STRAVON_WARNINGS_AS_ERRORS "Warnings are errors in the Check and Release builds" ON)
if(STRAVON_WARNINGS_AS_ERRORS)
    target_compile_options(app_options INTERFACE $<$<CONFIG:Check,Release>:-Werror>)
endif()
target_compile_definitions(app_options INTERFACE
    QT_NO_CAST_TO_ASCII
    QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_USE_QSTRINGBUILDER
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_FOREACH)

# Precompiled headers, one per layer, each built once and reused by every target of its layer:
#   core  QtCore only (the stand-in server)
#   net   core + Network + QCoro (the application core)
#   gui   net + Gui + Widgets (everything that draws, and the tests)
#   test  gui + Qt Test and the shared test fixtures, one per test folder that asks for it
#         (app_test_precompiled_header)
set(_app_pch_links_core Qt6::Core)
set(_app_pch_links_net Qt6::Core Qt6::Network QCoro6::Core)
set(_app_pch_links_gui Qt6::Core Qt6::Network QCoro6::Core Qt6::Gui Qt6::Widgets)
foreach(kind core net gui)
    add_library(app_pch_${kind} STATIC ${CMAKE_SOURCE_DIR}/cmake/pch/pch_stub.cpp)
    target_link_libraries(app_pch_${kind} PUBLIC app_options ${_app_pch_links_${kind}})
    # Named through the include path, not by absolute path: the generated wrapper then reads the
    # same in every checkout, so ccache (with CCACHE_BASEDIR) can share the header and its users.
    target_include_directories(app_pch_${kind} PUBLIC ${CMAKE_SOURCE_DIR}/cmake/pch)
    target_precompile_headers(app_pch_${kind} PRIVATE <pch_${kind}.h>)
endforeach()

# _app_use_pch(target kind): the layer's header; moc's generated file goes without it (most are
# empty, and the others include their own headers).
function(_app_use_pch target kind)
    if(NOT kind)
        set(kind gui)
    endif()
    target_precompile_headers(${target} REUSE_FROM app_pch_${kind})
    target_link_libraries(${target} PRIVATE app_options app_pch_${kind})
    get_target_property(binary_dir ${target} BINARY_DIR)
    set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
        TARGET_DIRECTORY ${target}
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# add_app_library(name SOURCES ... DEPENDS ... [PCH core|net|gui] [STATIC])
# A library of the core layers (core, page, template, widget, report, shell) or of the server.
# STATIC keeps it static in every flavour (small helpers linked into one program only).
function(add_app_library name)
    cmake_parse_arguments(ARG "STATIC" "PCH" "SOURCES;DEPENDS" ${ARGN})
    set(type ${STRAVON_LIBRARY_TYPE})
    if(ARG_STATIC)
        set(type STATIC)
    endif()
    add_library(${name} ${type} ${ARG_SOURCES})
    add_library(stravon::${name} ALIAS ${name})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC app_options ${ARG_DEPENDS})
    _app_use_pch(${name} "${ARG_PCH}")
endfunction()

# add_app_plugin(name SOURCES ... DEPENDS ... LINKS ...)
# A part the program loads when a page first needs it (core::pluginEntry): the shared library
# libstravon_<name>.so in the build's lib/ folder, with the entry function stravon_<name>_entry.
# DEPENDS are the project's own libraries it builds on, LINKS the outside libraries only it
# brings (the web engine, the PDF reader, multimedia). In a build of static project libraries
# the plugin takes its DEPENDS for compiling only and finds their code in the program that
# loads it, which exports what the plugin names of it (app_export_for_plugins), so there is one
# copy of every singleton.
# Tests and benchmarks link a plugin like any library.
function(add_app_plugin name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;LINKS" ${ARGN})
    add_library(${name} SHARED ${ARG_SOURCES})
    add_library(stravon::${name} ALIAS ${name})
    set_property(GLOBAL APPEND PROPERTY STRAVON_PLUGINS ${name})
    set_target_properties(${name} PROPERTIES
        OUTPUT_NAME stravon_${name}
        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC app_options ${ARG_LINKS})
    if(STRAVON_SHARED_LIBS)
        target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    else()
        foreach(dep IN LISTS ARG_DEPENDS)
            target_include_directories(${name} PUBLIC
                $<TARGET_PROPERTY:${dep},INTERFACE_INCLUDE_DIRECTORIES>)
            target_compile_definitions(${name} PUBLIC
                $<TARGET_PROPERTY:${dep},INTERFACE_COMPILE_DEFINITIONS>)
        endforeach()
        # Whoever links the plugin brings its DEPENDS' code.
        set_property(TARGET ${name} APPEND PROPERTY INTERFACE_LINK_LIBRARIES ${ARG_DEPENDS})
    endif()
    _app_use_pch(${name} gui)
endfunction()

# app_export_for_plugins(target): a program that loads plugins offers them its code (only needed
# where the project's libraries are static). It exports only the symbols the plugins name
# (cmake/PluginSymbols.cmake reads them from the built plugins), not all of its own: the whole
# table was some 30,000 symbols (2.6 MB that every start read) where the plugins use 200.
function(app_export_for_plugins target)
    if(STRAVON_SHARED_LIBS)
        return()
    endif()
    get_property(plugins GLOBAL PROPERTY STRAVON_PLUGINS)
    set(symbols ${CMAKE_CURRENT_BINARY_DIR}/${target}_plugin_symbols.list)
    set(files "")
    foreach(plugin IN LISTS plugins)
        list(APPEND files $<TARGET_FILE:${plugin}>)
    endforeach()
    add_custom_command(OUTPUT ${symbols}
        COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DOUTPUT=${symbols}
            -P ${CMAKE_SOURCE_DIR}/cmake/PluginSymbols.cmake ${files}
        DEPENDS ${plugins} ${CMAKE_SOURCE_DIR}/cmake/PluginSymbols.cmake
        COMMENT "Listing the symbols ${target} exports to its plugins"
        VERBATIM)
    add_custom_target(${target}_plugin_symbols DEPENDS ${symbols})
    add_dependencies(${target} ${target}_plugin_symbols)
    target_link_options(${target} PRIVATE "LINKER:--export-dynamic-symbol-list=${symbols}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${symbols})
endfunction()

# app_startup_layout(target): where the project's libraries are static, the program is linked by
# lld with the functions a start runs placed together, in the order cmake/startup_functions.txt
# (written by scripts/startup-order) names them. Spread over the program's 17 MB of code, the
# 1,800 functions a start to the first screen runs kept 11 MB of it resident, since the kernel
# maps the neighbours of every page it reads in; side by side they keep 1 MB. Names the list no
# longer matches are passed over, and a function it does not name only sits elsewhere. The
# libraries whose symbols a start binds most are named first, so they come first in the order
# the loader searches for every symbol of every library (the link line would put them last):
# 4 M instructions less of the loader's 33 M. Without lld the program is linked as the others
# are.
function(app_startup_layout target)
    if(STRAVON_SHARED_LIBS OR NOT STRAVON_LLD)
        return()
    endif()
    set(order ${CMAKE_SOURCE_DIR}/cmake/startup_functions.txt)
    target_link_options(${target} PRIVATE -fuse-ld=lld "LINKER:--symbol-ordering-file=${order}"
        LINKER:--no-warn-symbol-ordering
        $<TARGET_LINKER_FILE:Qt6::Core> $<TARGET_LINKER_FILE:Qt6::Gui>
        $<TARGET_LINKER_FILE:Qt6::Widgets> -lstdc++)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${order})
endfunction()

# add_app_module(name
#     SOURCES ...          the module's own files, relative to src/module/<name>/
#     PUBLIC_HEADERS ...   headers under public/, the only ones other modules may include
#     DEPENDS ...          other modules by name (musteri, branch) or targets (stravon::shell)
#     TESTS ...            test programs in tests/module/<name>/<test>.cpp
#     TEST_DEPENDS ...)    what the tests link beyond the module and the test support
# One business module: a library `module_<name>` over the core, page, template, widget and report
# layers, built as one unit. The include-boundary check reads the declared module dependencies.
function(add_app_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_HEADERS;DEPENDS;TESTS;TEST_DEPENDS" ${ARGN})
    set(target module_${name})
    add_library(${target} ${STRAVON_LIBRARY_TYPE} ${ARG_SOURCES} ${ARG_PUBLIC_HEADERS})
    add_library(stravon::module::${name} ALIAS ${target})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC stravon::core stravon::page stravon::template
        stravon::widget stravon::report)
    set(module_deps "")
    foreach(dep IN LISTS ARG_DEPENDS)
        if(dep MATCHES "::")
            target_link_libraries(${target} PUBLIC ${dep})
        else()
            target_link_libraries(${target} PUBLIC module_${dep})
            list(APPEND module_deps ${dep})
        endif()
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    _app_use_pch(${target} gui)
    set_property(GLOBAL APPEND PROPERTY STRAVON_MODULES ${target})
    list(JOIN module_deps "," module_deps_text)
    set_property(GLOBAL APPEND PROPERTY STRAVON_MODULE_MANIFEST "${name}:${module_deps_text}")
    foreach(test IN LISTS ARG_TESTS)
        set_property(GLOBAL APPEND PROPERTY STRAVON_MODULE_TESTS "${name}:${test}")
    endforeach()
    set_property(GLOBAL PROPERTY STRAVON_MODULE_TEST_DEPENDS_${name} ${ARG_TEST_DEPENDS})
endfunction()

# app_test_precompiled_header(): the tests of the calling folder that link test_support share a
# precompiled header of Qt Test, the widgets most tests look for and the shared fixtures
# (cmake/pch/pch_test.h), which each of them parsed on its own before. One per folder, because
# Qt Test's headers read the folder's own paths (QT_TESTCASE_SOURCEDIR, QT_TESTCASE_BUILDDIR);
# worth it where a folder holds many such tests.
macro(app_test_precompiled_header)
    get_filename_component(_app_test_folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    set(STRAVON_TEST_PCH test_${_app_test_folder})
    add_library(app_pch_${STRAVON_TEST_PCH} STATIC ${CMAKE_SOURCE_DIR}/cmake/pch/pch_stub.cpp)
    target_link_libraries(app_pch_${STRAVON_TEST_PCH} PUBLIC app_options ${_app_pch_links_gui}
        Qt6::Test test_support)
    target_include_directories(app_pch_${STRAVON_TEST_PCH} PUBLIC ${CMAKE_SOURCE_DIR}/cmake/pch)
    target_precompile_headers(app_pch_${STRAVON_TEST_PCH} PRIVATE <pch_test.h>)
endmacro()

# Instrumented builds run several times slower: scripts/sanitize multiplies every test's time-out.
set(STRAVON_TEST_TIMEOUT_SCALE 1 CACHE STRING "Factor applied to every test's time-out")

# add_app_test(name SOURCES ... DEPENDS ... [LABELS ...] [TIMEOUT s] [PARTS n])
# A QtTest executable registered with ctest; it runs offscreen with a hard time-out, in a
# temporary home folder of its own (tests/support/private_home.h). With PARTS, ctest runs it as
# n entries side by side (name/1 ... name/n), each the share of its rows that
# tests/support/test_parts.h deals it; the time-out is each part's.
function(add_app_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT;PARTS" "SOURCES;DEPENDS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test test_private_home ${ARG_DEPENDS})
    if(STRAVON_TEST_PCH AND test_support IN_LIST ARG_DEPENDS)
        _app_use_pch(${name} ${STRAVON_TEST_PCH})
    else()
        _app_use_pch(${name} gui)
    endif()
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/tests)
    set(entries ${name})
    set(part_environments "")
    if(ARG_PARTS)
        set(entries "")
        foreach(part RANGE 1 ${ARG_PARTS})
            list(APPEND entries ${name}/${part})
            list(APPEND part_environments "STRAVON_TEST_PART=${part}/${ARG_PARTS}")
        endforeach()
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * ${STRAVON_TEST_TIMEOUT_SCALE}")
    # QtTest's own watchdog (five minutes a function by default) never ends a test before its
    # time-out here does: ctest's limit is the one that judges.
    math(EXPR function_timeout_ms "${ARG_TIMEOUT} * 1000")
    set(environment "QT_QPA_PLATFORM=offscreen;STRAVON_SOURCE_DIR=${CMAKE_SOURCE_DIR};STRAVON_TEST_TIMEOUT_SCALE=${STRAVON_TEST_TIMEOUT_SCALE};QTEST_FUNCTION_TIMEOUT=${function_timeout_ms}")
    foreach(entry IN LISTS entries)
        add_test(NAME ${entry} COMMAND ${name})
        set(entry_environment "${environment}")
        if(part_environments)
            list(POP_FRONT part_environments part_environment)
            list(APPEND entry_environment "${part_environment}")
        endif()
        set_tests_properties(${entry} PROPERTIES
            TIMEOUT ${ARG_TIMEOUT}
            LABELS "${ARG_LABELS}"
            ENVIRONMENT "${entry_environment}")
    endforeach()
endfunction()

# add_app_bench(name SOURCES ... DEPENDS ...): a benchmark, never part of the default test run.
function(add_app_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
    _app_use_pch(${name} gui)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/bench)
endfunction()
