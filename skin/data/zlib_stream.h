#pragma once
// One zlib stream in, one buffer out: the package's unit of compression.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace skindata {

// Deflates at the best compression level (the stream starts with 78 DA).
std::vector<std::uint8_t> DeflateStream(std::span<const std::uint8_t> data);

struct InflateResult {
  bool ok = false;
  std::string error;                 // what went wrong when !ok
  std::vector<std::uint8_t> data;    // exactly expected_size bytes when ok
  std::size_t consumed = 0;          // input bytes of the stream, header to Adler-32 trailer
};

// Inflates the zlib stream at the start of input. Succeeds only when the stream ends exactly
// after expected_size bytes of output; the output grows with what actually inflates, so a
// lying size cannot make it allocate more than the data really holds.
InflateResult InflateStream(std::span<const std::uint8_t> input, std::size_t expected_size);

}  // namespace skindata
