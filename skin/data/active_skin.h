#pragma once
// The skin in force. A new skin is built whole into its own object and replaces the current
// one only when it loaded; a load that fails leaves the current skin untouched.
#include <functional>
#include <memory>
#include <string>

#include "platform/base/error.h"
#include "skin/data/reporter.h"
#include "skin/data/skin.h"
#include "skin/data/skin_loader.h"

namespace skindata {

class ActiveSkin {
 public:
  const Skin* get() const { return skin_.get(); }
  explicit operator bool() const { return skin_ != nullptr; }
  const Skin& operator*() const { return *skin_; }
  const Skin* operator->() const { return skin_.get(); }

  // Runs `load`; on success the result becomes the skin in force and true is returned. On a
  // base::Error its text goes to the reporter as an error box and the old skin stays.
  bool Replace(const std::function<Skin()>& load, const MessageReporter& reporter) {
    std::unique_ptr<const Skin> fresh;
    try {
      fresh = std::make_unique<const Skin>(load());
    } catch (const SkinFormatError& e) {
      Report(reporter, MessageKind::kPlain, e.what());
      return false;
    } catch (const base::Error& e) {
      Report(reporter, MessageKind::kError, e.what());
      return false;
    }
    skin_ = std::move(fresh);
    return true;
  }
  void Clear() { skin_.reset(); }

 private:
  std::unique_ptr<const Skin> skin_;
};

}  // namespace skindata
