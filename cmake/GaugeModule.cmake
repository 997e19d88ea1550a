# add_gauge_module(<name> SOURCES ... [LIBS ...])
# A gauge module: a shared library the host opens by file. In the Windows build it is the
# deliverable <name>.gau, a PE32 DLL with its runtime linked in; natively <name>.so, whose
# static storage starts from zero at every fresh load.
function(add_gauge_module name)
    cmake_parse_arguments(M "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} SHARED ${M_SOURCES} ${PROJECT_SOURCE_DIR}/gauge_model/module_entry.cpp)
    target_link_libraries(${name} PRIVATE gauge_model host_calls ${M_LIBS})
    set_target_properties(${name} PROPERTIES
        PREFIX ""
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        LIBRARY_OUTPUT_DIRECTORY ${GAUGE_DIR}
        RUNTIME_OUTPUT_DIRECTORY ${GAUGE_DIR})
    if(WIN32)
        set_target_properties(${name} PROPERTIES SUFFIX ".gau")
        # The release deliverable leaves out the debug sections the static runtime brings.
        target_link_options(${name} PRIVATE -static -static-libgcc -static-libstdc++
                            -Wl,--enable-stdcall-fixup $<$<CONFIG:Release>:-s>)
    else()
        set_target_properties(${name} PROPERTIES SUFFIX ".so")
        # Unique symbols would pin the library in memory and keep its state across loads.
        target_compile_options(${name} PRIVATE -fno-gnu-unique)
        target_link_options(${name} PRIVATE -Wl,-Bsymbolic)
    endif()
    set_property(GLOBAL APPEND PROPERTY COCKPIT_GAUGE_MODULES ${name})
    # A module with a bitmap manifest gets its bitmaps without asking.
    if(EXISTS ${PROJECT_SOURCE_DIR}/resources/${name}/bitmaps.txt)
        add_module_bitmaps(${name})
    endif()
endfunction()

# add_module_bitmaps(<module>)
# Draws the bitmaps that resources/<module>/bitmaps.txt lists (add_gauge_module calls it for
# every module that has a manifest; calling it again changes nothing). Natively they land as BMP files
# in the module's resource folder beside its library, gauges/<module>.bitmaps/0x1061.bmp; in
# the Windows build they are compiled into <module>.gau as BITMAP resources under their ids.
function(add_module_bitmaps module)
    get_target_property(wired ${module} COCKPIT_BITMAP_MANIFEST)
    if(wired)
        return()
    endif()
    set(manifest ${PROJECT_SOURCE_DIR}/resources/${module}/bitmaps.txt)
    set(work ${CMAKE_BINARY_DIR}/resources/${module})
    set(script ${work}/bitmaps.rc)
    if(WIN32)
        set(folder ${work}/bitmaps)
    else()
        set(folder ${GAUGE_DIR}/${module}.bitmaps)
    endif()
    if(CMAKE_CROSSCOMPILING)
        set(generator ${BITMAPGEN_EXE})
        set(generator_deps ${BITMAPGEN_EXE} host_tools)
    else()
        set(generator $<TARGET_FILE:bitmapgen>)
        set(generator_deps bitmapgen)
    endif()
    add_custom_command(OUTPUT ${script}
        COMMAND ${generator} ${module} ${manifest} ${folder} ${script}
        DEPENDS ${generator_deps} ${manifest}
        COMMENT "Drawing the bitmaps of ${module}"
        VERBATIM)
    add_custom_target(${module}_bitmaps DEPENDS ${script})
    add_dependencies(${module} ${module}_bitmaps)
    if(WIN32)
        target_sources(${module} PRIVATE ${script})
    endif()
    set_property(TARGET ${module} PROPERTY COCKPIT_BITMAP_MANIFEST ${manifest})
endfunction()
