# The Material icon name→code point table, built at configure time from the codepoints map that
# Debian's fonts-material-design-icons-iconfont installs, so the table always matches the font the
# build machine ships. Without the package the checked-in copy (same format) is used.
#
# stravon_material_icon_table(<out_var>) sets <out_var> to the path of the generated table.
function(stravon_material_icon_table out_var)
    set(checked_in ${CMAKE_SOURCE_DIR}/src/template/icon/material_icons.codepoints)
    set(generated ${CMAKE_BINARY_DIR}/generated/icon/material_icons.codepoints)
    find_file(STRAVON_MATERIAL_ICON_MAP _variables.scss
        PATHS /usr/share/fonts-material-design-icons-iconfont/scss
        NO_DEFAULT_PATH)

    if(STRAVON_MATERIAL_ICON_MAP)
        file(STRINGS ${STRAVON_MATERIAL_ICON_MAP} lines REGEX "^[ \t]*\"[a-z0-9_]+\": [0-9a-f]+,?$")
        set(table "")
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "^[ \t]*\"([a-z0-9_]+)\": ([0-9a-f]+),?$" "\\1 \\2" entry "${line}")
            string(APPEND table "${entry}\n")
        endforeach()
        file(CONFIGURE OUTPUT ${generated} CONTENT "${table}" @ONLY)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${STRAVON_MATERIAL_ICON_MAP})
        message(STATUS "Material icon table from ${STRAVON_MATERIAL_ICON_MAP}")
    else()
        configure_file(${checked_in} ${generated} COPYONLY)
        message(STATUS "Material icon table from the checked-in copy")
    endif()
    set(${out_var} ${generated} PARENT_SCOPE)
endfunction()
