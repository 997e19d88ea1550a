# The bundled cockpit panel as the build makes it, in <build>/panels/cockpit/: its configuration
# and its windows' backgrounds, drawn by artwork_preview from the artwork's layout table
# (resources/artwork/panel/). The host reads a background it does not find beside the panel file
# from here. Native builds only: the Windows host draws no pictures.
set(COCKPIT_PANEL_DIR ${CMAKE_BINARY_DIR}/panels/cockpit)
set(cockpit_backgrounds)
# window, width, height, file: the sizes of [Window00..02] in panels/cockpit/panel.cfg
foreach(window IN ITEMS "0;1600;1140;main_panel" "1;1024;390;overhead" "2;720;640;pedestal")
    list(GET window 0 index)
    list(GET window 1 width)
    list(GET window 2 height)
    list(GET window 3 name)
    set(out ${COCKPIT_PANEL_DIR}/${name}.bmp)
    add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${COCKPIT_PANEL_DIR}
        COMMAND $<TARGET_FILE:artwork_preview> panel ${index} ${width} ${height} ${out}
        DEPENDS artwork_preview
        COMMENT "Drawing the cockpit panel's ${name}.bmp")
    list(APPEND cockpit_backgrounds ${out})
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/panels/cockpit/panel.cfg ${COCKPIT_PANEL_DIR}/panel.cfg COPYONLY)
add_custom_target(cockpit_panel ALL DEPENDS ${cockpit_backgrounds})
