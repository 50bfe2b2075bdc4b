# Read by cpack for each generator. Every time stamp that strip, the ZIP and the
# installer record is the release's date, in UTC, unless the builder sets another.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_PRECIOS_FECHA})
endif()
set(ENV{TZ} UTC)
