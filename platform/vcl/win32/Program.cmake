# A program on the Windows API, included by program/CMakeLists.txt.
enable_language(RC)

# The icon resource MAINICON: the renderings the shell and the title bar pick from, the
# largest stored as PNG.
function(tetrolin_toolkit_icons out hicolor renderings)
    set(mainicon ${CMAKE_CURRENT_BINARY_DIR}/tetrolin.ico)
    set(ico_pictures)
    foreach(size 16 32 48 256)
        list(APPEND ico_pictures ${hicolor}/${size}x${size}/apps/tetrolin.png)
    endforeach()
    add_custom_command(OUTPUT ${mainicon}
        COMMAND ${IMAGEMAGICK_CONVERT} ${ico_pictures} ${mainicon}
        DEPENDS ${ico_pictures}
        COMMENT "Making the icon resource" VERBATIM)
    add_custom_target(tetrolin_icons ALL DEPENDS ${mainicon})
    set(${out} ${mainicon} PARENT_SCOPE)
endfunction()

# The icon, the version information and the manifest, one script for each program.
function(tetrolin_toolkit_program target build mainicon)
    set(description "Tetrolin: system ${build} of four linear equations")
    set(manifest ${PROJECT_SOURCE_DIR}/program/windows/Tetrolin.manifest)
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/program/windows/Tetrolin.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${mainicon};${manifest}")
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
