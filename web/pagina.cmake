# cmake -DPROGRAMA=precios.js -DPAGINA_JS=pagina.js -DICONO=<the icon in base64>
#       -DLICENCIA=LICENSE -DVERSION=1.0.0 -DPLANTILLA=precios.html.in
#       -DSALIDA=precios-1.0.0.html -DSALIDA_APLICACION=<app folder>/index.html
#       -P pagina.cmake
# The web page as one file: its template with the program, the page's own script,
# the icon and the licence written into it; and the same page as the app's
# index.html, which also names its manifest and may talk to its own server.
function(leer archivo variable)
  file(READ ${archivo} texto)
  set(${variable} "${texto}" PARENT_SCOPE)
endfunction()

# A script inside <script>: nothing in it may close the element.
function(guion archivo variable)
  leer(${archivo} texto)
  string(REPLACE "</script" "<\\/script" texto "${texto}")
  set(${variable} "${texto}" PARENT_SCOPE)
endfunction()

function(html archivo variable)
  leer(${archivo} texto)
  string(REPLACE "&" "&amp;" texto "${texto}")
  string(REPLACE "<" "&lt;" texto "${texto}")
  string(REPLACE ">" "&gt;" texto "${texto}")
  set(${variable} "${texto}" PARENT_SCOPE)
endfunction()

guion(${PROGRAMA} PROGRAMA)
guion(${PAGINA_JS} PAGINA)
leer(${ICONO} ICONO)
string(STRIP "${ICONO}" ICONO)
html(${LICENCIA} LICENCIA_PRECIOS)

# The page lets no request out. The app, index.html of a folder that a web server
# serves, may talk to its own server: the manifest, the service worker and its store.
set(comun "default-src 'none'; script-src 'unsafe-inline' 'wasm-unsafe-eval'; style-src 'unsafe-inline'")
set(final "; base-uri 'none'; form-action 'none'")

set(POLITICA "${comun}; img-src data:; connect-src data:${final}")
set(CABECERA_APLICACION "")
configure_file(${PLANTILLA} ${SALIDA} @ONLY)

set(POLITICA "${comun}; img-src 'self' data:; connect-src 'self' data:; manifest-src 'self'; worker-src 'self'${final}")
set(CABECERA_APLICACION "\n<link rel=\"manifest\" href=\"manifest.webmanifest\">\n<meta name=\"theme-color\" content=\"#2b2b2b\">")
configure_file(${PLANTILLA} ${SALIDA_APLICACION} @ONLY)
# Both written now, changed or not, so that the build sees them newer than what
# they are made from.
file(TOUCH ${SALIDA} ${SALIDA_APLICACION})
