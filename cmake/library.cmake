# ferngrove_library(<name> [USES <target>...] [PRIVATE <target>...] [PKG_CONFIG <package>...])
#
# Makes the library <name> of every source in and below the calling folder, main.cpp aside. USES names what its
# headers include; PRIVATE and PKG_CONFIG name what only its sources do.
function(ferngrove_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;PRIVATE;PKG_CONFIG")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")

    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_PRIVATE})
    if(arg_PKG_CONFIG)
        pkg_check_modules(${name}_packages REQUIRED QUIET IMPORTED_TARGET ${arg_PKG_CONFIG})
        target_link_libraries(${name} PRIVATE PkgConfig::${name}_packages)
    endif()
endfunction()

# Adds every folder directly below the calling one that has a CMakeLists.txt.
function(ferngrove_subfolders)
    file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(list ${lists})
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()
