#pragma once
// Skin directory and file paths on Linux: both "/" and "\" separate folders, a folder path
// ends with "/", and a path with a drive letter ("C:...") or a network start ("\\") is a
// Windows path that is taken as is and simply does not exist here.
#include <filesystem>
#include <string>
#include <string_view>

namespace skindata {

// Separators made "/", and a trailing "/" added to a non-empty path.
std::string NormalDir(std::string_view path);

// The absolute skin directory for `skin_directory` relative to the executable's folder
// `exe_dir`: "..\x" against its parent, ".\x" and "x" against it, "." and "" are it.
std::string GetFullSkinDirectory(std::string_view skin_directory, std::string_view exe_dir);

// A name that is not relative to a skin's folder: starting with "/" or holding ":".
bool IsAbsoluteSkinPath(std::string_view name);

// The entry of `dir` whose name equals `name` ignoring ASCII case (an exact match first);
// dir / name when there is none.
std::filesystem::path FindFileIgnoringCase(const std::filesystem::path& dir, std::string_view name);

// The folder of the running executable, ending with "/".
std::string ExecutableDirectory();

}  // namespace skindata
