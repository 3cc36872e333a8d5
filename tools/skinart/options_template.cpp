/*
 * Walks the template one line at a time. It drops comment lines, substitutes each ${...} through
 * the caller's resolver, and ends each written line with CRLF. Runs of blank lines collapse to
 * one, and blank lines before the first written line are dropped.
 */
#include "tools/skinart/options_template.h"

#include <optional>

#include "platform/base/error.h"
#include "tools/skinart/source_ini.h"

namespace skinart {

std::string ExpandTemplate(std::string_view text, const TemplateResolver& resolve) {
  std::string out;
  int line_number = 0;
  bool last_blank = true;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    // A last line without a newline is still processed. An empty remainder after a trailing
    // newline ends the loop.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++line_number;
    if (!line.empty() && line.front() == ';') continue;
    const bool optional = !line.empty() && line.front() == '?';
    if (optional) line.remove_prefix(1);

    std::string expanded;
    bool missing = false;
    while (true) {
      const auto open = line.find("${");
      if (open == std::string_view::npos) break;
      const auto close = line.find('}', open);
      if (close == std::string_view::npos)
        throw base::Error("options template line " + std::to_string(line_number) + ": unclosed ${");
      expanded += line.substr(0, open);
      const std::string_view reference = line.substr(open + 2, close - open - 2);
      // "a|b": the first alternative the skin has.
      std::optional<std::string> value;
      // Tries the alternatives from left to right and stops at the first one that resolves. With
      // "a|b" where a has no value, b is asked next; with no bar, the single name is tried once.
      for (std::string_view rest = reference; !value;) {
        const auto bar = rest.find('|');
        value = resolve(rest.substr(0, bar));
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
      }
      if (value) {
        expanded += *value;
      } else if (optional) {
        missing = true;
      } else {
        throw base::Error("options template line " + std::to_string(line_number) + ": no value for ${" +
                          std::string(reference) + "}");
      }
      line.remove_prefix(close + 1);
    }
    expanded += line;
    if (missing) continue;
    // A line that expands to nothing adds a blank line only after written text, so consecutive
    // blank lines become one.
    if (expanded.empty()) {
      if (!last_blank) out += "\r\n";
      last_blank = true;
      continue;
    }
    out += expanded;
    out += "\r\n";
    last_blank = false;
  }
  return out;
}

}  // namespace skinart
