# cmake -P wine.cmake arrancar|parar: makes the wine prefix named by WINEPREFIX and
# starts its server for good, or stops the server. Wine's own processes get no output
# of the caller's, which would otherwise stay open and hold every capture.
if(CMAKE_ARGV3 STREQUAL "arrancar")
  file(MAKE_DIRECTORY $ENV{WINEPREFIX})
  execute_process(COMMAND wineserver -p OUTPUT_FILE /dev/null ERROR_FILE /dev/null)
  execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/wine.sh cmd /c exit INPUT_FILE /dev/null OUTPUT_FILE /dev/null
                  ERROR_FILE /dev/null RESULT_VARIABLE resultado)
  if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "wine cannot start in $ENV{WINEPREFIX}: ${resultado}")
  endif()
else()
  execute_process(COMMAND wineserver -k OUTPUT_FILE /dev/null ERROR_FILE /dev/null)
endif()
