#pragma once
// Message boxes raised while skin data is read go through a reporter, so that loading stays
// testable and no modal loop runs inside a load. The platform wires in its message box.
#include <functional>
#include <string>

namespace skindata {

enum class MessageKind {
  kError,    // error icon, one OK button
  kWarning,  // warning, one OK button
  kPlain,    // plain box, one OK button
};

using MessageReporter = std::function<void(MessageKind kind, const std::string& text)>;

inline void Report(const MessageReporter& reporter, MessageKind kind, const std::string& text) {
  if (reporter) reporter(kind, text);
}

}  // namespace skindata
