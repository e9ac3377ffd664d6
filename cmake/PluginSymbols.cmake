# cmake -DNM=<nm> -DOUTPUT=<list> -P PluginSymbols.cmake <plugin libraries...>
# Writes the list of symbols the program exports to the libraries it loads on first use: every
# name in their dynamic symbol tables, the ones they use from the program and the ones they
# define as well (an inline function's static or a template's copy must bind to the program's
# one, or a singleton would exist twice). Each name is written as a pattern so that the linker
# passes over, without a warning, the many names the program does not define (Qt's, the C
# library's); a pattern matches its own name and, rarely, a longer name that starts with it,
# which is then exported too: harmless.
set(names "")
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(index RANGE 0 ${last})
    if(NOT started)
        if(CMAKE_ARGV${index} MATCHES "PluginSymbols\\.cmake$")
            set(started TRUE)
        endif()
        continue()
    endif()
    execute_process(COMMAND ${NM} -D --no-demangle ${CMAKE_ARGV${index}}
        OUTPUT_VARIABLE table RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${NM} could not read ${CMAKE_ARGV${index}}")
    endif()
    string(REGEX MATCHALL "[^\n]+" lines "${table}")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^.* ([^ @]+)(@.*)?$" "\\1" name "${line}")
        list(APPEND names "${name}")
    endforeach()
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
set(text "{\n")
foreach(name IN LISTS names)
    string(APPEND text "  ${name}*;\n")
endforeach()
string(APPEND text "};\n")
# Written only when it changed, so that the program is linked again only then.
file(WRITE "${OUTPUT}.new" "${text}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
