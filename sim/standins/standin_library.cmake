# add_standin_library(<target> <library name> <folder> <sources>...)
# One of our stand-in outside libraries, with the controls every stand-in shares (controls.h):
# <name>.so natively, <name>.dll on Windows, built into <folder> where the host finds it.
function(add_standin_library target name dir)
    add_library(${target} SHARED ${ARGN} ${COCKPIT_STANDINS_DIR}/controls.cpp)
    set_target_properties(${target} PROPERTIES
        OUTPUT_NAME ${name}
        PREFIX ""
        CXX_VISIBILITY_PRESET hidden
        LIBRARY_OUTPUT_DIRECTORY ${dir}
        RUNTIME_OUTPUT_DIRECTORY ${dir}
        ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${target})
    if(WIN32)
        target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
    else()
        set_target_properties(${target} PROPERTIES SUFFIX ".so")
        # Unloading really unloads it, so that every host starts with a fresh library.
        target_compile_options(${target} PRIVATE -fno-gnu-unique)
    endif()
    cockpit_standin_options(${target})
    set_property(GLOBAL APPEND PROPERTY COCKPIT_STANDIN_LIBRARIES ${target})
endfunction()
