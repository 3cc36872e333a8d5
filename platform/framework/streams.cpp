/*
 * Implements the stream helpers on the three virtuals Read, Write and Seek, plus a vector-backed
 * memory stream and a read-only stdio file stream. Size seeks to the end and back; ReadBuffer
 * loops over short reads, and ReadAll and CopyFrom move data in 64 KiB chunks.
 */
#include "platform/framework/streams.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/framework/exceptions.h"

// The position is restored afterwards, so calling Size does not move the stream.
std::int64_t TStream::Size() {
  const std::int64_t position = Seek(0, soCurrent);
  const std::int64_t size = Seek(0, soEnd);
  Seek(position, soBeginning);
  return size;
}

// Read may return fewer bytes than asked, so the loop keeps reading; a 0 return before the buffer
// is full throws.
void TStream::ReadBuffer(std::span<std::uint8_t> buffer) {
  std::size_t done = 0;
  while (done < buffer.size()) {
    const std::size_t n = Read(buffer.subspan(done));
    if (n == 0) throw EReadError("Stream read error");
    done += n;
  }
}

void TStream::WriteBuffer(std::span<const std::uint8_t> bytes) {
  if (Write(bytes) != bytes.size()) throw EReadError("Stream write error");
}

std::vector<std::uint8_t> TStream::ReadAll() {
  std::vector<std::uint8_t> bytes;
  // Size minus position only sizes the reservation; the loop reads until Read returns 0, so a
  // wrong estimate costs only reallocation.
  const std::int64_t remaining = Size() - Position();
  if (remaining > 0) bytes.reserve(std::size_t(remaining));
  std::uint8_t chunk[65536];
  for (;;) {
    const std::size_t n = Read(chunk);
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return bytes;
}

std::int64_t TStream::CopyFrom(TStream& source, std::int64_t count) {
  // Count 0 means the whole source, which is rewound first, so its earlier position is lost. A
  // short read or write throws partway, with earlier chunks already written.
  if (count == 0) {
    source.SetPosition(0);
    count = source.Size();
  }
  std::uint8_t chunk[65536];
  std::int64_t left = count;
  while (left > 0) {
    const std::size_t n = std::size_t(std::min<std::int64_t>(left, std::int64_t(sizeof chunk)));
    source.ReadBuffer(std::span<std::uint8_t>(chunk, n));
    WriteBuffer(std::span<const std::uint8_t>(chunk, n));
    left -= std::int64_t(n);
  }
  return count;
}

std::size_t TMemoryStream::Read(std::span<std::uint8_t> buffer) {
  if (position_ >= bytes_.size()) return 0;
  const std::size_t n = std::min(buffer.size(), bytes_.size() - position_);
  std::memcpy(buffer.data(), bytes_.data() + position_, n);
  position_ += n;
  return n;
}

std::size_t TMemoryStream::Write(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return 0;
  // Writing past the end grows the vector; the position cannot lie beyond the end because Seek
  // clamps it.
  if (position_ + bytes.size() > bytes_.size()) bytes_.resize(position_ + bytes.size());
  std::memcpy(bytes_.data() + position_, bytes.data(), bytes.size());
  position_ += bytes.size();
  return bytes.size();
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  std::int64_t base = 0;
  if (origin == soCurrent) base = std::int64_t(position_);
  if (origin == soEnd) base = std::int64_t(bytes_.size());
  std::int64_t target = base + offset;
  // Out-of-range targets clamp: Seek(-5, soBeginning) gives 0, and Seek(10, soEnd) on 100 bytes
  // gives 100.
  target = std::clamp<std::int64_t>(target, 0, std::int64_t(bytes_.size()));
  position_ = std::size_t(target);
  return target;
}

void TMemoryStream::SetSize(std::size_t size) {
  bytes_.resize(size);
  position_ = std::min(position_, size);
}

void TMemoryStream::Clear() {
  bytes_.clear();
  position_ = 0;
}

void TMemoryStream::LoadFromStream(TStream& stream) {
  stream.SetPosition(0);
  bytes_ = stream.ReadAll();
  position_ = 0;
}

void TMemoryStream::LoadFromFile(const std::string& path) {
  TFileStream file(path, fmOpenRead);
  LoadFromStream(file);
}

TFileStream::TFileStream(const std::string& path, TFileMode) : path_(path) {
  // A folder is refused with the EISDIR message before fopen is tried.
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
    throw EFOpenError("Cannot open file \"" + path + "\". " + std::strerror(EISDIR));
  file_ = std::fopen(path.c_str(), "rb");
  if (file_ == nullptr) throw EFOpenError("Cannot open file \"" + path + "\". " + std::strerror(errno));
}

TFileStream::~TFileStream() {
  if (file_ != nullptr) std::fclose(file_);
}

std::size_t TFileStream::Read(std::span<std::uint8_t> buffer) {
  if (buffer.empty()) return 0;
  return std::fread(buffer.data(), 1, buffer.size(), file_);
}

std::size_t TFileStream::Write(std::span<const std::uint8_t>) { return 0; }

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  const int whence = origin == soBeginning ? SEEK_SET : origin == soCurrent ? SEEK_CUR : SEEK_END;
  // A pure query (offset 0 from soCurrent) skips fseeko and only reports ftello.
  if (offset != 0 || origin != soCurrent) ::fseeko(file_, off_t(offset), whence);
  return std::int64_t(::ftello(file_));
}
