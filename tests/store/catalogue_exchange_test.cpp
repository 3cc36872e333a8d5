// The catalogue leaving and entering the program's world: the file in the sqlite3 shell, CSV
// export and import, and legacy files opened directly or converted.
#include <gtest/gtest.h>

#include <map>

#include "tests/data/fixture_db.h"
#include "tests/store/tool_run.h"

namespace {

using tooltest::ToolRun;

// This path is relative to the directory the tests run in.
const std::string kJetDir = "../shared/testdata/jet/";

ToolRun Tool(const std::vector<std::string>& arguments) { return tooltest::RunProgram(CATALOGUE_TOOL, arguments); }

// The shell counts as available when it runs and exits with status 0; otherwise the first test is
// skipped rather than failed.
bool HaveSqliteShell() { return tooltest::RunProgram("sqlite3", {"-version"}).status == 0; }

TEST(CatalogueExchange, TheSqliteShellCountsAndEditsAWrittenCatalogue) {
  if (!HaveSqliteShell()) GTEST_SKIP() << "the sqlite3 shell is not installed";
  fixture::TempDir dir;
  ASSERT_EQ(Tool({"sample", dir.path().string(), "--organisations", "40", "--no-photos"}).status, 0);
  const std::string file = (dir.path() / "res.dat").string();
  // The two statements print two lines. Only the first one, the organisation count, is compared
  // with the 40 requested.
  const ToolRun count = tooltest::RunProgram("sqlite3", {file, "select count(*) from uz; select count(*) from mun;"});
  ASSERT_EQ(count.status, 0) << count.out;
  EXPECT_EQ(count.out.substr(0, count.out.find('\n')), "40");
  // Only the exit status is checked: the plain shell must be able to sort the name column.
  const ToolRun ordered = tooltest::RunProgram("sqlite3", {file, "select nam from mun order by nam limit 1;"});
  EXPECT_EQ(ordered.status, 0) << ordered.out;
  // The update statements print nothing, so the output is the integrity check's ok followed by the
  // selected name. reindex has the shell rebuild the indexes after the edits.
  const ToolRun update = tooltest::RunProgram(
      "sqlite3", {file, "update uz set nam='X' where id=1; update mun set nam = nam || '!' where id = 1; "
                        "reindex; pragma integrity_check; select nam from uz where id=1;"});
  ASSERT_EQ(update.status, 0) << update.out;
  EXPECT_EQ(update.out, "ok\nX\n");
  // The program reads the edited file.
  const ToolRun card = Tool({"query", dir.path().string(), "--name", "X"});
  ASSERT_EQ(card.status, 0) << card.out;
  EXPECT_NE(card.out.find("\tX\t1\n"), std::string::npos) << card.out;
}

std::map<std::string, std::string> CsvFilesIn(const std::filesystem::path& dir) {
  // Maps each of the three CSV file names to its bytes, so two export folders can be compared in a
  // single step.
  std::map<std::string, std::string> files;
  for (const char* name : {"mun.csv", "uz.csv", "foto.csv"}) files[name] = fixture::ReadBytes(dir / name);
  return files;
}

ToolRun Import(const std::filesystem::path& csv, const std::filesystem::path& to) {
  return Tool({"import", to.string(), "--districts", (csv / "mun.csv").string(), "--organisations",
               (csv / "uz.csv").string(), "--photos", (csv / "foto.csv").string()});
}

TEST(CatalogueExchange, ExportThenImportGivesTheSameBytes) {
  fixture::TempDir dir;
  ASSERT_EQ(Tool({"sample", (dir.path() / "a").string(), "--organisations", "300", "--no-photos"}).status, 0);
  const ToolRun exported = Tool({"export", (dir.path() / "a").string(), (dir.path() / "csv").string()});
  ASSERT_EQ(exported.status, 0) << exported.out;
  const ToolRun imported = Import(dir.path() / "csv", dir.path() / "b");
  ASSERT_EQ(imported.status, 0) << imported.out;
  const std::string original = fixture::ReadBytes(dir.path() / "a" / "res.dat");
  // The size floor keeps the comparison from passing on two near-empty files.
  EXPECT_GT(original.size(), 10000u);
  // A plain truth test prints no contents on failure, unlike EXPECT_EQ, which would print both
  // whole files.
  EXPECT_TRUE(original == fixture::ReadBytes(dir.path() / "b" / "res.dat"));
  // And again from the imported copy: the CSV files themselves are stable.
  ASSERT_EQ(Tool({"export", (dir.path() / "b").string(), (dir.path() / "csv2").string()}).status, 0);
  EXPECT_EQ(CsvFilesIn(dir.path() / "csv"), CsvFilesIn(dir.path() / "csv2"));

  const std::string uz = fixture::ReadBytes(dir.path() / "csv" / "uz.csv");
  // rfind from position 0 can only match at the start, so this checks that the file begins with
  // the UTF-8 byte order mark and a CRLF-ended header row.
  EXPECT_EQ(uz.rfind("\xEF\xBB\xBFid,id_mun,nam,nam1,addr,dat_o,phone,vid,razd\r\n", 0), 0u);
  // Sections keep their line breaks inside the quoted field.
  EXPECT_NE(uz.find("\r\n", uz.find('"')), std::string::npos);
}

TEST(CatalogueExchange, ExportQuotesWhatASpreadsheetWouldSplit) {
  fixture::TempDir dir;
  // These rows put commas, quotes and a CRLF inside fields. Inside SQL single quotes, "" is simply
  // two literal quote characters.
  fixture::WriteDatabase(dir.path() / "res.dat", std::string(fixture::CatalogueSchemaSql()) + R"SQL(
INSERT INTO mun VALUES (1, 'Район "Северный", восток');
INSERT INTO uz VALUES (3, 1, 'Школа, ""№ 1""', NULL, 'ул. Мира' || char(13, 10) || 'д. 5', '2001-02-03', NULL,
  'Галерея', NULL);
INSERT INTO foto (id_uz, foto) VALUES (3, 'a,b.jpg');
)SQL");
  ASSERT_EQ(Tool({"export", dir.path().string(), (dir.path() / "csv").string()}).status, 0);
  const auto files = CsvFilesIn(dir.path() / "csv");
  // A field with a quote or a comma is wrapped in quotes, and each quote is doubled: "Северный"
  // becomes ""Северный"".
  EXPECT_EQ(files.at("mun.csv"), "\xEF\xBB\xBFid,nam\r\n1,\"Район \"\"Северный\"\", восток\"\r\n");
  // The name holds ""№ 1"", with two quote pairs, so each pair becomes four quotes. NULL columns
  // stay empty, and the date is written bare while the vid text is quoted.
  EXPECT_EQ(files.at("uz.csv"),
            "\xEF\xBB\xBFid,id_mun,nam,nam1,addr,dat_o,phone,vid,razd\r\n"
            "3,1,\"Школа, \"\"\"\"№ 1\"\"\"\"\",,\"ул. Мира\r\nд. 5\",2001-02-03,,\"Галерея\",\r\n");
  EXPECT_EQ(files.at("foto.csv"), "\xEF\xBB\xBFid_uz,foto\r\n3,\"a,b.jpg\"\r\n");
  ASSERT_EQ(Import(dir.path() / "csv", dir.path() / "back").status, 0);
  const ToolRun card = Tool({"card", (dir.path() / "back").string(), "3"});
  // After the round trip the CRLF inside the address survives, and the card prints the stored
  // 2001-02-03 as 03.02.2001.
  EXPECT_NE(card.out.find("addr: ул. Мира\r\nд. 5\ndat_o: 03.02.2001\n"), std::string::npos) << card.out;
}

// The organisation list under several filters and every card, as the tool prints them.
std::string ToolWalk(const std::filesystem::path& dir) {
  std::string out;
  // The filters cover a type, the letter ё, an apostrophe, and a type combined with an upper-case
  // name part.
  const std::vector<std::vector<std::string>> filters = {
      {}, {"--type", "Краеведческий музей"}, {"--name", "ё"}, {"--name", "Д'Арт"}, {"--type", "Школьный музей", "--name", "ШКОЛ"}};
  for (const auto& filter : filters) {
    std::vector<std::string> arguments = {"query", dir.string()};
    arguments.insert(arguments.end(), filter.begin(), filter.end());
    const ToolRun run = Tool(arguments);
    // Each run's exit status is part of the text too, so a failing run must fail the same way on
    // both files.
    out += "query:" + std::to_string(run.status) + "\n" + run.out;
  }
  // The list includes 5, which the legacy file lacks, so the not-found path is compared as well.
  for (int id : {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 14, 15, 17, 21, 5}) {
    const ToolRun run = Tool({"card", dir.string(), std::to_string(id)});
    // The photo paths name the folder; the rest must match byte for byte.
    std::string text = run.out;
    // Every occurrence of the folder path becomes DIR, so walks of two different folders can be
    // compared.
    for (std::size_t at; (at = text.find(dir.string())) != std::string::npos;) text.replace(at, dir.string().size(), "DIR");
    out += "card " + std::to_string(id) + ":" + std::to_string(run.status) + "\n" + text;
  }
  return out;
}

TEST(CatalogueExchange, ALegacyFileReadsAsItsConversionAndStaysUntouched) {
  fixture::TempDir legacy, converted;
  // The fixture is copied and its bytes are kept, so the test can later show that reading left the
  // file unchanged.
  std::filesystem::copy_file(kJetDir + "catalogue-jet4.mdb", legacy.path() / "res.dat");
  const std::string before = fixture::ReadBytes(legacy.path() / "res.dat");
  const ToolRun convert = Tool({"convert", (legacy.path() / "res.dat").string(), converted.path().string()});
  ASSERT_EQ(convert.status, 0) << convert.out;
  EXPECT_NE(convert.out.find("6 districts, 14 organisations, 20 photo rows"), std::string::npos) << convert.out;

  const std::string walk = ToolWalk(legacy.path());
  // The legacy file read directly and its converted copy must print the same text under every
  // filter and for every card.
  EXPECT_EQ(walk, ToolWalk(converted.path()));
  EXPECT_NE(walk.find("query:0\nОктябрьский\tМузей кукол «Д'Артаньян»\t2\n"), std::string::npos) << walk;
  EXPECT_NE(walk.find("card 5:2\n"), std::string::npos);  // no organisation 5

  const ToolRun help = Tool({"--help"});
  // The tree command is compared only when the tool's help lists it.
  if (help.out.find("  tree ") != std::string::npos) {
    const ToolRun a = Tool({"tree", legacy.path().string(), "--expand"});
    const ToolRun b = Tool({"tree", converted.path().string(), "--expand"});
    EXPECT_EQ(a.status, 0) << a.out;
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out.find("Степное"), std::string::npos) << a.out;
  }
  const ToolRun check = Tool({"check", legacy.path().string()});
  EXPECT_NE(check.out.find("res.dat: a legacy Jet 4 file, read as it is\n"), std::string::npos) << check.out;
  // A file that declares its code page gets no note, unlike the undeclared file in the last test.
  EXPECT_EQ(check.out.find("note:"), std::string::npos) << check.out;

