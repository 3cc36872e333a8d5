// The catalogue tool end to end: the sample it writes, its check, import, query and card.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "app/store/catalogue_store.h"
#include "app/store/photo_path.h"
#include "platform/base/case_fold.h"
#include "tests/data/fixture_db.h"

namespace {

// The outcome of one run of the catalogue tool. status stays -1 when the pipe cannot be opened or
// the tool does not exit normally; out holds stdout and stderr together.
struct ToolRun {
  int status = -1;
  std::string out;
};

// Wraps text in single quotes for the POSIX shell. Each quote inside becomes '\'' (close, escaped
// quote, reopen), so O'Нил is passed as 'O'\''Нил' and reaches the tool unchanged.
std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs the tool at CATALOGUE_TOOL through the shell. Every argument is quoted and 2>&1 merges
// error text into out, so messages can be searched whichever stream carries them. The tests expect
// 0 for success, 1 when check finds problems and 2 when input or arguments are refused.
ToolRun Tool(const std::vector<std::string>& arguments) {
  std::string command = Quote(CATALOGUE_TOOL);
  for (const auto& a : arguments) command += " " + Quote(a);
  command += " 2>&1";
  ToolRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = pclose(pipe);
  // WEXITSTATUS means something only after a normal exit; a tool killed by a signal is reported as
  // -1 rather than as a made-up code.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Splits on '\n' only. A final newline adds no empty element, so "a\nb\n" gives two lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Maps each regular file under root, by its path relative to root, to its bytes. Directories are
// skipped, and the sorted keys let two trees be compared whatever order the directory walk takes.
std::map<std::string, std::string> FilesUnder(const std::filesystem::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    if (entry.is_regular_file())
      files[std::filesystem::relative(entry.path(), root).string()] = fixture::ReadBytes(entry.path());
  return files;
}

// The sample that the build writes beside the program; the tests only read it (or copy it).
class SampleCatalogue : public testing::Test {
 protected:
  // The sample folder the build writes; tests that change files copy it first so that it stays as
  // built.
  static std::filesystem::path Dir() { return CATALOGUE_BUILT_SAMPLE; }
  // The folder with a trailing slash, the form OpenCatalogue and PhotoRootPath are given here.
  static std::string Folder() { return Dir().string() + "/"; }
};

// The catalogue's own files under a folder: res.dat and res/foto/*.
std::map<std::string, std::string> CatalogueFiles(const std::filesystem::path& root) {
  // The keys are relative to res, for example "foto/uz001_1.jpg"; res.dat sits beside res, so it
  // is added under its own name.
  auto files = FilesUnder(root / "res");
  files["res.dat"] = fixture::ReadBytes(root / "res.dat");
  return files;
}

// Writes a fresh sample, works out the expected problems independently of the tool, compares them
// with check's output, and then compares the fresh sample byte for byte with the built one, so
// generation must not depend on time or randomness.
TEST_F(SampleCatalogue, CheckFindsOnlyTheFilesMissingOnPurposeAndTheSampleRepeatsExactly) {
  fixture::TempDir dir;
  const ToolRun sample = Tool({"sample", dir.path().string()});
  ASSERT_EQ(sample.status, 0) << sample.out;

  // Which photo rows lack their file, worked out here from the rows and the folder.
  CatalogueStore store;
  // Uses the store the program itself uses, so expected problems follow the same rows and paths
  // that check reads.
  store.OpenCatalogue(dir.Folder());
  std::set<std::string> expected;
  const std::string root = PhotoRootPath(dir.Folder());
  // The loop does not call First; it reads from wherever OpenCatalogue left the cursor.
  for (auto& o = store.Organisations(); !o.Eof(); o.Next()) {
    store.OpenPhotos(o.Id());
    // i counts the photos while NextPhoto advances after each one, so PhotoFile always names the
    // photo being tested.
    for (int i = 0; i < store.PhotoCount(); ++i, store.NextPhoto())
      if (!std::filesystem::is_regular_file(PhotoFilePath(root, store.PhotoFile())))
        expected.insert("photo '" + store.PhotoFile() + "' of organisation " + std::to_string(o.Id()) +
                        ": file is missing (" + PhotoFilePath(root, store.PhotoFile()) + ")");
  }
  // The sample leaves at least three photo files missing on purpose.
  EXPECT_GE(expected.size(), 3u);
  // An empty photo name resolves to the foto folder itself. That is not a regular file, so it
  // counts as missing and its message ends in "foto/".
  EXPECT_TRUE(expected.count("photo '' of organisation 9: file is missing (" + root + "foto/)"));

  // Exit status 1 means check ran and found problems.
  const ToolRun run = Tool({"check", dir.path().string()});
  EXPECT_EQ(run.status, 1);
  std::vector<std::string> lines = Lines(run.out);
  ASSERT_FALSE(lines.empty());
  // The last line is the summary; every other line is one problem.
  const std::string summary = lines.back();
  lines.pop_back();
  EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()), expected) << run.out;
  // The set comparison alone would hide a problem printed twice, so the line count must match too.
  EXPECT_EQ(lines.size(), expected.size());
  // With, for example, five problems, the summary must contain "5 problems".
  EXPECT_NE(summary.find(std::to_string(expected.size()) + " problems"), std::string::npos) << summary;

