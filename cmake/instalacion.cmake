# What the uninstall needs to know besides the files that CMake lists in
# install_manifest.txt: the folders that the install made. Before each install rule
# writes into a folder, precios_carpeta(DESTINO) notes which of that folder and its
# parents do not exist yet; after the last rule, the list goes to
# carpetas_instaladas.txt in the build folder. `cmake --build <build> --target
# uninstall` then removes the files, and of those folders the ones left empty.

install(CODE [[
  set(PRECIOS_CARPETAS_NUEVAS "")
  function(precios_anotar_carpeta carpeta)
    cmake_path(SET carpeta NORMALIZE "${carpeta}")
    string(REGEX REPLACE "(.)/$" "\\1" carpeta "${carpeta}")
    set(nuevas ${PRECIOS_CARPETAS_NUEVAS})
    while(NOT EXISTS "${carpeta}" AND NOT IS_SYMLINK "${carpeta}")
      list(APPEND nuevas "${carpeta}")
      get_filename_component(padre "${carpeta}" DIRECTORY)
      if(padre STREQUAL carpeta)
        break()
      endif()
      set(carpeta "${padre}")
    endwhile()
    set(PRECIOS_CARPETAS_NUEVAS ${nuevas} PARENT_SCOPE)
  endfunction()
]])

# To be called before every install() rule, with the same DESTINATION.
function(precios_carpeta destino)
  if(IS_ABSOLUTE "${destino}")
    install(CODE "precios_anotar_carpeta(\"\$ENV{DESTDIR}${destino}\")")
  else()
    install(CODE "precios_anotar_carpeta(\"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destino}\")")
  endif()
endfunction()

# To be called once, after the last install() rule: writes the record, and adds the
# target uninstall.
function(precios_desinstalacion)
  install(CODE "
    list(JOIN PRECIOS_CARPETAS_NUEVAS \"\\n\" lista)
    file(WRITE \"${PROJECT_BINARY_DIR}/carpetas_instaladas.txt\" \"\${lista}\")
  ")
  add_custom_target(uninstall
    COMMAND ${CMAKE_COMMAND} -DCARPETA=${PROJECT_BINARY_DIR} -P
            ${PROJECT_SOURCE_DIR}/cmake/desinstalar.cmake
    COMMENT "Removing what the last install from this build folder wrote" VERBATIM)
endfunction()
