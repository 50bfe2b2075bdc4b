# cmake -DPO4A=... -DFUENTES=<source folder> -DCARPETA=<scratch folder> -P traduccion_al_dia.cmake
# Fails when man/po/precios.pot and man/po/es.po are not what po4a makes of the
# English page as it stands, or when es.po leaves a message fuzzy or untranslated.
file(REMOVE_RECURSE ${CARPETA})
file(COPY ${FUENTES}/man DESTINATION ${CARPETA})
execute_process(COMMAND ${PO4A} --no-translations man/po4a.cfg
                WORKING_DIRECTORY ${CARPETA} OUTPUT_QUIET RESULT_VARIABLE resultado)
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "po4a failed on man/po4a.cfg")
endif()
foreach(archivo precios.pot es.po)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FUENTES}/man/po/${archivo}
                          ${CARPETA}/man/po/${archivo} RESULT_VARIABLE distinto)
  if(distinto)
    message(FATAL_ERROR "man/po/${archivo} does not match man/precios.1.in: run "
                        "scripts/arreglar.sh (or po4a --no-translations man/po4a.cfg) and "
                        "commit what it changes")
  endif()
endforeach()
execute_process(COMMAND msgcmp ${FUENTES}/man/po/es.po ${CARPETA}/man/po/precios.pot
                RESULT_VARIABLE incompleta)
if(incompleta)
  message(FATAL_ERROR "man/po/es.po leaves messages fuzzy or untranslated (msgcmp above): "
                      "scripts/arreglar.sh gives the screens and tariff cells the program's "
                      "text; translate the rest")
endif()
