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
        target_link_options(${name} PRIVATE -static -static-libgcc -static-libstdc++
                            -Wl,--enable-stdcall-fixup)
    else()
        set_target_properties(${name} PROPERTIES SUFFIX ".so")
        # Unique symbols would pin the library in memory and keep its state across loads.
        target_compile_options(${name} PRIVATE -fno-gnu-unique)
        target_link_options(${name} PRIVATE -Wl,-Bsymbolic)
    endif()
    set_property(GLOBAL APPEND PROPERTY COCKPIT_GAUGE_MODULES ${name})
endfunction()