  // The build wrote the same sample beside the program: the same bytes, file for file.
  const auto first = CatalogueFiles(dir.path());
  const auto second = CatalogueFiles(Dir());
  ASSERT_EQ(first.size(), second.size());
  for (const auto& [name, bytes] : first) {
    ASSERT_TRUE(second.count(name)) << name;
    // Compared with == so that a failure prints the file name rather than its bytes.
    EXPECT_TRUE(second.at(name) == bytes) << name << " differs";
  }
}

// The counts are ranges, so the sample may vary in size as long as it stays in these bounds.
TEST_F(SampleCatalogue, HasTheShapeOfARealCatalogue) {
  CatalogueStore store;
  store.OpenCatalogue(Folder());
  int districts = 0;
  for (auto& d = store.Districts(); !d.Eof(); d.Next()) ++districts;
  EXPECT_GE(districts, 18);
  EXPECT_LE(districts, 26);
  int organisations = 0;
  std::set<std::string> types;
  std::map<int, int> photo_counts;
  for (auto& o = store.Organisations(); !o.Eof(); o.Next()) {
    ++organisations;
    store.OpenCard(o.Id());
    types.insert(store.CardText("vid"));
    store.OpenPhotos(o.Id());
    ++photo_counts[store.PhotoCount()];
    EXPECT_LE(store.PhotoCount(), 4) << o.Id();
  }
  EXPECT_GE(organisations, 150);
  EXPECT_LE(organisations, 250);
  // The sample uses every one of the fifteen types that check accepts.
  EXPECT_EQ(types.size(), 15u);
  EXPECT_GT(photo_counts[0], 0);
  EXPECT_GT(photo_counts[4], 0);
  store.OpenCard(1);
  // Section lists keep CR LF line breaks, as the catalogue stores them.
  EXPECT_NE(store.CardText("razd").find("\r\n"), std::string::npos);
  // Dates come back formatted as ten characters, such as 03.02.2001.
  EXPECT_EQ(store.CardText("dat_o").size(), 10u);
}

TEST_F(SampleCatalogue, QueryPrintsTheVisibleRowsAsTheTreeSeesThem) {
  const ToolRun all = Tool({"query", Dir().string()});
  ASSERT_EQ(all.status, 0) << all.out;
  const auto rows = Lines(all.out);
  EXPECT_GE(rows.size(), 150u);
  // Narrows by type and by a name in capitals; the check below shows the match ignores letter
  // case.
  const ToolRun narrowed = Tool({"query", Dir().string(), "--type", "Исторический музей", "--name", "ШКОЛ"});
  ASSERT_EQ(narrowed.status, 0) << narrowed.out;
  const auto some = Lines(narrowed.out);
  ASSERT_FALSE(some.empty());
  for (const auto& line : some) {
    // A row is district, tab, name, tab, id, so the name lies between the first two tabs.
    const auto first_tab = line.find('\t');
    const auto second_tab = line.find('\t', first_tab + 1);
    ASSERT_NE(second_tab, std::string::npos) << line;
    const std::string name = line.substr(first_tab + 1, second_tab - first_tab - 1);
    EXPECT_NE(base::FoldCase(name).find("школ"), std::string::npos) << name;
    // Every narrowed row must appear verbatim in the full listing: filters only remove rows, never
    // change them.
    EXPECT_NE(std::find(rows.begin(), rows.end(), line), rows.end());
  }
}

