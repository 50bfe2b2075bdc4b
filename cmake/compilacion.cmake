# How every C++ target of Precios is compiled, whichever project builds it: the
# program's, or the end-to-end harness's on its own. Included first, at the top of a
# project.
include_guard(GLOBAL)

set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()

option(PRECIOS_AVISOS_ERRORES "Treat compiler warnings as errors (developers and CI)" OFF)

# Warnings for every target of the project; errors too where developers and CI ask.
function(precios_avisos objetivo)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${objetivo} PRIVATE -Wall -Wextra -Wpedantic)
    if(PRECIOS_AVISOS_ERRORES)
      target_compile_options(${objetivo} PRIVATE -Werror)
    endif()
  endif()
endfunction()
