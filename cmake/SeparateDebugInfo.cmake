# A Windows program's debugging information in a file beside it, NAME.exe.debug, which
# GDB finds through the link left in the program. Left inside, it is most of the file,
# and the loader reads all of it into memory at every start.
function(tetrolin_separate_debug_info target)
    if(NOT WIN32 OR MSVC)
        return()
    endif()
    set(program $<TARGET_FILE:${target}>)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_OBJCOPY} --only-keep-debug ${program} ${program}.debug
        COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=${program}.debug ${program}
        WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}> VERBATIM)
endfunction()
