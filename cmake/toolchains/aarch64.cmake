# aarch64: 64-bit ARM Linux, with Debian's g++-aarch64-linux-gnu.
set(PRECIOS_TRIPLETE aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cruzado.cmake)
# Tests, and the programs they start, run under qemu-user with the target's libraries.
# The libraries come from the cross toolchain's folder first: on a machine where
# dpkg has the target's architecture, /lib/aarch64-linux-gnu holds another build of its C
# library, which the cross toolchain's loader cannot run with.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64 -L /usr/aarch64-linux-gnu -E LD_LIBRARY_PATH=/usr/aarch64-linux-gnu/lib)
