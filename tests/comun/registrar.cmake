# precios_registrar(PROGRAM [WINE]): adds the tests of one GoogleTest program, each on
# its own where ctest can list them. WINE: the program, or the one it starts, is a
# Windows program under wine; the whole program is then one test, and every test under
# wine shares one prefix, made, and its server started with no output to hold, before
# any test captures one.
include_guard(GLOBAL)
include(GoogleTest)

set(PRECIOS_WINEPREFIX ${CMAKE_BINARY_DIR}/wine CACHE PATH "The wine prefix of the tests under wine")

function(precios_registrar programa)
  cmake_parse_arguments(PARSE_ARGV 1 registro "WINE" "" "")
  if(NOT registro_WINE)
    gtest_discover_tests(${programa} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
    return()
  endif()
  set(entorno WINEPREFIX=${PRECIOS_WINEPREFIX} WINEDEBUG=-all)
  get_property(preparado GLOBAL PROPERTY precios_wine_preparado)
  if(NOT preparado)
    set(guion ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/wine.cmake)
    add_test(NAME wine_arranca COMMAND ${CMAKE_COMMAND} -P ${guion} arrancar)
    add_test(NAME wine_para COMMAND ${CMAKE_COMMAND} -P ${guion} parar)
    set_tests_properties(wine_arranca PROPERTIES FIXTURES_SETUP wine ENVIRONMENT "${entorno}")
    set_tests_properties(wine_para PROPERTIES FIXTURES_CLEANUP wine ENVIRONMENT "${entorno}")
    set_property(GLOBAL PROPERTY precios_wine_preparado ON)
  endif()
  add_test(NAME ${programa} COMMAND ${programa})
  set_tests_properties(${programa} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 900
                                              ENVIRONMENT "${entorno}")
endfunction()
