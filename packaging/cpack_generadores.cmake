# Read by cpack for each generator: only the Debian package installs under /usr; a
# ZIP holds its files at its top.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()
