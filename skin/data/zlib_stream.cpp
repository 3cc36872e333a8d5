/*
 * Wraps zlib for one package member at a time. DeflateStream compresses into a buffer sized by
 * compressBound and trims it. InflateStream drives an Inflater, a holder that pairs inflateInit
 * with inflateEnd, and checks that the stream yields exactly the stated number of bytes and then
 * ends.
 */
#include "skin/data/zlib_stream.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace skindata {

std::vector<std::uint8_t> DeflateStream(std::span<const std::uint8_t> data) {
  uLongf bound = compressBound(uLong(data.size()));
  std::vector<std::uint8_t> out(bound);
  if (compress2(out.data(), &bound, data.data(), uLong(data.size()), Z_BEST_COMPRESSION) != Z_OK)
    return {};
  out.resize(bound);
  return out;
}

namespace {
class Inflater {
 public:
  Inflater() { ok_ = inflateInit(&z_) == Z_OK; }
  ~Inflater() {
    if (ok_) inflateEnd(&z_);
  }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;
  bool ok() const { return ok_; }
  z_stream& z() { return z_; }

 private:
  z_stream z_{};
  bool ok_ = false;
};
}  // namespace

InflateResult InflateStream(std::span<const std::uint8_t> input, std::size_t expected_size) {
  InflateResult result;
  Inflater inflater;
  if (!inflater.ok()) {
    result.error = "zlib could not start";
    return result;
  }
  z_stream& z = inflater.z();
  // zlib counts in uInt; a package larger than that is refused by the caller's limits anyway.
  const std::size_t input_size = std::min<std::size_t>(input.size(), UINT_MAX);
  z.next_in = const_cast<Bytef*>(input.data());
  z.avail_in = uInt(input_size);

  // Most members come out in one piece; a lying size only ever costs this much up front.
  constexpr std::size_t kFirstChunk = 256 * 1024;
  std::vector<std::uint8_t>& out = result.data;
  // Output grows by doubling up to the stated size: for 1,000,000 bytes the buffer is 262,144,
  // then 524,288, then 1,000,000.
  out.resize(std::min(expected_size, kFirstChunk));
  std::size_t produced = 0;
  int status = Z_OK;
  while (produced < expected_size) {
    if (produced == out.size()) out.resize(std::min(expected_size, out.size() * 2));
    z.next_out = out.data() + produced;
    z.avail_out = uInt(std::min<std::size_t>(out.size() - produced, UINT_MAX));
    const uInt before = z.avail_out;
    status = inflate(&z, Z_NO_FLUSH);
    produced += before - z.avail_out;
    if (status == Z_STREAM_END) break;
    // Z_BUF_ERROR here means no progress was possible with output room left, so the input ran out
    // mid-stream.
    if (status == Z_BUF_ERROR) {
      result.error = "zlib stream cut short";
      return result;
    }
    if (status != Z_OK) {
      result.error = z.msg ? std::string("damaged zlib stream: ") + z.msg : "damaged zlib stream";
      return result;
    }
    if (z.avail_in == 0 && produced < expected_size) {
      result.error = "zlib stream cut short";
      return result;
    }
  }
  // This is also reached with expected_size 0. The loop then never runs, and this probe alone
  // checks that the stream is empty.
  if (status != Z_STREAM_END) {
    // All the promised bytes are out; the stream must end here without another byte.
    std::uint8_t extra = 0;
    z.next_out = &extra;
    z.avail_out = 1;
    status = inflate(&z, Z_NO_FLUSH);
    // Any byte landing in the probe means the stream holds more than expected_size.
    if (z.avail_out == 0) {
      result.error = "member inflates to more than its stated size";
      return result;
    }
    if (status != Z_STREAM_END) {
      result.error = status == Z_OK || status == Z_BUF_ERROR ? "zlib stream cut short"
                                                            : "damaged zlib stream";
      return result;
    }
  }
  if (produced != expected_size) {
    result.error = "member inflates to fewer bytes than its stated size";
    return result;
  }
  out.resize(produced);
  // The count runs from header to trailer, so a caller can find where the next member starts in
  // input.
  result.consumed = input_size - z.avail_in;
  result.ok = true;
  return result;
}

}  // namespace skindata
