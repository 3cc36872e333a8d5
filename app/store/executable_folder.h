#pragma once
// The folder of the running executable, with its trailing separator ("/opt/catalogue/").
#include <string>

// Throws base::Error when the system does not tell where the executable is.
std::string ExecutableFolder();
