# cmake -DPROGRAMA=<the built precios> -DFUENTES=<source folder> -P linea_de_error.cmake
# The error line that the README, the shop's guide and the manual page show is the one
# the program writes when its output is a full disk.
execute_process(COMMAND ${PROGRAMA} INPUT_FILE /dev/null OUTPUT_FILE /dev/full
                ERROR_VARIABLE error RESULT_VARIABLE estado)
set(esperada "precios: no se puede escribir en la salida: no queda espacio en el dispositivo")
if(NOT estado EQUAL 1 OR NOT error STREQUAL "${esperada}\n")
  message(FATAL_ERROR "on /dev/full the program gave status ${estado} and \"${error}\", "
                      "not 1 and \"${esperada}\"")
endif()
foreach(documento README.md LEEME.md man/precios.1.in)
  file(READ ${FUENTES}/${documento} texto)
  string(FIND "${texto}" "${esperada}\n" sitio)
  if(sitio EQUAL -1)
    message(FATAL_ERROR "${documento} does not show the program's error line on a full disk: "
                        "\"${esperada}\"")
  endif()
endforeach()
