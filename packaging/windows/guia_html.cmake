# cmake -DCMARK_GFM=... -DGUIA=LEEME.md -DPLANTILLA=guia.html.in -DPAGINA=LEEME.html
#       -P guia_html.cmake
# The shop's guide as a web page for Windows: LEEME.md without what is only for Linux
# (between the lines "<!-- linux -->" and "<!-- /linux -->"), turned into HTML by
# cmark-gfm with its table extension, in a page of its own (guia.html.in).
file(READ ${GUIA} texto)
foreach(vuelta RANGE 20)
  string(FIND "${texto}" "<!-- linux -->\n" desde)
  if(desde EQUAL -1)
    break()
  endif()
  string(FIND "${texto}" "<!-- /linux -->\n" hasta)
  if(hasta LESS desde)
    message(FATAL_ERROR "${GUIA}: a \"<!-- linux -->\" line without its \"<!-- /linux -->\"")
  endif()
  string(LENGTH "<!-- /linux -->\n" largo)
  math(EXPR fin "${hasta} + ${largo}")
  string(SUBSTRING "${texto}" 0 ${desde} antes)
  string(SUBSTRING "${texto}" ${fin} -1 despues)
  set(texto "${antes}${despues}")
endforeach()
if(texto MATCHES "<!-- /?linux -->")
  message(FATAL_ERROR "${GUIA}: unmatched \"linux\" markers")
endif()
file(WRITE ${PAGINA}.md "${texto}")
execute_process(COMMAND ${CMARK_GFM} --extension table --to html ${PAGINA}.md
                OUTPUT_VARIABLE CUERPO RESULT_VARIABLE resultado)
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "cmark-gfm failed on ${GUIA}")
endif()
configure_file(${PLANTILLA} ${PAGINA} @ONLY)
