#pragma once
// Expands the shared options template into one skin's options text. References are written
// ${KIND:NAME} (or ${NAME} for a palette colour) and resolved by the caller. A line that begins
// with "?" is optional: it is left out when one of its references has no value in this skin;
// in any other line an unresolved reference is an error. Comment lines (";") are not copied.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace skinart {

using TemplateResolver = std::function<std::optional<std::string>(std::string_view reference)>;

// Throws base::Error naming the line of an unresolved reference or a malformed one.
std::string ExpandTemplate(std::string_view text, const TemplateResolver& resolve);

}  // namespace skinart
