/*
 * Finds the running program's folder by reading the Linux /proc/self/exe link and returning its
 * parent with a trailing '/'.
 */
#include "app/store/executable_folder.h"

#include <filesystem>
#include <system_error>

#include "platform/base/error.h"

std::string ExecutableFolder() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) throw base::Error("Cannot find the program's folder: " + error.message());
  std::string folder = exe.parent_path().string();
  // "/opt/catalogue/app" gives "/opt/catalogue", then "/opt/catalogue/". A root parent "/" already
  // ends in '/'.
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}