  // Its type "Краеведческий музей " (with a trailing space) is none of the fifteen: export says so.
  const ToolRun exported = Tool({"export", legacy.path().string(), (converted.path() / "csv").string()});
  EXPECT_EQ(exported.status, 0) << exported.out;
  // The warning must be the first line of output, and the export still exits with status 0.
  EXPECT_EQ(exported.out.rfind("warning: organisation 8: type 'Краеведческий музей ' is not one of the museum types", 0),
            0u)
      << exported.out;

  // Reading, checking and exporting leave the legacy file byte-identical, and the folder holds
  // nothing but res.dat.
  EXPECT_EQ(fixture::ReadBytes(legacy.path() / "res.dat"), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(legacy.path()), std::filesystem::directory_iterator()),
            1);
}

TEST(CatalogueExchange, LegacyFilesThatAreNoCatalogueAreNamedWithWhatIsMissing) {
  fixture::TempDir dir;
  // A readable legacy file that lacks the catalogue tables must exit with status 2, name the
  // missing table 'mun', and write no res.dat.
  const ToolRun run = Tool({"convert", kJetDir + "nwind.mdb", dir.path().string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "catalogue convert: Cannot open database '" + kJetDir + "nwind.mdb': the table 'mun' is missing\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "res.dat"));
}

TEST(CatalogueExchange, CheckSaysWhichCodePageAnUndeclaredOlderFileWasReadIn) {
  // The older-format file with its code page field cleared (the header is scrambled by a fixed
  // key stream, so the stored bytes are flipped by the value they hold: 1252).
  std::string bytes = fixture::ReadBytes(kJetDir + "testV1997.mdb");
  bytes[0x3C] = char(bytes[0x3C] ^ 0xE4);
  bytes[0x3D] = char(bytes[0x3D] ^ 0x04);
  fixture::TempDir dir;
  // Written as res.dat, the file name the tool looks for in the folder it is given.
  fixture::WriteBytes(dir.path() / "res.dat", bytes);
  const ToolRun run = Tool({"check", dir.path().string()});
  EXPECT_NE(run.out.find("res.dat: a legacy Jet 3 file, read as it is\n"
                         "note: the file declares no code page; its text was read as Windows-1251\n"),
            std::string::npos)
      << run.out;
  // It is no catalogue, which the check then says.
  EXPECT_EQ(run.status, 2);
  // After the code page note, the check reports the missing tables and exits with status 2.
  EXPECT_NE(run.out.find("no such table"), std::string::npos) << run.out;
}

}  // namespace
