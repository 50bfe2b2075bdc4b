# Run by cpack after each package: the installer's texts, NSIS's own included, say
# «carpeta», «pulse» and «necesario», as the rest of Precios does; none says
# «directorio», «presione» or «requerido», NSIS's stock Spanish. The installer's
# header is compressed, so its script is made again without compression, and the
# texts (UTF-16) read from that.
foreach(paquete IN LISTS CPACK_PACKAGE_FILES)
  if(NOT paquete MATCHES "\\.exe$")
    continue()
  endif()
  find_program(PRECIOS_MAKENSIS makensis REQUIRED)
  set(carpeta ${CPACK_TOPLEVEL_DIRECTORY})
  file(READ ${carpeta}/project.nsi guion)
  string(REGEX REPLACE "\nOutFile [^\n]*" "\nOutFile \"${carpeta}/textos.exe\"" guion "${guion}")
  file(WRITE ${carpeta}/textos.nsi "${guion}")
  execute_process(COMMAND ${PRECIOS_MAKENSIS} -V1 -WX -INPUTCHARSET UTF8 "-XSetCompress off" textos.nsi
                  WORKING_DIRECTORY ${carpeta} RESULT_VARIABLE resultado)
  if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "makensis could not make the installer again without compression")
  endif()
  file(STRINGS ${carpeta}/textos.exe textos ENCODING UTF-16LE)
  file(REMOVE ${carpeta}/textos.nsi ${carpeta}/textos.exe)
  string(REGEX MATCHALL "[A-Za-z ,:]*([Dd]irectorio|[Pp]resione|[Rr]equerid)[A-Za-z ,:]*" halladas "${textos}")
  if(halladas)
    list(REMOVE_DUPLICATES halladas)
    list(JOIN halladas "\n  " halladas)
    message(FATAL_ERROR "the installer shows NSIS's stock Spanish:\n  ${halladas}")
  endif()
  message(STATUS "The installer's texts say none of «directorio», «presione», «requerido»")
endforeach()
