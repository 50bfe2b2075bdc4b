# armhf: 32-bit ARM Linux, hard-float, with Debian's g++-arm-linux-gnueabihf.
set(PRECIOS_TRIPLETE arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cruzado.cmake)
# Tests, and the programs they start, run under qemu-user with the target's libraries.
# The libraries come from the cross toolchain's folder first: on a machine where
# dpkg has the target's architecture, /lib/arm-linux-gnueabihf holds another build of its C
# library, which the cross toolchain's loader cannot run with.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-arm -L /usr/arm-linux-gnueabihf -E LD_LIBRARY_PATH=/usr/arm-linux-gnueabihf/lib)
