#pragma once
// File names and file tests. Paths are UTF-8 with '/' as the separator.
#include <string>
#include <string_view>

// True only for an existing regular file (a symbolic link counts as what it points to): a
// folder, a device or a missing path gives false.
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);

// The folder part with its trailing separator: "/a/b/c.jpg" gives "/a/b/"; a name without a
// separator gives "".
std::string ExtractFilePath(std::string_view path);
// The part after the last separator.
std::string ExtractFileName(std::string_view path);
// The extension with its dot ("c.JPG" gives ".JPG"), "" when the name has none.
std::string ExtractFileExt(std::string_view path);
// The path with one trailing separator.
std::string IncludeTrailingPathDelimiter(std::string_view path);
