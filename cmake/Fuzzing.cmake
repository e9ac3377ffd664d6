# Fuzz harnesses: one per parser of outside input, in tests/fuzz/<parser>/ (fuzz_<parser>.cpp
# defining LLVMFuzzerTestOneInput, and corpus/ with its seed inputs).
#
# Two ways to build them:
#   ordinary build   each harness is linked with the replay driver (tests/fuzz/replay_main.cpp)
#                    and registered with ctest (label "fuzz"): it replays its corpus and a fixed
#                    number of derived inputs, so a parser change that breaks on a known input
#                    fails the normal test run. Any compiler.
#   STRAVON_BUILD_FUZZ=ON with Clang (scripts/fuzz)
#                    everything is compiled with coverage for libFuzzer and with AddressSanitizer
#                    and UndefinedBehaviorSanitizer; each harness is a libFuzzer program in
#                    bin/fuzz/. The harness list goes to fuzz/harnesses.txt for scripts/fuzz.

option(STRAVON_BUILD_FUZZ "Build the libFuzzer harnesses (Clang only)" OFF)

if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # -fcoroutines is GCC's switch; Clang has coroutines in C++20 without it and rejects it.
    get_target_property(_fuzz_app_options app_options INTERFACE_COMPILE_OPTIONS)
    list(REMOVE_ITEM _fuzz_app_options -fcoroutines)
    set_target_properties(app_options PROPERTIES INTERFACE_COMPILE_OPTIONS "${_fuzz_app_options}")
endif()

if(STRAVON_BUILD_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "STRAVON_BUILD_FUZZ needs Clang (libFuzzer): use scripts/fuzz")
    endif()
    # Everything the harnesses reach is instrumented, the project's libraries and their
    # precompiled headers included: every project target links app_options.
    # Clang 14 cannot emit -fsanitize=function's prologue data beside the coverage counters of a
    # coroutine ("Cannot represent a difference across sections"): that one check is left out.
    target_compile_options(app_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
        -fno-sanitize=function -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(app_options INTERFACE -fsanitize=address,undefined)
endif()

set(STRAVON_FUZZ_LIST ${CMAKE_BINARY_DIR}/fuzz/harnesses.txt)
file(WRITE ${STRAVON_FUZZ_LIST} "")

# add_fuzz_harness(<parser> DEPENDS <targets...> RUNS <derived inputs in the replay test>)
# The harness tests/fuzz/<parser>/fuzz_<parser>.cpp as the program fuzz_<parser>.
function(add_fuzz_harness parser)
    cmake_parse_arguments(ARG "" "RUNS" "DEPENDS" ${ARGN})
    set(target fuzz_${parser})
    set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${parser})
    add_executable(${target} ${dir}/fuzz_${parser}.cpp ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_support.h)
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE ${ARG_DEPENDS})
    _app_use_pch(${target} net)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/fuzz)
    if(STRAVON_BUILD_FUZZ)
        target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    else()
        target_sources(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/replay_main.cpp)
        set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/replay_main.cpp
            TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        if(NOT ARG_RUNS)
            set(ARG_RUNS 5000)
        endif()
        add_test(NAME ${target} COMMAND ${target} --runs ${ARG_RUNS} ${dir}/corpus)
        set_tests_properties(${target} PROPERTIES
            LABELS fuzz
            TIMEOUT 300
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
    file(APPEND ${STRAVON_FUZZ_LIST} "${parser} ${dir}/corpus\n")
endfunction()
