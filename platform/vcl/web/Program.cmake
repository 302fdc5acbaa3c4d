# A program as a web page, included by program/CMakeLists.txt. A page is not installed.

# The page's icon: the 32-pixel rendering.
function(tetrolin_toolkit_icons out hicolor renderings)
    add_custom_target(tetrolin_icons ALL DEPENDS ${renderings})
    set(${out} ${hicolor}/32x32/apps/tetrolin.png PARENT_SCOPE)
endfunction()

# One script with its WebAssembly inside, for a browser only; the page around it is the
# template's. The program never ends: the browser's loop runs it. Compiled as the script
# runs, the form is shown sooner than after a round of promises, and emscripten's small
# allocator is enough for what a click allocates. The memory grows with a field's text,
# which has no limit of its own.
function(tetrolin_toolkit_program target build mainicon)
    target_link_options(${target} PRIVATE -sSINGLE_FILE=1 -sENVIRONMENT=web -sFILESYSTEM=0
                        -sWASM_ASYNC_COMPILATION=0 -sMALLOC=emmalloc -sALLOW_MEMORY_GROWTH=1
                        "-sEXPORTED_FUNCTIONS=_main,_malloc,_free")
    tetrolin_web_page(${target} ${CMAKE_CURRENT_BINARY_DIR}/${target}.html ${mainicon})
endfunction()
