# GoogleTest for the test programs, as the targets GTest::gtest and GTest::gtest_main:
# built from the sources given (for a cross target or libc++), or the one installed.
# Sets PRECIOS_GOOGLETEST to whether there is one.
include_guard(GLOBAL)

set(PRECIOS_GOOGLETEST_FUENTES "" CACHE PATH
    "GoogleTest's sources, built with the tests (for a cross target or libc++); empty: the installed GoogleTest")
if(PRECIOS_GOOGLETEST_FUENTES)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${PRECIOS_GOOGLETEST_FUENTES} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  if(NOT TARGET GTest::gtest)  # older GoogleTest sources name only gtest and gtest_main
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
  set(PRECIOS_GOOGLETEST ON)
else()
  find_package(GTest)
  set(PRECIOS_GOOGLETEST ${GTest_FOUND})
endif()
