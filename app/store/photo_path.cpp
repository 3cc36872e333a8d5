/*
 * Joins path pieces as plain strings, adding no separators beyond the literal "/res/" and "foto/".
 */
#include "app/store/photo_path.h"

std::string PhotoRootPath(std::string_view executable_folder) {
  return std::string(executable_folder) + "/res/";
}

std::string PhotoFilePath(std::string_view photo_root, std::string_view foto) {
  return std::string(photo_root) + "foto/" + std::string(foto);
}
