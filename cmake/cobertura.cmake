# cmake -DMODO=a_cero|informe -DGCOVR=... -DFUENTES=<source folder> -DCARPETA=<build folder>
#       -P cobertura.cmake
# Run by ctest in a coverage build, before the tests (a_cero: the counts of earlier
# runs go) and after them (informe: gcovr's report of src/, its totals printed).
if(MODO STREQUAL "a_cero")
  file(GLOB_RECURSE cuentas ${CARPETA}/*.gcda)
  if(cuentas)
    file(REMOVE ${cuentas})
  endif()
  file(REMOVE_RECURSE ${CARPETA}/cobertura)
elseif(MODO STREQUAL "informe")
  file(MAKE_DIRECTORY ${CARPETA}/cobertura)
  # The counts that the tests of a full file send away (GCOV_PREFIX) are not the
  # report's, and gcovr 7, unlike 5, fails on them. gcovr takes the folder as a
  # regular expression: its path's own characters are escaped.
  string(REGEX REPLACE "([][.+*?^$()|{}\\])" "\\\\\\1" descartadas "${CARPETA}/cobertura-descartada")
  execute_process(
    COMMAND ${GCOVR} --root ${FUENTES} --filter ${FUENTES}/src/ --object-directory ${CARPETA}
            --exclude-directories ${descartadas} --exclude-throw-branches
            --html-details ${CARPETA}/cobertura/index.html
            --print-summary ${CARPETA}
    RESULT_VARIABLE resultado)
  if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "gcovr failed")
  endif()
  message("The coverage of src/, file by file: ${CARPETA}/cobertura/index.html")
else()
  message(FATAL_ERROR "MODO must be a_cero or informe")
endif()
