# 64-bit ARM Linux with Debian's cross compiler, against an arm64 Debian root that holds
# Qt and MPFR; the programs run under qemu-user in that root.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# The Debian architecture, which the package is built for.
set(TETROLIN_DEBIAN_ARCHITECTURE arm64)

# The root is made in the build folder the first time, by mmdebstrap. The compiler checks
# configure projects of their own, which get its place from here.
set(TETROLIN_ARM64_ROOT ${CMAKE_BINARY_DIR}/root CACHE PATH "The arm64 Debian root")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TETROLIN_ARM64_ROOT)
if(NOT EXISTS ${TETROLIN_ARM64_ROOT})
    message(STATUS "Making the arm64 root ${TETROLIN_ARM64_ROOT}")
    execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/aarch64-root ${TETROLIN_ARM64_ROOT}
                    RESULT_VARIABLE made)
    if(NOT made EQUAL 0)
        message(FATAL_ERROR "The arm64 root was not made (mmdebstrap needs root or user "
                            "namespaces)")
    endif()
endif()

set(CMAKE_SYSROOT ${TETROLIN_ARM64_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# moc, uic and rcc are the machine's own, of the same Qt version as the root's.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# qemu 7.2's -L redirects open() into the root but not faccessat(), by which Qt looks for
# its plugin folder: the folder is named to it.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${TETROLIN_ARM64_ROOT} -E
    QT_PLUGIN_PATH=${TETROLIN_ARM64_ROOT}/usr/lib/aarch64-linux-gnu/qt6/plugins)
