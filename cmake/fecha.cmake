# The release's date, from this version's entry in CHANGELOG ("precios 1.0.0,
# 2026-12-22"), as PRECIOS_FECHA: seconds since 1970 at 00:00 UTC that day. Every time
# stamp in the packages is that date, unless the builder sets SOURCE_DATE_EPOCH.
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG entrada
     REGEX "^precios ${PROJECT_VERSION}, [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
if(NOT entrada MATCHES "([0-9]+)-([0-9]+)-([0-9]+)$")
  message(FATAL_ERROR "CHANGELOG has no entry \"precios ${PROJECT_VERSION}, YYYY-MM-DD\" for "
                      "this version: add one, as the README's \"Releasing\" says.")
endif()
math(EXPR anio "${CMAKE_MATCH_1}")
math(EXPR mes "${CMAKE_MATCH_2}")
math(EXPR dia "${CMAKE_MATCH_3}")
# Days since 1970-01-01 in the proleptic Gregorian calendar, the year starting in March.
if(mes LESS_EQUAL 2)
  math(EXPR anio "${anio} - 1")
  math(EXPR mes "${mes} + 9")
else()
  math(EXPR mes "${mes} - 3")
endif()
math(EXPR dias "${anio} * 365 + ${anio} / 4 - ${anio} / 100 + ${anio} / 400 + (153 * ${mes} + 2) / 5 + ${dia} - 1 - 719468")
math(EXPR PRECIOS_FECHA "${dias} * 86400")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG)
