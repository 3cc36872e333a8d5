// skinkit build SRC_DIR OUT_DIR: draws the program's skins from their sources and writes one
// package per skin (<file>.tsz, with its 140 x 100 preview), plus skins.list (package file and display name per line, in
// the order the program lists them). With --unpacked the members are also written as plain
// files into OUT_DIR/<file>/, and with --masters the master bitmaps and a sketch of each skin
// as PNG for looking at.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/error.h"
#include "skin/data/package.h"
#include "tools/skinart/art_primitives.h"
#include "tools/skinart/art_sketch.h"
#include "tools/skinart/skin_builder.h"
#include "tools/skinkit/command.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, std::string_view bytes) {
  // Written beside and renamed, so that a reader never sees half a package.
  const fs::path temporary = path.string() + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) throw base::Error("cannot write " + temporary.string());
  }
  fs::rename(temporary, path);
}

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  WriteFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

int RunBuild(std::span<const char* const> args) {
  std::vector<std::string> positional;
  bool unpacked = false, masters = false;
  for (const char* a : args) {
    const std::string_view arg = a;
    if (arg == "--unpacked") unpacked = true;
    else if (arg == "--masters") masters = true;
    else positional.emplace_back(arg);
  }
  if (positional.size() != 2) {
    std::fprintf(stderr, "usage: skinkit build [--unpacked] [--masters] SRC_DIR OUT_DIR\n");
    return 2;
  }
  try {
    const fs::path out_dir = positional[1];
    fs::create_directories(out_dir);
    const auto skins = skinart::BuildAllSkins(positional[0]);
    std::string list;
    for (const auto& skin : skins) {
      const auto members = skin.Members();
      std::vector<skindata::PackageMember> package;
      for (const auto& m : members) package.push_back({m.name, m.data});
      WriteFile(out_dir / (skin.file_stem + ".tsz"), skindata::WritePackage(package, skin.preview_png));
      if (unpacked) {
        fs::create_directories(out_dir / skin.file_stem);
        for (const auto& m : members) WriteFile(out_dir / skin.file_stem / m.name, m.data);
      }
      if (masters) {
        skinart::SavePng(skin.master, (out_dir / (skin.file_stem + "-master.png")).string(), 3);
        WriteFile(out_dir / (skin.file_stem + "-preview.png"), skin.preview_png);
        const base::Surface32 sketch = skinart::DrawSketch(skin);
        skinart::SavePng(sketch, (out_dir / (skin.file_stem + "-sketch.png")).string(), 1);
        // The window's top-right corner enlarged: title band, caption buttons, frame.
        base::Surface32 corner(150, 70);
        for (int y = 0; y < corner.height(); ++y)
          for (int x = 0; x < corner.width(); ++x) corner.Set(x, y, sketch.At(sketch.width() - 160 + x, y));
        skinart::SavePng(corner, (out_dir / (skin.file_stem + "-corner.png")).string(), 4);
        // The controls enlarged: scroll bar, combo box, edit, buttons.
        base::Surface32 controls(300, 150);
        for (int y = 0; y < controls.height(); ++y)
          for (int x = 0; x < controls.width(); ++x) controls.Set(x, y, sketch.At(100 + x, 220 + y));
        skinart::SavePng(controls, (out_dir / (skin.file_stem + "-controls.png")).string(), 3);
      }
      list += skin.file_stem + ".tsz\t" + skin.display_name + "\n";
    }
    WriteFile(out_dir / "skins.list", list);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skinkit build: %s\n", e.what());
    return 1;
  }
}

const skinkit::SkinkitCommand kBuild({"build", "[--unpacked] [--masters] SRC_DIR OUT_DIR",
                                      "draw the program's skins from SRC_DIR and write OUT_DIR/<file>.tsz", RunBuild});

}  // namespace
