#pragma once
// Byte streams: TStream (read, write, seek), TMemoryStream (bytes in memory) and TFileStream
// (a file opened for reading). Reads of outside data go through ReadBuffer, which throws
// EReadError("Stream read error") instead of returning short.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };
inline constexpr TSeekOrigin soBeginning = TSeekOrigin::soBeginning;
inline constexpr TSeekOrigin soCurrent = TSeekOrigin::soCurrent;
inline constexpr TSeekOrigin soEnd = TSeekOrigin::soEnd;

class TStream {
 public:
  TStream() = default;
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;
  virtual ~TStream() = default;

  // Reads up to buffer.size() bytes; returns how many were read (0 at the end).
  virtual std::size_t Read(std::span<std::uint8_t> buffer) = 0;
  // Writes the bytes; returns how many were written.
  virtual std::size_t Write(std::span<const std::uint8_t> bytes) = 0;
  // Moves the position (clamped to 0..Size for memory streams); returns the new position.
  virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;

  std::int64_t Position() { return Seek(0, soCurrent); }
  void SetPosition(std::int64_t position) { Seek(position, soBeginning); }
  virtual std::int64_t Size();

  // Exactly buffer.size() bytes or EReadError.
  void ReadBuffer(std::span<std::uint8_t> buffer);
  // Exactly bytes.size() bytes or EReadError("Stream write error").
  void WriteBuffer(std::span<const std::uint8_t> bytes);
  // The rest of the stream from the current position.
  std::vector<std::uint8_t> ReadAll();
  // Copies count bytes from source (all of it from its start when count is 0); returns the count.
  std::int64_t CopyFrom(TStream& source, std::int64_t count);
};

class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  std::size_t Read(std::span<std::uint8_t> buffer) override;
  std::size_t Write(std::span<const std::uint8_t> bytes) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Size() override { return std::int64_t(bytes_.size()); }

  // Grows (with zeros) or cuts; the position stays within the new size.
  void SetSize(std::size_t size);
  void Clear();
  // Replaces the content with the file's bytes (EFOpenError when it cannot be read); position 0.
  void LoadFromFile(const std::string& path);
  void LoadFromStream(TStream& stream);

  std::span<const std::uint8_t> Memory() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

enum class TFileMode { fmOpenRead };
inline constexpr TFileMode fmOpenRead = TFileMode::fmOpenRead;

// A file opened for reading (the program writes no files). Opening fails with EFOpenError
// "Cannot open file \"%s\". %s" (the reason from the system); a folder cannot be opened.
class TFileStream : public TStream {
 public:
  TFileStream(const std::string& path, TFileMode mode);
  ~TFileStream() override;

  std::size_t Read(std::span<std::uint8_t> buffer) override;
  std::size_t Write(std::span<const std::uint8_t> bytes) override;  // always 0
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;

  const std::string& FileName() const { return path_; }

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
};
