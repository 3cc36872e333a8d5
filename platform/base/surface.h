#pragma once
// A 32-bit in-memory picture: rows of B,G,R,A bytes with straight alpha, rows contiguous
// and top-down. It is the one pixel container of the program: window backing stores, memory
// bitmaps, skin masks and decoded pictures are all surfaces.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace base {

struct Bgra {
  std::uint8_t b = 0, g = 0, r = 0, a = 0;
  friend constexpr bool operator==(const Bgra&, const Bgra&) = default;
};
static_assert(sizeof(Bgra) == 4);

class Surface32 {
 public:
  // Largest side and largest pixel count a surface accepts; bigger requests leave it empty.
  static constexpr int kMaxSide = 32767;
  static constexpr std::size_t kMaxPixels = std::size_t(1) << 28;

  Surface32() = default;
  Surface32(int width, int height) { Resize(width, height); }
  Surface32(const Surface32& other);
  Surface32& operator=(const Surface32& other);
  Surface32(Surface32&& other) noexcept;
  Surface32& operator=(Surface32&& other) noexcept;
  ~Surface32() = default;

  // Reallocates to width x height, all pixels zero (transparent black). Returns false and
  // leaves the surface empty when a side is negative or the size is absurd.
  bool Resize(int width, int height);
  void Clear() { Resize(0, 0); }

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  // Bytes from one row to the next.
  std::ptrdiff_t stride() const { return std::ptrdiff_t(width_) * 4; }

  Bgra* row(int y) { return pixels_.get() + std::ptrdiff_t(y) * width_; }
  const Bgra* row(int y) const { return pixels_.get() + std::ptrdiff_t(y) * width_; }
  Bgra* data() { return pixels_.get(); }
  const Bgra* data() const { return pixels_.get(); }
  std::span<Bgra> pixels() { return {pixels_.get(), pixel_count()}; }
  std::span<const Bgra> pixels() const { return {pixels_.get(), pixel_count()}; }
  std::size_t pixel_count() const { return std::size_t(width_) * std::size_t(height_); }

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // Bounds-checked single-pixel access for tests and rare callers; hot loops use row().
  Bgra At(int x, int y) const { return Contains(x, y) ? row(y)[x] : Bgra{}; }
  void Set(int x, int y, Bgra c) {
    if (Contains(x, y)) row(y)[x] = c;
  }
  void Fill(Bgra c);

 private:
  int width_ = 0;
  int height_ = 0;
  std::unique_ptr<Bgra[]> pixels_;
};

}  // namespace base
