// skinkit recolour: the sheet is written for good arguments, bad ones are refused with usage.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the skinkit binary through the shell with all output discarded, and returns its exit code;
// a run ended by a signal gives -1, which no case expects.
int RunRecolour(const std::string& args) {
  const std::string command = std::string(SKINKIT_PATH) + " recolour " + args + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RecolourTool, WritesASheetAndRefusesBadArguments) {
  // The process id in the name keeps parallel runs of this test from writing to the same file.
  const fs::path out = fs::temp_directory_path() / ("recolour_tool_" + std::to_string(::getpid()) + ".png");
  const std::string skin = std::string(SKINS_DIR) + "/golden.tsz";
  ASSERT_TRUE(fs::exists(skin));
  EXPECT_EQ(RunRecolour(skin + " --hue 150 --saturation -20 --brightness 30 " + out.string()), 0);
  ASSERT_TRUE(fs::exists(out));
  std::ifstream in(out, std::ios::binary);
  char sig[8] = {};
  in.read(sig, 8);
  // A PNG signature starts with one non-ASCII byte followed by the letters PNG, so bytes 1 to 3
  // are compared.
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
  fs::remove(out);

  struct Case {
    const char* args;
    int code;
  };
  // Every one of these argument lists is expected to be refused with code 2.
  const Case bad[] = {{"--hue 10", 2}, {"--hue x a.tsz b.png", 2}, {"--hue", 2}, {"a.tsz --brightness 5", 2}};
  for (const Case& c : bad) EXPECT_EQ(RunRecolour(c.args), c.code) << c.args;
  // A skin that cannot be read gives code 1, not the usage code 2. The sheet was removed above, so
  // its absence afterwards shows that the failed run wrote nothing.
  EXPECT_EQ(RunRecolour("/nonexistent/none.tsz " + out.string()), 1);
  EXPECT_FALSE(fs::exists(out));
}

}  // namespace
