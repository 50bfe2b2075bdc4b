# i686: 32-bit x86 Linux, with Debian's g++-i686-linux-gnu.
set(PRECIOS_TRIPLETE i686-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cruzado.cmake)
# Runs here without an emulator. Linked statically, it needs none of the host's
# 32-bit libraries (g++-multilib would remove the cross compilers).
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
