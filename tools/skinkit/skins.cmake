# Draws the program's skins from assets/skins/ into ${CMAKE_BINARY_DIR}/skins/<folder>.tsz, with
# skins.list (package and display name per line) and internal_skins.inc (the packages as C++
# initialisers, for the program that carries them).
set(SKIN_SOURCE_DIR ${CMAKE_SOURCE_DIR}/assets/skins)
set(SKIN_OUTPUT_DIR ${CMAKE_BINARY_DIR}/skins)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SKIN_SOURCE_DIR}/skins.list)
file(STRINGS ${SKIN_SOURCE_DIR}/skins.list SKIN_FOLDERS REGEX "^[a-z0-9_-]+$")
set(SKIN_PACKAGES ${SKIN_OUTPUT_DIR}/skins.list ${SKIN_OUTPUT_DIR}/internal_skins.inc)
set(SKIN_SOURCES ${SKIN_SOURCE_DIR}/skins.list ${SKIN_SOURCE_DIR}/options.template)
foreach(folder IN LISTS SKIN_FOLDERS)
  list(APPEND SKIN_PACKAGES ${SKIN_OUTPUT_DIR}/${folder}.tsz)
  list(APPEND SKIN_SOURCES ${SKIN_SOURCE_DIR}/${folder}/skin.ini)
endforeach()
add_custom_command(
  OUTPUT ${SKIN_PACKAGES}
  COMMAND skinkit build ${SKIN_SOURCE_DIR} ${SKIN_OUTPUT_DIR}
  DEPENDS skinkit ${SKIN_SOURCES}
  COMMENT "Drawing the skins into ${SKIN_OUTPUT_DIR}"
  VERBATIM)
add_custom_target(skins ALL DEPENDS ${SKIN_PACKAGES})
