# Run by `cmake --install`: the program's folder holds res.dat and res as links into the folder
# where the region's catalogue lives, so the program still finds its catalogue beside itself
# while the data stays out of /usr. The links are absolute because they cross from /usr to /var.
set(program_dir "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${CATALOGUE_PROGRAM_DIR}")
file(MAKE_DIRECTORY "${program_dir}")
foreach(name IN ITEMS res.dat res)
  message(STATUS "Installing: ${program_dir}/${name} -> ${CATALOGUE_DATA_DIR}/${name}")
  file(REMOVE "${program_dir}/${name}")
  file(CREATE_LINK "${CATALOGUE_DATA_DIR}/${name}" "${program_dir}/${name}" SYMBOLIC)
endforeach()
