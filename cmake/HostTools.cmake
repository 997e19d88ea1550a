# Programs the build runs on the build machine. A native build makes them as ordinary targets;
# a cross build (the 32-bit Windows one) configures and builds them with the machine's own
# compiler in <build>/host-tools, as one step of the same build.
if(CMAKE_CROSSCOMPILING)
    include(ExternalProject)
    set(HOST_TOOLS_DIR ${CMAKE_BINARY_DIR}/host-tools)
    set(BITMAPGEN_EXE ${HOST_TOOLS_DIR}/bitmapgen)
    ExternalProject_Add(host_tools
        SOURCE_DIR ${PROJECT_SOURCE_DIR}/resources/generator
        BINARY_DIR ${HOST_TOOLS_DIR}
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
                   -DCMAKE_TOOLCHAIN_FILE=
                   -DCMAKE_CXX_COMPILER=c++
        BUILD_ALWAYS ON
        BUILD_BYPRODUCTS ${BITMAPGEN_EXE}
        INSTALL_COMMAND ""
        USES_TERMINAL_BUILD ON)
    add_executable(bitmapgen IMPORTED GLOBAL)
    set_target_properties(bitmapgen PROPERTIES IMPORTED_LOCATION ${BITMAPGEN_EXE})
    add_dependencies(bitmapgen host_tools)
else()
    add_subdirectory(${PROJECT_SOURCE_DIR}/resources/generator ${CMAKE_BINARY_DIR}/host-tools)
    set(BITMAPGEN_EXE $<TARGET_FILE:bitmapgen>)
endif()
