#pragma once
// A private X server for tests: Xvfb on a free display number (chosen by the server itself
// through -displayfd), optionally with a compositing manager, killed when the object goes
// away, and also when the test process dies (parent-death signal).
#include <sys/types.h>

#include <string>

namespace x11test {

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess() { Stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts argv[0] (searched in PATH). `keep_fd` stays open in the child. False when the
  // program cannot be started.
  bool Start(const char* const* argv, int keep_fd = -1);
  void Stop();
  bool running() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

class XvfbServer {
 public:
  XvfbServer() = default;
  ~XvfbServer() { Stop(); }
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // Starts Xvfb 1280x1024x24 and waits until it answers. False, with `error()` set, when it
  // cannot be started.
  bool Start();
  // The display DISPLAY names when it is set, else this server started: its name, or an empty
  // name with `error()` set. For programs that may run on the user's own server.
  std::string DisplayFromEnvironmentOrStart();
  // Starts xcompmgr on the server and waits until it owns the compositing selection.
  bool StartCompositor();
  // Ends the xcompmgr StartCompositor started.
  void StopCompositor() { compositor_.Stop(); }
  // Starts `program` as the server's window manager and waits until it manages a window of
  // a test. False when it is not installed or never does.
  bool StartWindowManager(const char* program);
  // setxkbmap -layout `layouts` on the server.
  bool SetLayouts(const char* layouts);
  void Stop();

  const std::string& name() const { return name_; }  // ":N"
  const std::string& error() const { return error_; }

 private:
  ChildProcess server_;
  ChildProcess compositor_;
  ChildProcess window_manager_;
  std::string window_manager_home_;  // removed with the server
  std::string name_;
  std::string error_;
};

// True when a program is on PATH.
bool HaveProgram(const char* program);

}  // namespace x11test
