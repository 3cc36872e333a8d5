/*
 * Starts and stops child processes for tests. These are an Xvfb server whose display number is
 * read back through a pipe and, optionally, a compositing manager, a window manager and a single
 * setxkbmap run against that server. Each long-lived child is a ChildProcess that forks, sends its
 * standard streams to /dev/null and asks to be signalled when the test process dies. Its Stop
 * sends SIGTERM, then SIGKILL, and reaps the child. XvfbServer::Start must succeed first, because
 * the other starters use the name_ it sets, and XvfbServer::Stop ends the clients before the
 * server.
 */
#include "tests/x11/xvfb_server.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace x11test {
namespace {

// Polls without blocking every 10 ms until the child is reaped or the limit passes. A waitpid
// error, such as the pid no longer being a child of this process, also counts as exited, so
// callers do not wait on it.
bool WaitExited(pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid || done < 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace

// Splits PATH at colons and tests each directory for an executable file named program. Empty
// entries are skipped rather than taken as the current directory, and an unset PATH falls back to
// /usr/bin:/bin.
bool HaveProgram(const char* program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  // The <= lets a trailing colon yield one last empty entry before the npos break; for example
  // "/a:" gives "/a" and then "".
  while (start <= dirs.size()) {
    const std::size_t colon = dirs.find(':', start);
    const std::string dir = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return false;
}

bool ChildProcess::Start(const char* const* argv, int keep_fd) {
  // Stopping first means a second Start replaces the running child instead of losing track of its
  // pid.
  Stop();
  // The parent pid is taken before fork, so the child can tell whether its parent already died
  // before the death signal was armed.
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    // Dies with the test process, however that ends.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The parent ended between fork and prctl, so no death signal would ever arrive.
    if (getppid() != parent) _exit(127);
    // The child gets its own process group, so signals sent to the test's group, such as a
    // terminal interrupt, do not reach it directly; it ends through Stop or the death signal.
    setpgid(0, 0);
    const int null_fd = open("/dev/null", O_RDWR);
    if (null_fd >= 0) {
      dup2(null_fd, 0);
      dup2(null_fd, 1);
      dup2(null_fd, 2);
    }
    // Closes each inherited descriptor from 3 to 1023 except keep_fd, so the child holds neither
    // the test's files nor the read end of Xvfb's pipe.
    for (int fd = 3; fd < 1024; ++fd) {
      if (fd != keep_fd) close(fd);
    }
    // An exec failure shows only as the child exiting with 127; the value returned to the caller
    // depends on fork alone.
    execvp(argv[0], const_cast<char* const*>(argv));
    _exit(127);
  }
  pid_ = pid;
  return true;
}

void ChildProcess::Stop() {
  // Nothing to stop: pid_ is -1 before any Start and after each Stop.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // SIGTERM gets up to 3 s and SIGKILL another 3 s; the waitpid inside WaitExited also reaps the
  // child, so no zombie is left.
  if (!WaitExited(pid_, std::chrono::seconds(3))) {
    kill(pid_, SIGKILL);
    WaitExited(pid_, std::chrono::seconds(3));
  }
  pid_ = -1;
}

std::string XvfbServer::DisplayFromEnvironmentOrStart() {
  const char* env = std::getenv("DISPLAY");
  // An empty DISPLAY is treated as unset.
  if (env != nullptr && *env != '\0') return env;
  return Start() ? name_ : std::string();
}

bool XvfbServer::Start() {
  if (!HaveProgram("Xvfb")) {
    error_ = "Xvfb is not installed";
    return false;
  }
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) {
    error_ = "no pipe for Xvfb";
    return false;
  }
  // Xvfb writes its display number to this descriptor, which stays open in the child because it is
  // passed as keep_fd.
  const std::string fd_text = std::to_string(pipe_fds[1]);
  const char* argv[] = {"Xvfb", "-displayfd", fd_text.c_str(), "-screen", "0", "1280x1024x24",
                        "-nolisten", "tcp", "-ac",
                        // Without it the server resets, keyboard layouts and all, whenever
                        // its last client leaves.
                        "-noreset", nullptr};
  const bool started = server_.Start(argv, pipe_fds[1]);
  // The parent drops its write end so that Xvfb is the only writer; if Xvfb exits without
  // reporting, read returns 0 and the loop below ends at once.
  close(pipe_fds[1]);
  if (!started) {
    close(pipe_fds[0]);
    error_ = "Xvfb could not be started";
    return false;
  }
  // Xvfb writes its display number once it accepts connections.
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Reads until a newline arrives or 20 s pass; poll's 200 ms timeout keeps the deadline checked
  // even when nothing is written.
  while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd fd{pipe_fds[0], POLLIN, 0};
    if (poll(&fd, 1, 200) <= 0) continue;
    char buffer[32];
    const ssize_t n = read(pipe_fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    number.append(buffer, std::size_t(n));
  }
  close(pipe_fds[0]);
  if (number.find('\n') == std::string::npos) {
    server_.Stop();
    error_ = "Xvfb did not report a display number";
    return false;
  }
  // For example "3\n" gives ":3"; anything after the first newline is dropped.
  name_ = ":" + number.substr(0, number.find('\n'));
  // Up to 100 attempts 50 ms apart, about 5 s in all, until a client connection succeeds.
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (::Display* probe = XOpenDisplay(name_.c_str())) {
      XCloseDisplay(probe);
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  server_.Stop();
  error_ = "Xvfb " + name_ + " does not answer";
  return false;
}

bool XvfbServer::StartCompositor() {
  // Returns false when xcompmgr is absent, and error_ is left unchanged.
  if (!HaveProgram("xcompmgr")) return false;
  const char* argv[] = {"xcompmgr", "-d", name_.c_str(), nullptr};
  if (!compositor_.Start(argv)) return false;
  ::Display* probe = XOpenDisplay(name_.c_str());
  if (probe == nullptr) return false;
  // A compositing manager for screen 0 owns this EWMH selection, so an owner means it is running;
  // it is polled 200 times 25 ms apart, about 5 s in all.
  const Atom selection = XInternAtom(probe, "_NET_WM_CM_S0", False);
  bool owned = false;
  for (int attempt = 0; attempt < 200 && !owned; ++attempt) {
    owned = XGetSelectionOwner(probe, selection) != None;
    if (!owned) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  XCloseDisplay(probe);
  return owned;
}

namespace {

// A window counts as managed when its parent is no longer the root, as with a reparenting
// manager's frame, or when the root's _NET_CLIENT_LIST names it, as non-reparenting managers do.
bool IsManaged(::Display* probe, ::Window window) {
  ::Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(probe, window, &root, &parent, &children, &count)) return false;
  if (children != nullptr) XFree(children);
  if (parent != root) return true;  // reparented into a frame
  Atom type = None;
  int format = 0;
  unsigned long items = 0, remaining = 0;
  unsigned char* data = nullptr;
  // Asks for up to 65536 entries; Xlib returns format-32 data as an array of long, hence the cast
  // below.
  XGetWindowProperty(probe, root, XInternAtom(probe, "_NET_CLIENT_LIST", False), 0, 1 << 16, False, XA_WINDOW, &type,
                     &format, &items, &remaining, &data);
  bool listed = false;
  for (unsigned long i = 0; data != nullptr && format == 32 && i < items && !listed; ++i)
    listed = reinterpret_cast<const long*>(data)[i] == long(window);
  if (data != nullptr) XFree(data);
  return listed;
}

}  // namespace

bool XvfbServer::StartWindowManager(const char* program) {
  if (!HaveProgram(program)) return false;
  // Window managers find their server through DISPLAY alone; what they keep goes to a folder
  // of the server's, not to the user's home.
  char folder[] = "/tmp/xvfb-wm-XXXXXX";
  // mkdtemp replaces the X's in place with a unique name and creates the directory, so folder then
  // holds its path.
  if (mkdtemp(folder) == nullptr) return false;
  window_manager_home_ = folder;
  const std::string display_variable = "DISPLAY=" + name_;
  const std::string home_variable = "HOME=" + window_manager_home_;
  const std::string cache_variable = "XDG_CACHE_HOME=" + window_manager_home_;
  const std::string config_variable = "XDG_CONFIG_HOME=" + window_manager_home_;
  // env sets DISPLAY, HOME and the XDG folders for the manager only, leaving the test's own
  // environment unchanged.
  const char* argv[] = {"env",   display_variable.c_str(), home_variable.c_str(), cache_variable.c_str(),
                        config_variable.c_str(), program, nullptr};
  if (!window_manager_.Start(argv)) return false;
  ::Display* probe = XOpenDisplay(name_.c_str());
  if (probe == nullptr) return false;
  // Ready once it manages a window mapped now: a manager still starting may drop a window
  // mapped meanwhile, so each probe window gets a while and then a successor.
  bool ready = false;
  // Up to 20 probe windows, each checked 20 times 25 ms apart, so about 10 s at most; each window
  // is destroyed before the next one is made.
  for (int attempt = 0; attempt < 20 && !ready; ++attempt) {
    const ::Window window = XCreateSimpleWindow(probe, DefaultRootWindow(probe), 0, 0, 10, 10, 0, 0, 0);
    XMapWindow(probe, window);
    // XSync makes sure the map request has reached the server before the manager is polled.
    XSync(probe, False);
    for (int look = 0; look < 20 && !ready; ++look) {
      ready = IsManaged(probe, window);
      if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    XDestroyWindow(probe, window);
    XSync(probe, False);
  }
  XCloseDisplay(probe);
  return ready;
}

bool XvfbServer::SetLayouts(const char* layouts) {
  if (!HaveProgram("setxkbmap")) return false;
  const char* argv[] = {"setxkbmap", "-display", name_.c_str(), "-layout", layouts, nullptr};
  // Run to completion.
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);
    execvp(argv[0], const_cast<char* const*>(argv));
    _exit(127);
  }
  int status = 0;
  // Blocks until setxkbmap exits; an exec failure exits with 127 and so gives false.
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void XvfbServer::Stop() {
  // Clients go first, then the window manager's folder is removed with errors ignored, and the
  // server goes last because the other children are its clients.
  window_manager_.Stop();
  if (!window_manager_home_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(window_manager_home_, ignored);
    window_manager_home_.clear();
  }
  compositor_.Stop();
  server_.Stop();
}

}  // namespace x11test
