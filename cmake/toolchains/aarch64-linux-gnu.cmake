# 64-bit ARM Linux with Debian's cross compiler; the programs run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The cross C and C++ libraries sit under their own root; arm64 packages installed through
# Debian multiarch (MPFR) are in /usr/lib/aarch64-linux-gnu, where both the compiler and
# find_library look, and where qemu falls back to when the root lacks a file.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
