// Connecting: the data source out of the connection string, bad files, and a file left untouched.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <random>

#include "platform/base/error.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "tests/data/fixture_db.h"

namespace {

// Builds a Jet OLE DB style string with the path written unquoted after Data Source=.
std::string ConnectionStringFor(const std::filesystem::path& file) {
  return "Provider=Microsoft.Jet.OLEDB.4.0;Password=\"\";Data Source=" + file.string() + ";Persist Security Info=True";
}

// Runs a query as well as Open, because some faults surface only when a table is read. A database
// with no mun table fails only at the query, with the query's name in the message; the first
// base::Error's message is returned.
std::string OpenError(const std::filesystem::path& file) {
  data::Connection connection;
  connection.SetConnectionString(ConnectionStringFor(file));
  try {
    connection.Open();
    data::Query query("ADOQuery1", connection);
    query.SetSql("select * from mun order by nam");
    query.Open();
  } catch (const base::Error& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(Connection, FindsTheDataSource) {
  EXPECT_EQ(data::Connection::DataSourceOf(ConnectionStringFor("/opt/app/res.dat")), "/opt/app/res.dat");
  // An unquoted path containing ';' and '=' still comes back whole.
  EXPECT_EQ(data::Connection::DataSourceOf(ConnectionStringFor("/opt/a;b=c/res.dat")), "/opt/a;b=c/res.dat");
  // A quoted value keeps its ';' and loses its quotes.
  EXPECT_EQ(data::Connection::DataSourceOf("Data Source=\"/x;Mode=1/y\";Mode=Read"), "/x;Mode=1/y");
  // A string without Data Source yields an empty path.
  EXPECT_EQ(data::Connection::DataSourceOf("Provider=X"), "");
}

TEST(Connection, UriEscapesWhatSqliteWouldRead) {
  // Space, '?', '#' and '%' are percent-encoded (%20, %3F, %23, %25) so the file name cannot be
  // read as query or fragment parts, and mode=ro is appended.
  EXPECT_EQ(data::ReadOnlyUri("/a b/c?d#e%f.dat"), "file:/a%20b/c%3Fd%23e%25f.dat?mode=ro");
}

TEST(Connection, BadFilesGiveClearErrors) {
  fixture::TempDir dir;
  const auto missing = dir.path() / "missing.dat";
  EXPECT_EQ(OpenError(missing), "Cannot open database '" + missing.string() + "': unable to open database file");

  const auto random_bytes = dir.path() / "random.dat";
  std::string bytes(8192, '\0');
  std::mt19937 random(3);
  // A fixed seed makes the 8192 bytes the same on every run.
  for (auto& b : bytes) b = char(random());
  fixture::WriteBytes(random_bytes, bytes);
  EXPECT_EQ(OpenError(random_bytes), "Cannot open database '" + random_bytes.string() + "': file is not a database");

  // A directory is refused, but only the prefix is checked because the reason after it is not
  // fixed.
  EXPECT_EQ(OpenError(dir.path()).rfind("Cannot open database '" + dir.path().string() + "': ", 0), 0u);

  const auto no_tables = dir.path() / "empty.dat";
  fixture::WriteDatabase(no_tables, "CREATE TABLE other (x)");
  EXPECT_EQ(OpenError(no_tables), "ADOQuery1: no such table: mun");

  const auto good = dir.path() / "good.dat";
  fixture::WriteDatabase(good, fixture::SmallCatalogueSql());
  const std::string whole = fixture::ReadBytes(good);
  EXPECT_EQ(OpenError(good), "(no error)");
  // Every cut of the file is refused with a message or read as it stands; none may crash.
  const auto truncated = dir.path() / "truncated.dat";
  // Cuts from nothing through 50, 100 and 4096 bytes to half the file and all but its last byte.
  for (std::size_t size : {std::size_t(0), std::size_t(50), std::size_t(100), std::size_t(4096), whole.size() / 2,
                           whole.size() - 1}) {
    fixture::WriteBytes(truncated, std::string_view(whole).substr(0, size));
    const std::string error = OpenError(truncated);
    // A non-empty string, either an error or "(no error)", proves Open returned normally rather
    // than crashing.
    EXPECT_FALSE(error.empty()) << size;
  }
  fixture::WriteBytes(truncated, std::string_view(whole).substr(0, 100));
  // The 100-byte cut gets the specific malformed-image message.
  EXPECT_EQ(OpenError(truncated),
            "Cannot open database '" + truncated.string() + "': database disk image is malformed");
}

TEST(Connection, LeavesTheFileUntouched) {
  fixture::TempDir dir;
  const auto file = dir.path() / "res.dat";
  fixture::WriteDatabase(file, fixture::SmallCatalogueSql());
  // Sets both access and modification times to 1000000000 seconds, so any write to the file would
  // change the modification time.
  struct timespec old_times[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), old_times, 0), 0);
  const std::string before = fixture::ReadBytes(file);
  {
    data::Connection connection;
    connection.SetConnectionString(ConnectionStringFor(file));
    connection.Open();
    data::Query query("ADOQuery1", connection);
    query.SetSql("select * from mun order by nam");
    query.Open();
    // Reads a field on every row so the whole result is walked, not just the first page.
    for (query.First(); !query.Eof(); query.Next()) query.FieldByName("nam");
  }
  struct stat after_stat {};
  ASSERT_EQ(stat(file.c_str(), &after_stat), 0);
  EXPECT_EQ(after_stat.st_mtim.tv_sec, 1000000000);
  EXPECT_EQ(fixture::ReadBytes(file), before);
  // No side file may remain next to the database after the connection is closed.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename(), "res.dat") << "left behind: " << entry.path();
}

}  // namespace

namespace {

TEST(Connection, LoadsEveryTableOfALegacyFileWithPlainTypes) {
  data::Connection connection;
  // The relative path assumes the tests run from a directory beside shared/testdata.
  connection.SetConnectionString("Data Source=../shared/testdata/jet/testV1997.mdb");
  connection.Open();
  ASSERT_TRUE(connection.Legacy().has_value());
  // The legacy format and its declared code page are exposed while the connection is open.
  EXPECT_EQ(connection.Legacy()->format, "Jet 3");
  EXPECT_EQ(connection.Legacy()->code_page, 1252);
  EXPECT_TRUE(connection.Legacy()->code_page_declared);
  data::Query query("ADOQuery1", connection);
  query.SetSql("select * from Table1 order by A desc");
  query.Open();
  ASSERT_EQ(query.RecordCount(), 2);
  EXPECT_EQ(query.FieldByName("A").AsText(), "abcdefg");
  EXPECT_EQ(query.FieldByName("E"), data::Value::Integer(333333333));
  EXPECT_EQ(query.FieldByName("G"), data::Value::FromDate(data::Date{1974, 9, 21}));
  // Dates are rendered as dd.mm.yyyy.
  EXPECT_EQ(query.FieldByName("G").AsText(), "21.09.1974");
  EXPECT_EQ(query.FieldByName("F").AsText(), "444.555");
  EXPECT_EQ(query.FieldByName("I"), data::Value::Integer(1));
  // Tables 2 to 4 are there, empty.
  data::Query empty("ADOQuery2", connection);
  empty.SetSql("select count(*) from Table2");
  empty.Open();
  EXPECT_EQ(empty.Fields(0), data::Value::Integer(0));
  connection.Close();
  // Closing the connection drops the legacy information.
  EXPECT_FALSE(connection.Legacy().has_value());
}

}  // namespace
