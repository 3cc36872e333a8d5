// Loading the default skin from its package (inflate, options, masks) against plain zlib
// inflation of the same members: "ours/inflate-only = R".
#include <benchmark/benchmark.h>

#include "bench/common/bench_times.h"
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/base/surface.h"
#include "skin/data/package.h"
#include "skin/data/skin_loader.h"

namespace {

// Appends v low byte first; v = 54 with 4 bytes gives 54, 0, 0, 0.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

// A stand-in when the built skins are not there: a 256 x 160 master and the catalogue's
// sections, about the size of a real skin.
std::vector<std::uint8_t> SyntheticPackage() {
  constexpr int w = 256, h = 160;
  std::vector<std::uint8_t> bmp{'B', 'M'};
  // A 24-bit BMP: 54 header bytes plus 256 * 160 * 3 = 122,880 pixel bytes. These fields are the
  // file size, reserved, pixel data offset, info header size, width and height. 256 * 3 is a
  // multiple of 4, so rows need no padding.
  for (std::uint32_t v : {std::uint32_t(54 + w * h * 3), 0u, 54u, 40u, std::uint32_t(w), std::uint32_t(h)}) PutLe(bmp, v, 4);
  PutLe(bmp, 1, 2);
  PutLe(bmp, 24, 2);
  // Compression, image size, the two resolutions and the two palette counts.
  for (std::uint32_t v : {0u, std::uint32_t(w * h * 3), 2835u, 2835u, 0u, 0u}) PutLe(bmp, v, 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Marks a 2 x 2 block at the corner of every 32 x 20 cell.
      const bool key = (x % 32 < 2) && (y % 20 < 2);
      bmp.insert(bmp.end(), {std::uint8_t(key ? 255 : x), std::uint8_t(key ? 0 : y), std::uint8_t(key ? 255 : x ^ y)});
    }
  std::string options = "[GLOBALINFO]\nMASTERBITMAP=MASTER.BMP\nVERSION=10.5\nLO_SOURCE=0\nSH_SOURCE=0\n"
                        "BICONCLOSE=@0000@0140@0054@0156@3@0\nGRIPIMAGE=@0060@0140@0072@0152@1@0\n";
  const char* sections[] = {"FORM", "FORMTITLE", "CAPTION", "PANEL", "PANEL_LOW", "GROUPBOX", "STATUSBAR",
                            "DIVIDER", "BUTTON", "COMBOBOX", "EDIT", "SELECTION", "SCROLLBAR1H", "SCROLLBAR2H",
                            "SCROLLBAR1V", "SCROLLBAR2V", "SCROLLBTNLEFT", "SCROLLBTNRIGHT", "SCROLLBTNTOP",
                            "SCROLLBTNBOTTOM", "SCROLLSLIDERH", "SCROLLSLIDERV", "CHECKBOX"};
  int i = 0;
  for (const char* s : sections) {
    char frame[64];
    // Section i takes cell (i % 8, i / 8) of a 32 x 20 grid; i = 9 gives 32, 20, 62, 38. The 23
    // sections fill three grid rows and stay inside the 160-row master.
    std::snprintf(frame, sizeof frame, "^%04d^%04d^%04d^%04d^0000^0000^0000^0000^3^0^1^0", (i % 8) * 32, (i / 8) * 20,
                  (i % 8) * 32 + 30, (i / 8) * 20 + 18);
    options += "[" + std::string(s) + "]\nSTATES=3\nUSESTATE2=1\nCOLOR=12632256\nHOTCOLOR=14737632\nCOLOR2=10526880\n"
               "FONTCOLOR=0\nHOTFONTCOLOR=0\nFONTCOLOR2=0\nBORDERSMASK=" + frame + "\n";
    ++i;
  }
  const std::vector<skindata::PackageMember> members{{"OPTIONS.DAT", {options.begin(), options.end()}},
                                                     {"MASTER.BMP", bmp}};
  return skindata::WritePackage(members);
}

struct Input {
  std::string source;
  std::vector<std::uint8_t> package;
  // The same members as compressed spans with their sizes, for the anchor.
  struct Stream {
    std::size_t offset, length, size;
  };
  std::vector<Stream> streams;
};

// Built once, on first use; a missing file under SKINS_DIR falls back to the synthetic package.
const Input& TheInput() {
  static const Input input = [] {
    Input in;
    const std::filesystem::path retro = std::filesystem::path(SKINS_DIR) / "retro.tsz";
    std::ifstream file(retro, std::ios::binary);
    if (file) {
      in.package.assign(std::istreambuf_iterator<char>(file), {});
      in.source = retro.string();
    } else {
      in.package = SyntheticPackage();
      in.source = "a synthetic skin (build the skins for the real one)";
    }
    // Walk the members once to find where each stream lies.
    std::size_t pos = 8;
    const auto u32 = [&](std::size_t at) {
      return std::size_t(in.package[at]) | std::size_t(in.package[at + 1]) << 8 | std::size_t(in.package[at + 2]) << 16 |
             std::size_t(in.package[at + 3]) << 24;
    };
    const std::size_t count = u32(4);
    for (std::size_t m = 0; m < count; ++m) {
      // Each member is a u32 name length and the name, then a u32 unpacked size and a zlib stream.
      // For an 11-character name at pos 8, the size is read at 23 and the stream starts at 27.
      pos += 4 + u32(pos);
      const std::size_t size = u32(pos);
      pos += 4;
      z_stream z{};
      inflateInit(&z);
      std::vector<std::uint8_t> out(size + 1);
      z.next_in = in.package.data() + pos;
      z.avail_in = uInt(in.package.size() - pos);
      z.next_out = out.data();
      z.avail_out = uInt(out.size());
      // The compressed length is not stored, so the stream is inflated once to learn it: the input
      // consumed is what remains minus avail_in.
      inflate(&z, Z_FINISH);
      const std::size_t length = in.package.size() - pos - z.avail_in;
      inflateEnd(&z);
      in.streams.push_back({pos, length, size});
      pos += length;
    }
    return in;
  }();
  return input;
}

void BM_LoadSkin_Ours(benchmark::State& state) {
  const Input& in = TheInput();
  for (auto _ : state) {
    skindata::Skin skin = skindata::LoadSkinFromPackage(in.package);
    // Reading skin.ma keeps the loaded result live, so the load cannot be optimised away.
    benchmark::DoNotOptimize(skin.ma.data());
  }
}
BENCHMARK(BM_LoadSkin_Ours)->Unit(benchmark::kMicrosecond);

void BM_LoadSkin_InflateOnly(benchmark::State& state) {
  const Input& in = TheInput();
  for (auto _ : state) {
    // Only the inflation of each member into a buffer of its recorded size, with one allocation
    // per member, and no parsing.
    for (const auto& s : in.streams) {
      std::vector<std::uint8_t> out(s.size);
      uLongf length = uLongf(s.size);
      uncompress(out.data(), &length, in.package.data() + s.offset, uLong(s.length));
      benchmark::DoNotOptimize(out.data());
    }
  }
}
BENCHMARK(BM_LoadSkin_InflateOnly)->Unit(benchmark::kMicrosecond);


}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // This first call to TheInput builds the input here, so no benchmark's timing includes reading
  // or building the package.
  std::printf("skin: %s, %zu bytes, %zu members\n", TheInput().source.c_str(), TheInput().package.size(),
              TheInput().streams.size());
  // Ratios use the median of each benchmark's runs.
  bench::TimeReporter reporter(bench::Statistic::kMedian);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("skin load", "BM_LoadSkin_Ours", "BM_LoadSkin_InflateOnly", "inflate-only");
  benchmark::Shutdown();
  return 0;
}
