/*
 * Turns a skin directory setting into an absolute folder path against the executable's folder, and
 * finds skin files ignoring case on a file system that does not. Every folder result goes through
 * NormalDir, so it uses "/" only and ends with "/".
 */
#include "skin/data/skin_paths.h"

#include <unistd.h>

#include <array>

#include "platform/base/case_fold.h"

namespace skindata {

std::string NormalDir(std::string_view path) {
  std::string out(path);
  for (char& c : out)
    if (c == '\\') c = '/';
  if (!out.empty() && out.back() != '/') out += '/';
  return out;
}

bool IsAbsoluteSkinPath(std::string_view name) {
  return (!name.empty() && (name.front() == '/' || name.front() == '\\')) || name.find(':') != std::string_view::npos;
}

std::string GetFullSkinDirectory(std::string_view d, std::string_view exe_dir) {
  const std::string a = NormalDir(exe_dir);
  std::string result;
  // A leading ".." climbs one folder and appends what follows its first three characters: with
  // exe_dir "/opt/app/", "..\Skins" gives "/opt/" + "Skins", then "/opt/Skins/".
  if (d.starts_with("..")) {
    std::string parent = a.empty() ? std::string() : a.substr(0, a.size() - 1);
    while (!parent.empty() && parent.back() != '/') parent.pop_back();
    result = parent + std::string(d.size() > 3 ? d.substr(3) : std::string_view());
  } else if (d.starts_with(".\\") || d.starts_with("./")) {
    result = a + std::string(d.substr(2));
  } else if (d == ".") {
    result = a;
  } else if (d.find(':') == std::string_view::npos && d.find("\\\\") == std::string_view::npos &&
             !d.starts_with("/")) {
    result = a + std::string(d);
  } else {
    result = std::string(d);
  }
  return NormalDir(result);
}

std::filesystem::path FindFileIgnoringCase(const std::filesystem::path& dir, std::string_view name) {
  std::filesystem::path exact = dir / std::string(name);
  std::error_code error;
  if (std::filesystem::exists(exact, error)) return exact;
  // An unreadable or missing folder ends the scan quietly, and the exact path is returned.
  for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    if (base::EqualsIgnoringAsciiCase(it->path().filename().string(), name)) return it->path();
  }
  return exact;
}

std::string ExecutableDirectory() {
  std::array<char, 4096> buffer{};
  // readlink does not terminate the text, so its returned length bounds the string; the name is
  // then cut after its last "/".
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return "./";
  std::string path(buffer.data(), std::size_t(length));
  path.erase(path.rfind('/') + 1);
  return path;
}

}  // namespace skindata
