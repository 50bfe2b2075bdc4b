# s390x: IBM Z Linux, big-endian, with Debian's g++-s390x-linux-gnu.
set(PRECIOS_TRIPLETE s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cruzado.cmake)
# Tests, and the programs they start, run under qemu-user with the target's libraries.
# The libraries come from the cross toolchain's folder first: on a machine where
# dpkg has the target's architecture, /lib/s390x-linux-gnu holds another build of its C
# library, which the cross toolchain's loader cannot run with.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-s390x -L /usr/s390x-linux-gnu -E LD_LIBRARY_PATH=/usr/s390x-linux-gnu/lib)
