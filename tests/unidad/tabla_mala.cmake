# cmake -DCOMPILADOR=... -DFUENTES=... -DCARPETA=... -P tabla_mala.cmake: the check
# that the build runs on the table of consoles stops it for each rule, with that
# rule's message, when the last row breaks it; a good table builds.
# Each case: the rows after a good first one, then the message that must stop it
# (empty: the table must build).
set(primera [[{1, "PS2", nullptr, {15, 2.0F, 5000, 1}},]])
set(casos
  "{2, \"Wii\", nullptr, {20, 2.0F, 5, 2}}, {9, \"3DS\", nullptr, {25, 1.5F, 6, 0}},|"
  "{10, \"Wii\", nullptr, {20, 2.0F, 5, 2}},|each console needs a number from 1 to 9"
  "{2, \"Wii\", nullptr, {20, 2.0F, 5, 2}}, {2, \"3DS\", nullptr, {25, 1.5F, 6, 0}},|two consoles have the same number"
  "{2, \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\", nullptr, {20, 2.0F, 5, 2}},|longer than 40 characters"
  "{2, \"Wii\", nullptr, {20, 2.0F, 0, 2}},|a console's ndescuento is 0"
  "{2, \"Wii\", nullptr, {20, -2.0F, 5, 2}},|a console's punidad is negative"
)
file(MAKE_DIRECTORY ${CARPETA})
set(numero 0)
foreach(caso IN LISTS casos)
  string(FIND "${caso}" "|" barra REVERSE)
  string(SUBSTRING "${caso}" 0 ${barra} filas)
  math(EXPR desde "${barra} + 1")
  string(SUBSTRING "${caso}" ${desde} -1 mensaje)
  math(EXPR numero "${numero} + 1")
  set(archivo ${CARPETA}/tabla_${numero}.cpp)
  file(WRITE ${archivo} "#include \"tarifas.h\"\n"
                        "inline constexpr Tarifa tabla[] = {${primera} ${filas}};\n"
                        "static_assert(tabla_valida<tabla>());\n")
  execute_process(COMMAND ${COMPILADOR} -std=c++17 -fsyntax-only -I${FUENTES}/src ${archivo}
                  RESULT_VARIABLE resultado ERROR_VARIABLE errores OUTPUT_VARIABLE errores)
  if(mensaje STREQUAL "")
    if(NOT resultado EQUAL 0)
      message(FATAL_ERROR "a good table does not build:\n${filas}\n${errores}")
    endif()
  elseif(resultado EQUAL 0)
    message(FATAL_ERROR "a bad table builds: it should stop with \"${mensaje}\":\n${filas}")
  else()
    string(FIND "${errores}" "${mensaje}" donde)
    if(donde EQUAL -1)
      message(FATAL_ERROR "a bad table stops the build, but not with \"${mensaje}\":\n${filas}\n${errores}")
    endif()
  endif()
  message(STATUS "ok: ${filas} ${mensaje}")
endforeach()
