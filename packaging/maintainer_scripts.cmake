# Run at build time, once the sample catalogue is written: fills in the maintainer scripts,
# postrm with the checksums of the sample's files (from SAMPLE_DIR: res.dat and res/), so that a
# purge can tell the untouched sample from a catalogue an administrator placed.
#   cmake -DSOURCE_DIR=... -DOUTPUT_DIR=... -DSAMPLE_DIR=... -DDATA_DIR=... -DSAMPLE_INSTALL_DIR=... -P
file(GLOB_RECURSE photos LIST_DIRECTORIES false RELATIVE "${SAMPLE_DIR}" "${SAMPLE_DIR}/res/foto/*.jpg")
set(names res.dat ${photos})
list(SORT names)
set(lines)
foreach(name IN LISTS names)
  file(MD5 "${SAMPLE_DIR}/${name}" sum)
  list(APPEND lines "${sum}  ${name}")
endforeach()
list(JOIN lines "\n" SAMPLE_SUMS)
set(SAMPLE_DIR "${SAMPLE_INSTALL_DIR}")
file(MAKE_DIRECTORY "${OUTPUT_DIR}")
foreach(script IN ITEMS postinst postrm)
  configure_file("${SOURCE_DIR}/${script}.in" "${OUTPUT_DIR}/${script}" @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()
