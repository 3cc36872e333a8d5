# Run by `cmake --install` straight onto this machine (no DESTDIR): like the package's postinst,
# puts the sample catalogue where the program's links point, but only while no catalogue is
# there at all. A staged install (DESTDIR, as CPack makes) leaves that to the postinst.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
set(sample "${CMAKE_INSTALL_PREFIX}/${CATALOGUE_SAMPLE_DIR}")
if(EXISTS "${CATALOGUE_DATA_DIR}/res.dat" OR IS_SYMLINK "${CATALOGUE_DATA_DIR}/res.dat"
   OR EXISTS "${CATALOGUE_DATA_DIR}/res" OR IS_SYMLINK "${CATALOGUE_DATA_DIR}/res")
  message(STATUS "Keeping the catalogue in ${CATALOGUE_DATA_DIR}")
  return()
endif()
message(STATUS "Copying the sample catalogue to ${CATALOGUE_DATA_DIR}")
file(COPY "${sample}/res.dat" "${sample}/res" DESTINATION "${CATALOGUE_DATA_DIR}")
