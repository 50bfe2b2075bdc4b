# aarch64: 64-bit ARM Linux, with Debian's g++-aarch64-linux-gnu.
set(PRECIOS_TRIPLETE aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cruzado.cmake)
# Tests, and the programs they start, run under qemu-user with the target's libraries.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64 -L /usr/aarch64-linux-gnu)
