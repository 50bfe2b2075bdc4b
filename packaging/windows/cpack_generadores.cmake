# Read by cpack for each generator. Every time stamp that strip, the ZIP and the
# installer record is the release's date, from this version's entry in CHANGELOG, in
# UTC, unless the builder sets SOURCE_DATE_EPOCH.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  include(${CPACK_PRECIOS_FUENTES}/packaging/windows/fecha.cmake)
  precios_fecha(${CPACK_PRECIOS_FUENTES}/CHANGELOG ${CPACK_PACKAGE_VERSION} fecha)
  set(ENV{SOURCE_DATE_EPOCH} ${fecha})
endif()
set(ENV{TZ} UTC)
