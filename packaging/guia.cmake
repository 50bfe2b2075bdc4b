# precios_guia_html(linux|windows): the shop's guide as a web page, LEEME.html in the
# current build folder, made from LEEME.md by cmark-gfm (Debian package cmark-gfm)
# with its table extension; for Windows, without what is only for Linux. Sets
# PRECIOS_GUIA_HTML to the page, or to nothing when cmark-gfm is missing: then the
# build warns, or stops if PRECIOS_EXIGIR_DOCUMENTOS.
option(PRECIOS_EXIGIR_DOCUMENTOS
       "Fail without po4a or cmark-gfm, instead of leaving out the Spanish manual page or the guide's web page"
       OFF)
function(precios_guia_html sistema)
  find_program(PRECIOS_CMARK_GFM cmark-gfm)
  if(NOT PRECIOS_CMARK_GFM)
    set(falta "cmark-gfm not found: it makes the shop's guide as a web page, LEEME.html. "
              "Install the Debian package cmark-gfm and configure again.")
    if(PRECIOS_EXIGIR_DOCUMENTOS OR sistema STREQUAL "windows")
      message(FATAL_ERROR ${falta})
    endif()
    message(WARNING ${falta} " Without it, LEEME.html is left out.")
    set(PRECIOS_GUIA_HTML "" PARENT_SCOPE)
    return()
  endif()
  set(plantilla ${PROJECT_SOURCE_DIR}/packaging/guia.html.in)
  set(guion ${PROJECT_SOURCE_DIR}/packaging/guia_html.cmake)
  add_custom_command(
    OUTPUT LEEME.html
    COMMAND ${CMAKE_COMMAND} -DCMARK_GFM=${PRECIOS_CMARK_GFM} -DGUIA=${PROJECT_SOURCE_DIR}/LEEME.md
            -DSISTEMA=${sistema} -DPLANTILLA=${plantilla}
            -DPAGINA=${CMAKE_CURRENT_BINARY_DIR}/LEEME.html -P ${guion}
    DEPENDS ${PROJECT_SOURCE_DIR}/LEEME.md ${plantilla} ${guion}
    COMMENT "The shop's guide as a web page, LEEME.html" VERBATIM)
  add_custom_target(guia_html ALL DEPENDS LEEME.html)
  set(PRECIOS_GUIA_HTML ${CMAKE_CURRENT_BINARY_DIR}/LEEME.html PARENT_SCOPE)
endfunction()
