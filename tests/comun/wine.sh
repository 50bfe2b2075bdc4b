#!/bin/sh
# Starts a Windows program under wine, with the same address space every time.
# Debian's wine64 comes without wine's preloader, which reserves the low addresses a
# Windows process needs before anything else is mapped. Without it the kernel puts
# wine's heap at a random place, and now and then that is 0x7ffe0000, where wine must
# map the shared user data: the process then ends at once, with status 1, before the
# program runs and, under WINEDEBUG=-all, without a word. With the randomisation off
# (setarch -R) the heap starts right after wine's own loader, far below.
#
#   tests/comun/wine.sh PROGRAM [ARGUMENTS]
exec setarch "$(uname -m)" -R wine "$@"
