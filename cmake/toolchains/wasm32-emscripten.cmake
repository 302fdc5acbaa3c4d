# WebAssembly with Debian's emscripten; the tests run under Node, the pages in a browser.

# Node 20 has a fetch of its own, which emscripten 3.1.6's output mistakes for a browser's.
find_program(TETROLIN_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TETROLIN_NODE} --no-experimental-fetch)

# emcc's JavaScript steps find acorn only among Debian's Node modules, in every call of the
# build and of the configure checks.
set(TETROLIN_NODE_MODULES /usr/share/nodejs)
set(ENV{NODE_PATH} ${TETROLIN_NODE_MODULES})
set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=${TETROLIN_NODE_MODULES})
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=${TETROLIN_NODE_MODULES})

include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# The program's errors are C++ exceptions: emscripten's, which it unwinds in JavaScript.
# Optimised across the libraries at the link, which leaves out what no program calls: a
# smaller WebAssembly is read, decoded and compiled sooner.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions -flto")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -flto")
