# cmake -DPROGRAMA=precios.js -DXTERM=<node_modules/@xterm/xterm>
#       -DAJUSTE=<node_modules/@xterm/addon-fit> -DPAGINA_JS=pagina.js
#       -DICONO=<the icon in base64> -DLICENCIA=LICENSE -DVERSION=1.0.0
#       -DPLANTILLA=precios.html.in -DSALIDA=precios-1.0.0.html [-DAPLICACION=ON]
#       -P pagina.cmake
# The web page as one file: its template with the terminal's styles and script, its
# fitting addon, the program, the page's own script, the icon and both licences written into it.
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

set(carpeta_xterm ${XTERM})
guion(${carpeta_xterm}/lib/xterm.js XTERM)
guion(${PROGRAMA} PROGRAMA)
guion(${PAGINA_JS} PAGINA)
leer(${carpeta_xterm}/css/xterm.css ESTILOS_XTERM)
string(REPLACE "</style" "<\\/style" ESTILOS_XTERM "${ESTILOS_XTERM}")
leer(${ICONO} ICONO)
string(STRIP "${ICONO}" ICONO)
guion(${AJUSTE}/lib/addon-fit.js AJUSTE_JS)
html(${LICENCIA} LICENCIA_PRECIOS)
html(${carpeta_xterm}/LICENSE LICENCIA_XTERM)
html(${AJUSTE}/LICENSE LICENCIA_AJUSTE)
file(READ ${carpeta_xterm}/package.json paquete)
string(JSON VERSION_XTERM GET "${paquete}" version)
file(READ ${AJUSTE}/package.json paquete)
string(JSON VERSION_AJUSTE GET "${paquete}" version)
# The page lets no request out. As the app (-DAPLICACION=ON, index.html of a folder
# that a web server serves) it also names its manifest, and may talk to its own
# server: the manifest, the service worker and its store.
set(politica "default-src 'none'; script-src 'unsafe-inline' 'wasm-unsafe-eval'; style-src 'unsafe-inline'")
if(APLICACION)
  string(APPEND politica "; img-src 'self' data:; connect-src 'self' data:; manifest-src 'self'; worker-src 'self'")
  set(CABECERA_APLICACION "\n<link rel=\"manifest\" href=\"manifest.webmanifest\">\n<meta name=\"theme-color\" content=\"#2b2b2b\">")
else()
  string(APPEND politica "; img-src data:; connect-src data:")
  set(CABECERA_APLICACION "")
endif()
set(POLITICA "${politica}; base-uri 'none'; form-action 'none'")
configure_file(${PLANTILLA} ${SALIDA} @ONLY)
