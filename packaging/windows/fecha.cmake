# precios_fecha(CHANGELOG VERSION VARIABLE): sets VARIABLE to the release's date, from
# VERSION's entry in CHANGELOG ("precios 1.0.0, 2026-12-22"), in seconds since 1970
# at 00:00 UTC that day. Stops with a message when there is no such entry.
function(precios_fecha cambios version variable)
  file(STRINGS ${cambios} entrada
       REGEX "^precios ${version}, [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
  if(NOT entrada MATCHES "([0-9]+)-([0-9]+)-([0-9]+)$")
    message(FATAL_ERROR "CHANGELOG has no entry \"precios ${version}, YYYY-MM-DD\", whose date "
                        "the packages carry: scripts/nueva_version.sh adds it.")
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
  math(EXPR segundos "${dias} * 86400")
  set(${variable} ${segundos} PARENT_SCOPE)
endfunction()
