#pragma once
// Runs the catalogue tool as the program it is and keeps its exit status and output.
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace tooltest {

struct ToolRun {
  int status = -1;
  std::string out;
};

inline std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// stderr is merged into out unless `separate_errors`; then it is dropped.
inline ToolRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                          bool separate_errors = false) {
  std::string command = ShellQuote(program);
  for (const auto& a : arguments) command += " " + ShellQuote(a);
  command += separate_errors ? " 2>/dev/null" : " 2>&1";
  ToolRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace tooltest
