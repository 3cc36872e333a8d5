// The folder form of a skin package, shared by pack, unpack and info (no command of its own).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "platform/base/case_fold.h"
#include "tools/skinkit/package_folder.h"

namespace skinkit {

// Reads the whole file as bytes; throws std::runtime_error when the file cannot be opened.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Truncates any existing file; returns false when opening or writing fails.
bool WriteFileBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out);
}

// Names listed in the order file come first, in the order file's order. Without an order file,
// Options.dat (any ASCII case) alone leads. Every other regular file then follows in sorted name
// order. Files whose names start with "." are left out, and the preview file is read on its own
// when present.
FolderPackage ReadPackageFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  if (!fs::is_directory(folder)) throw std::runtime_error(folder + " is not a folder");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && !name.starts_with('.')) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  std::vector<std::string> order;
  const fs::path order_path = fs::path(folder) / kOrderFile;
  if (fs::exists(order_path)) {
    std::ifstream in(order_path);
    // Lines that name no file found in the folder are ignored.
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && std::find(names.begin(), names.end(), line) != names.end()) order.push_back(line);
  } else {
    const auto options = std::find_if(names.begin(), names.end(), [](const std::string& n) {
      return base::EqualsIgnoringAsciiCase(n, "OPTIONS.DAT");
    });
    if (options != names.end()) order.push_back(*options);
  }
  for (const std::string& n : names)
    if (std::find(order.begin(), order.end(), n) == order.end()) order.push_back(n);

  FolderPackage package;
  for (const std::string& n : order) package.members.push_back({n, ReadFileBytes((fs::path(folder) / n).string())});
  const fs::path preview = fs::path(folder) / kPreviewFile;
  if (fs::exists(preview)) package.preview = ReadFileBytes(preview.string());
  return package;
}

// Writes each member as a file, records the member order in the order file so that
// ReadPackageFolder restores it, and writes the preview when there is one. The folder is created
// if needed.
void WritePackageFolder(const std::string& folder, const skindata::PackageContents& contents) {
  namespace fs = std::filesystem;
  fs::create_directories(folder);
  std::ostringstream order;
  for (const auto& m : contents.members) {
    // Member names carry no directory part; refuse any that would write elsewhere.
    if (m.name.empty() || m.name.find_first_of("/\\") != std::string::npos || m.name == "." || m.name == ".." ||
        m.name.starts_with('.'))
      throw std::runtime_error("member name \"" + m.name + "\" cannot be a file name");
    if (!WriteFileBytes((fs::path(folder) / m.name).string(), m.data))
      throw std::runtime_error("cannot write " + m.name);
    // Names are recorded only after their file has been written, so the order file lists exactly
    // the members written.
    order << m.name << '\n';
  }
  const std::string text = order.str();
  WriteFileBytes((fs::path(folder) / kOrderFile).string(),
                 {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  if (contents.preview) WriteFileBytes((fs::path(folder) / kPreviewFile).string(), *contents.preview);
}

}  // namespace skinkit
