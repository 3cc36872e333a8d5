// Dates in the locale's short format, number conversion, file names and file tests.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/framework/date_utils.h"
#include "platform/framework/exceptions.h"
#include "platform/framework/file_utils.h"
#include "platform/framework/strings_convert.h"
#include "tests/framework_gfx/test_files.h"

namespace {

// Sets locale variables for one test and puts the old values back.
class LocaleEnvironment {
 public:
  // Each variable's old value is saved before it is changed; a null argument unsets the variable.
  LocaleEnvironment(const char* lc_all, const char* lc_time, const char* lang) {
    Set("LC_ALL", lc_all);
    Set("LC_TIME", lc_time);
    Set("LANG", lang);
  }
  ~LocaleEnvironment() {
    // Each variable this object changed is restored, and one that was unset before is unset again.
    for (auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }

 private:
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(DateToStr, RussianLocaleWritesDayMonthYearWithDots) {
  const TDateTime date = EncodeDate(2024, 3, 7);
  struct Case {
    const char *lc_all, *lc_time, *lang;
    const char* expected;
  } cases[] = {
      {"ru_RU.UTF-8", nullptr, nullptr, "07.03.2024"},
      {nullptr, "ru_RU.UTF-8", "en_US.UTF-8", "07.03.2024"},  // LC_TIME governs dates
      {"", "", "ru_RU", "07.03.2024"},                         // empty variables are skipped
      {"ru_UA.KOI8-U", nullptr, nullptr, "07.03.2024"},
      {"C", "ru_RU.UTF-8", nullptr, "2024-03-07"},             // LC_ALL wins
      {nullptr, nullptr, nullptr, "2024-03-07"},
      {"POSIX", nullptr, nullptr, "2024-03-07"},
  };
  for (const Case& c : cases) {
    // Made inside the loop, so each case's variables are restored before the next case sets its
    // own.
    LocaleEnvironment env(c.lc_all, c.lc_time, c.lang);
    // Precedence as the cases show: a non-empty LC_ALL wins, then LC_TIME, then LANG, and no
    // locale at all, C or POSIX gives ISO order.
    EXPECT_EQ(DateToStr(date), c.expected) << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_time ? c.lc_time : "-");
  }
}

TEST(DateToStr, FormatsByTokens) {
  struct Case {
    const char* format;
    const char* expected;
  } cases[] = {
      {"dd.mm.yyyy", "05.01.2009"}, {"d/m/yy", "5/1/09"}, {"yyyy-mm-dd", "2009-01-05"}, {"m/d/yyyy", "1/5/2009"},
  };
  // d and m drop leading zeros, dd and mm pad to two digits, and yy keeps only the last two digits
  // of the year.
  for (const Case& c : cases) EXPECT_EQ(FormatShortDate(c.format, 2009, 1, 5), c.expected) << c.format;
  EXPECT_EQ(ShortDateFormatFor("de_DE.UTF-8"), "dd.mm.yyyy");
  // A locale the table does not know falls back to ISO order.
  EXPECT_EQ(ShortDateFormatFor("xx_YY"), "yyyy-mm-dd");
}

TEST(Dates, EncodeAndDecodeCountDaysFromTheFrameworkEpoch) {
  // Day 0 is 1899-12-30, so 1900-01-01 is day 2.
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
  EXPECT_EQ(EncodeDate(2000, 1, 1), 36526.0);
  int y = 0, m = 0, d = 0;
  // The 0.75 is a time of day; DecodeDate ignores it and still gives 29 February.
  DecodeDate(EncodeDate(2024, 2, 29) + 0.75, y, m, d);
  EXPECT_EQ(y * 10000 + m * 100 + d, 20240229);
  // 2023 is not a leap year, there is no month 13, year 0 is refused, and April has only 30 days.
  for (auto [yy, mm, dd] : {std::tuple{2023, 2, 29}, std::tuple{2024, 13, 1}, std::tuple{0, 1, 1}, std::tuple{2024, 4, 31}})
    EXPECT_THROW(EncodeDate(yy, mm, dd), EConvertError) << yy << "-" << mm << "-" << dd;
  // NaN, a huge value and a large negative one have no calendar date, so DecodeDate throws.
  for (double bad : {std::nan(""), 1e300, -1e9}) EXPECT_THROW(DecodeDate(bad, y, m, d), EConvertError);
  DecodeDate(Date(), y, m, d);
  EXPECT_GE(y, 2024);
}

TEST(Convert, StrToIntAcceptsDecimalAndHexOnly) {
  struct Case {
    const char* text;
    std::optional<int> value;
  } cases[] = {
      {"42", 42},   {" -7 ", -7},         {"+3", 3},           {"$FF", 255},        {"0x10", 16},
      {"", {}},     {"12a", {}},          {"1.5", {}},         {"2147483648", {}},  {"-2147483648", -2147483647 - 1},
      {"--1", {}},  {"$", {}},            {"Музей", {}},
  };
  for (const Case& c : cases) {
    if (c.value) {
      EXPECT_EQ(StrToInt(c.text), *c.value) << c.text;
    } else {
      try {
        StrToInt(c.text);
        ADD_FAILURE() << c.text;
      } catch (const EConvertError& e) {
        // The message quotes the rejected text as it was given.
        EXPECT_EQ(std::string(e.what()), std::string("'") + c.text + "' is not a valid integer value");
      }
    }
    // StrToIntDef gives -99 exactly where StrToInt throws.
    EXPECT_EQ(StrToIntDef(c.text, -99), c.value.value_or(-99)) << c.text;
  }
  EXPECT_EQ(IntToStr(-1), "-1");
  EXPECT_EQ(IntToStr(1130), "1130");
}

TEST(Files, FileExistsOnlyForRegularFiles) {
  fwtest::ScratchFolder folder;
  const std::string file = folder.Write("photo.jpg", std::string_view("x"));
  EXPECT_TRUE(FileExists(file));
  // A folder is not a file, with or without a trailing separator.
  EXPECT_FALSE(FileExists(folder.path().string()));
  EXPECT_FALSE(FileExists(folder.path().string() + "/"));
  EXPECT_FALSE(FileExists((folder.path() / "missing.jpg").string()));
  EXPECT_FALSE(FileExists(""));
  // A doubled separator, as photo paths are built, still names the file.
  EXPECT_TRUE(FileExists(folder.path().string() + "//photo.jpg"));
  EXPECT_TRUE(DirectoryExists(folder.path().string()));
}

TEST(Files, NamePartsOfAPath) {
  struct Case {
    const char *path, *folder, *name, *ext;
  } cases[] = {
      {"/opt/catalogue/museum", "/opt/catalogue/", "museum", ""},
      {"/res//foto/a.JPG", "/res//foto/", "a.JPG", ".JPG"},
      {"plain.txt", "", "plain.txt", ".txt"},
      {"/dir.d/file", "/dir.d/", "file", ""},
      {"/", "/", "", ""},
  };
  for (const Case& c : cases) {
    // The folder part keeps its trailing separator and any doubled ones, the extension keeps its
    // dot and letter case, and a dot in a folder name is no extension.
    EXPECT_EQ(ExtractFilePath(c.path), c.folder) << c.path;
    EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
    EXPECT_EQ(ExtractFileExt(c.path), c.ext) << c.path;
  }
  // A delimiter is added only when the path does not already end in one.
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a"), "/a/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a/"), "/a/");
}

}  // namespace