// Organisation 9 is the one whose photo list holds an empty file name.
TEST_F(SampleCatalogue, CardPrintsTheSixTextsAndThePhotoPaths) {
  const ToolRun run = Tool({"card", Dir().string(), "9"});
  ASSERT_EQ(run.status, 0) << run.out;
  const std::string root = PhotoRootPath(Folder());
  // The card must begin with nam1, and the other labels must follow on their own lines.
  EXPECT_EQ(run.out.rfind("nam1: ", 0), 0u);
  for (const char* column : {"\naddr: ", "\ndat_o: ", "\nphone: ", "\nvid: ", "\nrazd: ", "\nphotos: "})
    EXPECT_NE(run.out.find(column), std::string::npos) << column;
  // The empty name is printed as the bare photo folder path.
  EXPECT_NE(run.out.find("\n" + root + "foto/\n"), std::string::npos) << run.out;  // the empty file name
  // An id with no organisation is refused with status 2.
  EXPECT_EQ(Tool({"card", Dir().string(), "100000"}).status, 2);
}

// Each case writes into a folder named after the skin expected. The default is Retro, a bare name
// gains its " (внутренний)" suffix, and a full name is taken as it is.
TEST_F(SampleCatalogue, ScreenshotsTakeAnyOfTheProgramsSkinsAndNameThemForAnUnknownOne) {
  fixture::TempDir out;
  struct Case {
    std::vector<std::string> options;
    const char* skin;
  };
  const Case cases[] = {
      {{}, "Retro (внутренний)"},
      {{"--skin", "Light Board"}, "Light Board (внутренний)"},
      {{"--skin", "Pulsar (внутренний)"}, "Pulsar (внутренний)"},
  };
  for (const Case& c : cases) {
    const std::filesystem::path folder = out.path() / c.skin;
    std::vector<std::string> arguments{"screenshots", Dir().string(), folder.string()};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const ToolRun run = Tool(arguments);
    ASSERT_EQ(run.status, 0) << run.out;
    // The first output line reports which skin was actually used.
    EXPECT_EQ(Lines(run.out).at(0), std::string("skin: ") + c.skin);
    for (const char* picture : {"startup.png", "card.png", "tree_scrolled.png", "type_list.png", "card_enlarged.png"})
      EXPECT_GT(std::filesystem::file_size(folder / picture), 0u) << c.skin << " " << picture;
  }
  // Refused before anything is drawn: the error names every skin there is.
  const std::filesystem::path refused = out.path() / "refused";
  // "retro" in lower case is not accepted: names must match exactly.
  const ToolRun unknown = Tool({"screenshots", Dir().string(), refused.string(), "--skin", "retro"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.out.find("\"retro\""), std::string::npos) << unknown.out;
  for (const char* name : {"Cappuccino", "Golden", "Light Board", "LongHorn", "Pulsar", "Rhombus", "Retro"})
    EXPECT_NE(unknown.out.find(name), std::string::npos) << name << " missing from: " << unknown.out;
  // The refusal comes before the output folder is created.
  EXPECT_FALSE(std::filesystem::exists(refused));
}

// Works on a copy so the built sample stays intact for the other tests.
TEST_F(SampleCatalogue, CheckNamesADamagedPicture) {
  fixture::TempDir copy;
  std::filesystem::copy(Dir(), copy.path(), std::filesystem::copy_options::recursive);
  const auto victim = copy.path() / "res" / "foto" / "uz001_1.jpg";
  ASSERT_TRUE(std::filesystem::exists(victim));
  const std::string bytes = fixture::ReadBytes(victim);
  // Keeping only the first third leaves a file that exists but is a cut JPEG.
  fixture::WriteBytes(victim, bytes.substr(0, bytes.size() / 3));
  const ToolRun run = Tool({"check", copy.path().string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("photo 'uz001_1.jpg' of organisation 1: not a readable JPEG picture"), std::string::npos)
      << run.out;
}

// The help text lists each command indented by two spaces and followed by a space.
TEST(CatalogueTool, HelpAndBadArguments) {
  const ToolRun help = Tool({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* command : {"sample", "import", "check", "query", "card"})
    EXPECT_NE(help.out.find(std::string("  ") + command + " "), std::string::npos) << command;
  EXPECT_EQ(Tool({"nonsense"}).status, 2);
  // A count that is not a number is refused before anything is written.
  EXPECT_EQ(Tool({"sample", "/tmp/x", "--organisations", "many"}).status, 2);
  EXPECT_EQ(Tool({"query"}).status, 2);
}

// One row for each kind of fault: a missing district, an unknown type, a NULL type (printed as
// "(none)"), a photo of a missing organisation, an unknown extension, and a file that does not
// hold the picture its name promises.
TEST(CatalogueTool, CheckReportsBadRows) {
  fixture::TempDir dir;
  fixture::WriteDatabase(dir.path() / "res.dat",
                         std::string(fixture::CatalogueSchemaSql()) +
                             "INSERT INTO mun VALUES (1, 'Район');"
                             "INSERT INTO uz (id, id_mun, nam, vid) VALUES (1, 1, 'Школа', 'Галерея'),"
                             " (2, 7, 'Лицей', 'Галерея'), (3, 1, 'Гимназия', 'Музей всего'), (4, 1, 'Сад', NULL);"
                             "INSERT INTO foto (id_uz, foto) VALUES (1, 'a.png'), (5, 'b.jpg'), (1, 'c.gif');");
  // The files are created so that their faults concern content and extension, not absence.
  std::filesystem::create_directories(dir.path() / "res" / "foto");
  fixture::WriteBytes(dir.path() / "res" / "foto" / "a.png", "not a png");
  fixture::WriteBytes(dir.path() / "res" / "foto" / "c.gif", "GIF89a");
  const ToolRun run = Tool({"check", dir.path().string()});
  EXPECT_EQ(run.status, 1);
  // a.png is matched only up to its prefix; the reason after it is not fixed here.
  for (const char* expected :
       {"organisation 2 'Лицей': district 7 is missing",
        "organisation 3 'Гимназия': type 'Музей всего' is not one of the fifteen museum types",
        "organisation 4 'Сад': type (none) is not one of the fifteen museum types",
        "photo 'b.jpg' of organisation 5: organisation 5 is missing",
        "photo 'c.gif' of organisation 1: Unknown picture file extension (.gif)", "photo 'a.png' of organisation 1: "})
    EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
}

// Not a database at all, so the whole catalogue is refused with 2 instead of row problems with 1.
TEST(CatalogueTool, CheckRefusesWhatIsNoCatalogue) {
  fixture::TempDir dir;
  fixture::WriteBytes(dir.path() / "res.dat", std::string(5000, 'x'));
  const ToolRun run = Tool({"check", dir.path().string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.out.find("file is not a database"), std::string::npos) << run.out;
}

// Valid CSV files for districts, organisations and photos, imported into the folder "out". A test
// may overwrite one file with Write before calling Import.
class CsvImport : public testing::Test {
 protected:
  void Write(const std::string& name, const std::string& text) { fixture::WriteBytes(dir_.path() / name, text); }
  ToolRun Import() {
    return Tool({"import", (dir_.path() / "out").string(), "--districts", (dir_.path() / "d.csv").string(),
                 "--organisations", (dir_.path() / "o.csv").string(), "--photos", (dir_.path() / "p.csv").string()});
  }
  void SetUp() override {
    // A UTF-8 byte order mark, CR LF endings and a quoted name; the mark must not become part of
    // the header name "id".
    Write("d.csv", "\xEF\xBB\xBFid,nam\r\n1,Озёрный район\r\n2,\"Берёзовский район\"\r\n");
    // Doubled quotes inside a quoted name, a comma inside a quoted address, a line break inside a
    // quoted razd, dates in two formats and an empty phone.
    Write("o.csv",
          "id,id_mun,nam,nam1,addr,dat_o,phone,vid,razd\n"
          "1,1,\"Школа \"\"Радуга\"\"\",Музей,\"с. Озёрное, ул. Мира, 1\",01.09.1987,,Школьный музей,\"Раздел 1\nРаздел 2\"\n"
          "2,2,Лицей О'Нил,,,1999-12-31,8 (385) 1-11-11,Галерея,\n");
    // An empty photo name is accepted, like the one in the sample.
    Write("p.csv", "id_uz,foto\n1,a.jpg\n1,\n2,b.jpg\n");
  }
  fixture::TempDir dir_;
};

TEST_F(CsvImport, BuildsACatalogueTheProgramReads) {
  const ToolRun run = Import();
  ASSERT_EQ(run.status, 0) << run.out;
  CatalogueStore store;
  store.OpenCatalogue((dir_.path() / "out").string() + "/");
  store.OpenCard(1);
  EXPECT_EQ(store.CardText("nam1"), "Музей");
  EXPECT_EQ(store.CardText("addr"), "с. Озёрное, ул. Мира, 1");
  EXPECT_EQ(store.CardText("dat_o"), "01.09.1987");
  // An empty CSV field is stored as NULL, not as empty text.
  EXPECT_TRUE(store.CardValue("phone").IsNull());
  // A bare LF inside a field is stored as CR LF.
  EXPECT_EQ(store.CardText("razd"), "Раздел 1\r\nРаздел 2");
  store.OpenPhotos(1);
  // The row with an empty file name counts as a photo.
  EXPECT_EQ(store.PhotoCount(), 2);
  // The lower-case filter with an apostrophe matches "О'Нил"; Quote carries the apostrophe through
  // the shell.
  const ToolRun query = Tool({"query", (dir_.path() / "out").string(), "--name", "о'н"});
  EXPECT_EQ(query.out, "Берёзовский район\tЛицей О'Нил\t2\n");
}

// One refusal: the CSV file that is overwritten, its new text, and the message expected after
// "path:".
struct BadCsv {
  const char* file;
  const char* text;
  const char* message;
};

// Reuses the fixture's valid files, so exactly one file is bad in each case.
class CsvImportRefuses : public CsvImport, public testing::WithParamInterface<BadCsv> {};

TEST_P(CsvImportRefuses, NamingFileLineAndColumn) {
  Write(GetParam().file, GetParam().text);
  const ToolRun run = Import();
  EXPECT_EQ(run.status, 2);
  // The expected message is file path, colon, line number, colon and reason. It is searched with
  // find, so a message may be a prefix, like "no organisation 3 in".
  const std::string expected = (dir_.path() / GetParam().file).string() + ":" + GetParam().message;
  EXPECT_NE(run.out.find(expected), std::string::npos) << run.out << "\nwanted: " << expected;
  // A refused import must not leave a partial catalogue behind.
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "out" / "res.dat"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvImportRefuses,
    testing::Values(BadCsv{"d.csv", "id\n1\n", "1: missing column 'nam'"},
                    BadCsv{"o.csv", "id,id_mun,nam,nam1,addr,dat_o,phone,razd\n", "1: missing column 'vid'"},
                    BadCsv{"d.csv", "id,nam\n1,\"Озёрный\n2,Берёзовский\n", "2: a quoted field is not closed"},
                    BadCsv{"d.csv", "id,nam\n1,\"Озёрный\"x\n", "2: text after the closing double quote"},
                    BadCsv{"d.csv", "id,nam\n1,Озёр\"ный\n", "2: a double quote inside an unquoted field"},
                    BadCsv{"d.csv", "id,nam\n1,Озёрный,лишнее\n", "2: 3 fields, but the header has 2"},
                    BadCsv{"d.csv", "id,nam\nодин,Озёрный\n", "2: column 'id': 'один' is not a whole number"},
                    BadCsv{"d.csv", "id,nam\n1,Озёрный\n1,Другой\n", "3: column 'id': district 1 is listed twice"},
                    BadCsv{"d.csv", "id,nam\n1,\xC3\x28\n", "2: the text is not UTF-8"},
                    BadCsv{"p.csv", "id_uz,foto\n3,a.jpg\n", "2: column 'id_uz': no organisation 3 in"},
                    BadCsv{"p.csv", "id_uz,foto\n1,../a.jpg\n", "2: column 'foto': '../a.jpg' is not a plain file"},
                    BadCsv{"o.csv", "id,id_mun,nam,nam1,addr,dat_o,phone,vid,razd\n1,1,Ш,,,31.02.2001,,Галерея,\n",
                           "2: column 'dat_o': '31.02.2001' is not a date"},
                    BadCsv{"o.csv", "id,id_mun,nam,nam1,addr,dat_o,phone,vid,razd\n1,9,Ш,,,,,Галерея,\n",
                           "2: column 'id_mun': no district 9 in"},
                    BadCsv{"o.csv", "id,id_mun,nam,nam1,addr,dat_o,phone,vid,razd\n1,1,Ш,,,,,Музей,\n",
                           "2: column 'vid': 'Музей' is not one of the museum types"},
                    BadCsv{"o.csv", "id,id_mun,nam,nam1,addr,dat_o,phone,vid,razd\n1,1,,,,,,Галерея,\n",
                           "2: column 'nam': a name is required"}));

}  // namespace
