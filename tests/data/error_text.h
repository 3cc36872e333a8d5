#pragma once
// The message of the error an action raises, or "(no error)": lets tests compare error texts
// in one expectation.
#include <functional>
#include <string>

#include "platform/base/error.h"

namespace datatest {

inline std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const base::Error& e) {
    return e.what();
  }
  return "(no error)";
}

}  // namespace datatest
