# Included at install time: writes one manual page from its template and installs it
# gzipped (gzip -9n: no name or time stamp inside). The page names the shop's guide
# where this install puts it, so an install with --prefix DIR names DIR.
# In: PRECIOS_PLANTILLA, PRECIOS_PAGINA (the page, in the build folder), PRECIOS_GZIP,
# PRECIOS_DOCDIR and PRECIOS_DESTINO (relative to the prefix, or absolute),
# PROJECT_VERSION, and the release's month and year: PRECIOS_MES (in English),
# PRECIOS_MES_ES (in Spanish) and PRECIOS_ANIO.
foreach(carpeta DOCDIR DESTINO)
  if(IS_ABSOLUTE "${PRECIOS_${carpeta}}")
    set(completa_${carpeta} "${PRECIOS_${carpeta}}")
  else()
    set(completa_${carpeta} "${CMAKE_INSTALL_PREFIX}/${PRECIOS_${carpeta}}")
  endif()
endforeach()
set(CMAKE_INSTALL_FULL_DOCDIR "${completa_DOCDIR}")
configure_file("${PRECIOS_PLANTILLA}" "${PRECIOS_PAGINA}" @ONLY)
execute_process(COMMAND "${PRECIOS_GZIP}" -9nc "${PRECIOS_PAGINA}" OUTPUT_FILE
                        "${PRECIOS_PAGINA}.gz" RESULT_VARIABLE resultado)
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "gzip could not compress ${PRECIOS_PAGINA}")
endif()
file(INSTALL "${PRECIOS_PAGINA}.gz" DESTINATION "${completa_DESTINO}" RENAME precios.1.gz)
