#pragma once
// Where the museum photographs live: the folder "res/foto" beside the executable. Paths are built
// by plain joining, as the card does, so a folder given with its trailing separator yields a
// doubled separator ("/opt/app//res/foto/a.jpg"), which the file system accepts.
#include <string>
#include <string_view>

// `path` of the card: the executable's folder (with its trailing separator) + "/res/".
std::string PhotoRootPath(std::string_view executable_folder);
// The file of one photo row: `path` + "foto/" + the row's `foto` value, nothing trimmed.
std::string PhotoFilePath(std::string_view photo_root, std::string_view foto);
