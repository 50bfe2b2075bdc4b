# Every install rule of the project is precios_instalar(), with install()'s own
# arguments, so that the uninstall knows the folders the install made, besides the
# files that CMake lists in install_manifest.txt. Just before a rule writes, it notes
# its destinations, and which of them and of their parents do not exist yet; after
# the last rule, those go to carpetas_instaladas.txt in the build folder, and a file
# installed outside every destination noted (by a plain install()) fails the
# install, naming it. `cmake --build <build> --target uninstall` then removes the
# files, and of those folders the ones left empty.
include_guard(GLOBAL)

install(CODE [[
  set(PRECIOS_CARPETAS_NUEVAS "")
  set(PRECIOS_DESTINOS "")
  function(precios_anotar_carpeta carpeta)
    cmake_path(SET carpeta NORMALIZE "${carpeta}")
    string(REGEX REPLACE "(.)/$" "\\1" carpeta "${carpeta}")
    set(PRECIOS_DESTINOS ${PRECIOS_DESTINOS} "${carpeta}" PARENT_SCOPE)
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

# precios_instalar(<what install() takes>): one install rule, with its folders noted.
# Every form names its DESTINATION; a CODE rule names the folder its code writes
# into the same way, after the code: precios_instalar(CODE <code> DESTINATION <dir>).
function(precios_instalar)
  list(JOIN ARGN " " regla)
  if(ARGV0 STREQUAL "CODE")
    if(NOT ARGC EQUAL 4 OR NOT ARGV2 STREQUAL "DESTINATION")
      message(FATAL_ERROR "precios_instalar(CODE <code> DESTINATION <folder>), not (${regla})")
    endif()
    set(destinos "${ARGV3}")
  else()
    set(destinos "")
    set(siguiente_es_destino OFF)
    foreach(argumento IN LISTS ARGN)
      if(siguiente_es_destino)
        list(APPEND destinos "${argumento}")
        set(siguiente_es_destino OFF)
      elseif(argumento STREQUAL "DESTINATION")
        set(siguiente_es_destino ON)
      endif()
    endforeach()
    if(NOT destinos)
      message(FATAL_ERROR "precios_instalar(${regla}): no DESTINATION, so the uninstall could "
                          "not know the folder it writes into")
    endif()
  endif()
  foreach(destino IN LISTS destinos)
    if(IS_ABSOLUTE "${destino}")
      install(CODE "precios_anotar_carpeta(\"\$ENV{DESTDIR}${destino}\")")
    else()
      install(CODE "precios_anotar_carpeta(\"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destino}\")")
    endif()
  endforeach()
  if(ARGV0 STREQUAL "CODE")
    install(CODE "${ARGV1}")
  else()
    install(${ARGN})
  endif()
endfunction()

# To be called once, after the last rule: checks that every file went through
# precios_instalar(), writes the record of folders, and adds the target uninstall.
function(precios_desinstalacion)
  install(CODE [[
    # The manifest names each file without DESTDIR; the destinations noted have it.
    foreach(archivo IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
      cmake_path(SET archivo NORMALIZE "$ENV{DESTDIR}${archivo}")
      set(anotado OFF)
      foreach(destino IN LISTS PRECIOS_DESTINOS)
        cmake_path(IS_PREFIX destino "${archivo}" anotado)
        if(anotado)
          break()
        endif()
      endforeach()
      if(NOT anotado)
        message(FATAL_ERROR "${archivo} was installed by a rule that is not precios_instalar(): "
                            "the uninstall would not know the folders it made")
      endif()
    endforeach()
  ]])
  install(CODE "
    list(JOIN PRECIOS_CARPETAS_NUEVAS \"\\n\" lista)
    file(WRITE \"${PROJECT_BINARY_DIR}/carpetas_instaladas.txt\" \"\${lista}\")
  ")
  add_custom_target(uninstall
    COMMAND ${CMAKE_COMMAND} -DCARPETA=${PROJECT_BINARY_DIR} -P
            ${PROJECT_SOURCE_DIR}/cmake/desinstalar.cmake
    COMMENT "Removing what the last install from this build folder wrote" VERBATIM)
endfunction()
