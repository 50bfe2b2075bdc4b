# cmake -DCMARK_GFM=... -DGUIA=LEEME.md -DSISTEMA=linux|windows -DPLANTILLA=guia.html.in
#       -DPAGINA=LEEME.html -P guia_html.cmake
# The shop's guide as a web page: LEEME.md, for Windows without what is only for Linux
# (between the lines "<!-- linux -->" and "<!-- /linux -->"), turned into HTML by
# cmark-gfm with its table extension, in a page of its own (guia.html.in).
file(READ ${GUIA} texto)
if(SISTEMA STREQUAL "linux")
  string(REPLACE "<!-- linux -->\n" "" texto "${texto}")
  string(REPLACE "<!-- /linux -->\n" "" texto "${texto}")
endif()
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
# Each heading gets the id that GitHub gives it, so that the guide's table of contents
# leads to the same places on both: lower case, ASCII punctuation dropped, spaces made
# hyphens.
string(REGEX MATCHALL "<h[1-6]>[^<]*</h[1-6]>" titulos "${CUERPO}")
foreach(titulo IN LISTS titulos)
  string(REGEX REPLACE "^<h([1-6])>([^<]*)</h[1-6]>$" "\\1" nivel "${titulo}")
  string(REGEX REPLACE "^<h[1-6]>([^<]*)</h[1-6]>$" "\\1" nombre "${titulo}")
  string(TOLOWER "${nombre}" ancla)
  string(REGEX REPLACE "[!-,./:-@[-^`{-~]" "" ancla "${ancla}")
  string(REPLACE " " "-" ancla "${ancla}")
  string(REPLACE "${titulo}" "<h${nivel} id=\"${ancla}\">${nombre}</h${nivel}>" CUERPO "${CUERPO}")
endforeach()
configure_file(${PLANTILLA} ${PAGINA} @ONLY)
