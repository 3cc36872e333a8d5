# Run by `cmake --install`: every application icon that catalogue-art drew
# (app_icon_<size>.png) becomes the hicolor theme's <size>x<size> icon, so a new size in the
# artwork reaches the desktop without a change here.
file(GLOB icons "${CATALOGUE_ARTWORK_DIR}/app_icon_*.png")
if(NOT icons)
  message(FATAL_ERROR "No application icons in ${CATALOGUE_ARTWORK_DIR}: build the project first")
endif()
foreach(icon IN LISTS icons)
  string(REGEX REPLACE "^.*app_icon_([0-9]+)\\.png$" "\\1" size "${icon}")
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/icons/hicolor/${size}x${size}/apps"
       TYPE FILE RENAME "${CATALOGUE_PACKAGE}.png" FILES "${icon}")
endforeach()
