# One helper per kind of target. Every target gets the same warnings, strict Qt defines and the
# shared precompiled header, so a module or a test is declared in a handful of lines.

add_library(app_options INTERFACE)
target_compile_options(app_options INTERFACE -Wall -Wextra -fcoroutines)
target_compile_definitions(app_options INTERFACE
    QT_NO_CAST_TO_ASCII
    QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_USE_QSTRINGBUILDER
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_FOREACH)

# The precompiled header is built once and reused by every library and test.
add_library(app_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_stub.cpp)
target_link_libraries(app_pch PUBLIC app_options Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network
    QCoro6::Core)
# Named through the include path, not by absolute path: the generated wrapper then reads the same
# in every checkout, so ccache (with CCACHE_BASEDIR) can share the header and what uses it.
target_include_directories(app_pch PUBLIC ${CMAKE_SOURCE_DIR}/cmake)
target_precompile_headers(app_pch PRIVATE <app_pch.h>)

function(_app_use_pch target)
    target_precompile_headers(${target} REUSE_FROM app_pch)
    target_link_libraries(${target} PRIVATE app_options)
endfunction()

# add_app_library(name SOURCES ... DEPENDS ... [PUBLIC_INCLUDE dir])
# A library of the core layers (core, template, widget, shell, report).
function(add_app_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    add_library(stravon::${name} ALIAS ${name})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC app_options ${ARG_DEPENDS})
    _app_use_pch(${name})
endfunction()

# add_app_module(name SOURCES ... DEPENDS ...)
# One business module: a static library in src/module/<name>, linked by the client and tests.
function(add_app_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    set(target module_${name})
    add_library(${target} STATIC ${ARG_SOURCES})
    add_library(stravon::module::${name} ALIAS ${target})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC stravon::core ${ARG_DEPENDS})
    _app_use_pch(${target})
    set_property(GLOBAL APPEND PROPERTY STRAVON_MODULES ${target})
endfunction()

# add_app_test(name SOURCES ... DEPENDS ... [LABELS ...])
# A QtTest executable registered with ctest; it runs offscreen with a hard time-out.
function(add_app_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPENDS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_DEPENDS})
    _app_use_pch(${name})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/tests)
    add_test(NAME ${name} COMMAND ${name})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    set_tests_properties(${name} PROPERTIES
        TIMEOUT ${ARG_TIMEOUT}
        LABELS "${ARG_LABELS}"
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;STRAVON_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# add_app_bench(name SOURCES ... DEPENDS ...): a benchmark, never part of the default test run.
function(add_app_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
    _app_use_pch(${name})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/bench)
endfunction()
