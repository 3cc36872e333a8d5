#pragma once
// Small fixtures for the framework's graphics and data tests: a scratch folder removed at the
// end, files written into it, and JPEG bytes made with libjpeg.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fwtest {

using Bytes = std::vector<std::uint8_t>;

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes bytes to name inside the folder and returns the full path.
  std::string Write(std::string_view name, const Bytes& bytes) const;
  std::string Write(std::string_view name, std::string_view text) const;

 private:
  std::filesystem::path path_;
};

// A baseline JPEG of width x height whose pixel (x, y) is RGB(x * 255 / width, y * 255 / height, 128).
Bytes EncodeGradientJpeg(int width, int height);
// The same bytes with the frame header declaring another size (nothing else changes).
Bytes WithDeclaredSize(Bytes jpeg, int width, int height);
Bytes ReadFile(const std::string& path);

}  // namespace fwtest
