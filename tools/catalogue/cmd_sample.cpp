// catalogue sample: the sample catalogue, database and photographs.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "platform/base/error.h"
#include "tools/catalogue/catalogue_writer.h"
#include "tools/catalogue/command.h"
#include "tools/catalogue/jpeg_codec.h"
#include "tools/catalogue/sample_generator.h"

namespace catalogue_tool {
namespace {

// Truncates any existing file. The stream state is checked once, after the write, so a file that
// cannot be opened is also reported here.
void WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) throw base::Error("Cannot write '" + file.string() + "'");
}

// Paints and encodes the pictures on every core; each picture depends on its own seed only.
void PaintPictures(const std::vector<PictureJob>& jobs, const std::filesystem::path& folder) {
  // Between one and eight workers; hardware_concurrency may return 0, which max turns into one.
  const unsigned workers = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  // Each worker writes only its own slot, so no lock is needed. An exception stops the remaining
  // jobs of that worker only.
  std::vector<std::string> errors(workers);
  std::vector<std::thread> threads;
  for (unsigned w = 0; w < workers; ++w) {
    threads.emplace_back([&, w] {
      try {
        // Jobs are dealt out by stride: with 3 workers, worker 1 takes jobs 1, 4, 7 and so on.
        for (std::size_t i = w; i < jobs.size(); i += workers) {
          const Picture picture = PaintScene(jobs[i].scene, jobs[i].seed);
          WriteFile(folder / jobs[i].file, EncodeJpeg(picture));
        }
      } catch (const std::exception& e) {
        errors[w] = e.what();
      }
    });
  }
  // Every thread is joined before any error is raised; after that, the first non-empty message in
  // worker order is thrown.
  for (auto& t : threads) t.join();
  for (const auto& error : errors)
    if (!error.empty()) throw base::Error(error);
}

}  // namespace

int RunSample(Arguments arguments) {
  const auto parsed = ParseArguments(arguments, {"organisations", "districts", "seed"}, {"no-photos"});
  if (parsed.positional.size() != 1) throw base::Error("give one folder to write the catalogue to");
  SampleOptions options;
  // Each option is range-checked by Number, with the SampleOptions default as the fallback. For
  // example, --districts 0 fails because the low bound is 1.
  options.organisations = int(parsed.Number("organisations", options.organisations, 0, 5000000));
  options.districts = int(parsed.Number("districts", options.districts, 1, 10000));
  options.seed = std::uint64_t(parsed.Number("seed", std::int64_t(options.seed), 0, INT64_MAX));
  const bool photos = !parsed.Flag("no-photos");

  const std::filesystem::path folder = parsed.positional[0];
  const std::filesystem::path photo_folder = folder / "res" / "foto";
  std::filesystem::create_directories(photo_folder);
  const Sample sample = MakeSample(options);
  WriteCatalogue(folder / "res.dat", sample.catalogue);

  // The photo folder holds exactly the sample's pictures: stale files of an earlier sample would
  // hide the rows that are meant to miss their file.
  std::set<std::string> wanted;
  if (photos)
    for (const auto& job : sample.pictures) wanted.insert(job.file);
  // Regular files whose name is not one of this sample's pictures are removed. With --no-photos
  // the wanted set stays empty, so every regular file in the folder goes.
  for (const auto& entry : std::filesystem::directory_iterator(photo_folder))
    if (entry.is_regular_file() && !wanted.count(entry.path().filename().string())) std::filesystem::remove(entry);
  // Pictures are painted only after res.dat is written and stale files are cleared.
  if (photos) PaintPictures(sample.pictures, photo_folder);

  std::printf("%s: %zu districts, %zu organisations, %zu photo rows, %zu pictures%s, %zu rows missing their file\n",
              folder.string().c_str(), sample.catalogue.districts.size(), sample.catalogue.organisations.size(),
              sample.catalogue.photos.size(), photos ? sample.pictures.size() : std::size_t(0),
              photos ? "" : " (not painted)", sample.missing.size());
  return 0;
}

}  // namespace catalogue_tool
