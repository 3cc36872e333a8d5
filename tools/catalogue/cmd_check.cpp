// catalogue check: rows and photographs that the program would show wrongly or not at all.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/store/photo_path.h"
#include "platform/base/case_fold.h"
#include "platform/base/error.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "skin/paint/picture_decoders.h"
#include "tools/catalogue/catalogue_model.h"
#include "tools/catalogue/command.h"
#include "tools/catalogue/jpeg_codec.h"

namespace catalogue_tool {
namespace {

// Empty when the file decodes, else why not.
std::string PictureProblem(const std::string& path) {
  // The whole file is read into memory for the decoders.
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot be read";
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  // The extension is the text after the last dot only when that dot comes after the last slash;
  // for example "dir.v2/photo" has none and "a/B.JPG" gives "jpg".
  const std::string extension = (dot == std::string::npos || (slash != std::string::npos && dot < slash))
                                    ? ""
                                    : base::AsciiLower(path.substr(dot + 1));
  // JPEG files get the tool's own check, which returns an error text instead of throwing.
  if (extension == "jpg" || extension == "jpeg") {
    const JpegCheck check = CheckJpeg(bytes);
    return check.ok ? "" : "not a readable JPEG picture: " + check.error;
  }
  try {
    // Other formats, including files with no extension, go to the program's decoder, and the text
    // of its base::Error becomes the problem.
    paint::DecodePicture(bytes, extension);
    return "";
  } catch (const base::Error& e) {
    return e.what();
  }
}

class Report {
 public:
  // Each problem is printed as soon as it is found and counted for the summary and the exit
  // status.
  void Add(const std::string& line) {
    std::printf("%s\n", line.c_str());
    ++count_;
  }
  int count() const { return count_; }

 private:
  int count_ = 0;
};

}  // namespace

int RunCheck(Arguments arguments) {
  // No options are known, so any "--" argument throws.
  const auto parsed = ParseArguments(arguments, {});
  if (parsed.positional.size() != 1) throw base::Error("give the folder of the catalogue to check");
  const std::string folder = FolderWithSeparator(parsed.positional[0]);

  data::Connection connection;
  // The catalogue is always the file res.dat inside the given folder.
  connection.SetConnectionString("Data Source=" + folder + "res.dat");
  connection.Open();
  // Only a legacy file yields a value here, so a SQLite catalogue prints nothing.
  if (const auto& legacy = connection.Legacy()) {
    std::printf("%sres.dat: a legacy %s file, read as it is\n", folder.c_str(), legacy->format.c_str());
    // Text of the older format is single bytes in some code page; a wrong guess garbles every
    // name, so the one used is said out loud when the file does not name it.
    if (!legacy->code_page_declared && legacy->format == "Jet 3") {
      // A declared page of 0 means none was declared; any other value was declared but not
      // recognised. Both messages name the code page that was actually used.
      if (legacy->declared_code_page == 0) {
        std::printf("note: the file declares no code page; its text was read as Windows-%d\n", legacy->code_page);
      } else {
        std::printf("note: the file declares code page %d, which is not known; its text was read as Windows-%d\n",
                    legacy->declared_code_page, legacy->code_page);
      }
    }
  }
  const auto open = [&](const char* name, const char* sql) {
    auto query = std::make_unique<data::Query>(name, connection);
    query->SetSql(sql);
    query->Open();
    return query;
  };
  Report report;

  // The left join keeps organisations whose district id has no row in mun, including a null
  // id_mun, which is printed as "(none)".
  auto orphans = open("districts", "SELECT uz.id, uz.nam, uz.id_mun FROM uz LEFT JOIN mun ON uz.id_mun = mun.id "
                                   "WHERE mun.id IS NULL ORDER BY uz.id");
  for (; !orphans->Eof(); orphans->Next())
    report.Add("organisation " + orphans->Fields(0).AsText() + " '" + orphans->Fields(1).AsText() + "': district " +
               (orphans->Fields(2).IsNull() ? std::string("(none)") : orphans->Fields(2).AsText()) + " is missing");

  // Every organisation is counted for the summary, and only text values that exactly match a
  // museum type pass.
  auto types = open("types", "SELECT id, nam, vid FROM uz ORDER BY id");
  int organisations = 0;
  for (; !types->Eof(); types->Next()) {
    ++organisations;
    const data::Value type = types->Fields(2);
    if (type.kind() == data::ValueKind::kText && IsMuseumType(type.text())) continue;
    report.Add("organisation " + types->Fields(0).AsText() + " '" + types->Fields(1).AsText() + "': type " +
               (type.IsNull() ? std::string("(none)") : "'" + type.AsText() + "'") +
               " is not one of the fifteen museum types");
  }

  // The left join leaves uz.id null when the owning organisation is missing.
  auto photos = open("photos", "SELECT foto.id_uz, foto.foto, uz.id FROM foto LEFT JOIN uz ON foto.id_uz = uz.id "
                               "ORDER BY foto.rowid");
  const std::string photo_root = PhotoRootPath(folder);
  int photo_rows = 0;
  for (; !photos->Eof(); photos->Next()) {
    ++photo_rows;
    const std::string owner = photos->Fields(0).AsText();
    const std::string file = photos->Fields(1).AsText();
    const std::string what = "photo '" + file + "' of organisation " + owner;
    // A missing owner is reported but the file is still checked, so one row can produce two
    // problems.
    if (photos->Fields(2).IsNull()) report.Add(what + ": organisation " + owner + " is missing");
    const std::string path = PhotoFilePath(photo_root, file);
    std::error_code error;
    // The error_code form does not throw; any failure to stat counts as a missing file, and
    // decoding is then skipped.
    if (!std::filesystem::is_regular_file(path, error)) {
      report.Add(what + ": file is missing (" + path + ")");
      continue;
    }
    if (const std::string problem = PictureProblem(path); !problem.empty()) report.Add(what + ": " + problem);
  }
  // For example one problem prints "1 problem", and any other count prints "N problems".
  std::printf("%s: %d organisations, %d photo rows, %d problem%s\n", (folder + "res.dat").c_str(), organisations,
              photo_rows, report.count(), report.count() == 1 ? "" : "s");
  // Exit status 1 whenever anything was reported, so scripts can test the result.
  return report.count() == 0 ? 0 : 1;
}

}  // namespace catalogue_tool
