# A program on Qt, included by program/CMakeLists.txt.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

# The window icon: the 32-pixel rendering in 16 colours, as bare RGBA bytes, a row after
# another, which the window layer hands to Qt as they are: no image format to read at
# start-up.
function(tetrolin_toolkit_icons out hicolor renderings)
    set(mainicon ${CMAKE_CURRENT_BINARY_DIR}/MAINICON.rgba)
    add_custom_command(OUTPUT ${mainicon}
        COMMAND ${IMAGEMAGICK_CONVERT} ${hicolor}/32x32/apps/tetrolin.png -colors 16 -depth 8
                RGBA:${mainicon}
        DEPENDS ${hicolor}/32x32/apps/tetrolin.png
        COMMENT "Making the window icon" VERBATIM)
    add_custom_target(tetrolin_icons ALL DEPENDS ${renderings} ${mainicon})
    set_source_files_properties(${mainicon} PROPERTIES QT_RESOURCE_ALIAS MAINICON)
    set(${out} ${mainicon} PARENT_SCOPE)
endfunction()

function(tetrolin_toolkit_program target build mainicon)
    # The icon stays as it is: unpacking it would page in a decompressor at start-up.
    qt_add_resources(${target} mainicon${build} PREFIX "/" BASE ${CMAKE_CURRENT_BINARY_DIR}
                     OPTIONS --no-compress FILES ${mainicon})
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
