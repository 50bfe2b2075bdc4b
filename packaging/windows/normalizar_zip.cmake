# Run by cpack after each package: the ZIP's entries record the builder's uid and gid,
# which strip-nondeterminism (Debian package strip-nondeterminism) takes out, keeping
# the release's date as every entry's time.
foreach(paquete IN LISTS CPACK_PACKAGE_FILES)
  if(paquete MATCHES "\\.zip$")
    find_program(PRECIOS_STRIP_NONDETERMINISM strip-nondeterminism)
    if(NOT PRECIOS_STRIP_NONDETERMINISM)
      message(WARNING "strip-nondeterminism not found: ${paquete} records this user's uid and "
                      "gid. Install the Debian package strip-nondeterminism for a ZIP that "
                      "any builder makes the same.")
      continue()
    endif()
    execute_process(COMMAND ${PRECIOS_STRIP_NONDETERMINISM} --type zip
                            --timestamp $ENV{SOURCE_DATE_EPOCH} ${paquete}
                    RESULT_VARIABLE resultado)
    if(NOT resultado EQUAL 0)
      message(FATAL_ERROR "strip-nondeterminism failed on ${paquete}")
    endif()
  endif()
endforeach()
