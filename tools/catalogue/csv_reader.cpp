/*
 * Parses CSV text into a header and rows, checking the whole text for valid UTF-8 before any field
 * is read. ParseCsv scans byte by byte and collects fields into records, each tagged with the line
 * it starts on. Only afterwards does it take the first record as the header and check every other
 * record's field count against it. The separator is chosen once, from the first line, and every
 * error goes through Fail with the file name and a 1-based line.
 */
#include "tools/catalogue/csv_reader.h"

#include "platform/base/error.h"
#include "platform/base/utf8.h"

namespace catalogue_tool {
namespace {

[[noreturn]] void Fail(std::string_view file, int line, const std::string& message) {
  throw base::Error(std::string(file) + ":" + std::to_string(line) + ": " + message);
}

// The line of the first malformed UTF-8 sequence, or 0 when the text is clean.
int FirstBadUtf8Line(std::string_view text) {
  int line = 1;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    if (text[pos] == '\n') ++line;
    const char32_t cp = base::DecodeUtf8(text, pos);
    if (cp == base::kReplacementChar && text.substr(start, 3) != "\xEF\xBF\xBD") return line;
  }
  return 0;
}

}  // namespace

CsvTable ParseCsv(std::string_view text, std::string_view file_name) {
  CsvTable table;
  table.file = file_name;
  // The byte order mark is dropped before the UTF-8 check and the separator choice, so it never
  // becomes part of the first header name.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  if (const int bad = FirstBadUtf8Line(text)) Fail(file_name, bad, "the text is not UTF-8");

  const std::string_view first_line = text.substr(0, text.find('\n'));
  // Semicolon only when the first line has a semicolon and no comma: "id;nam" gives ';' but
  // "id;nam,x" gives ','.
  const char separator =
      (first_line.find(';') != std::string_view::npos && first_line.find(',') == std::string_view::npos) ? ';' : ',';

  std::vector<std::vector<std::string>> records;
  std::vector<int> record_lines;
  std::vector<std::string> record;
  std::string field;
  int line = 1;
  int record_line = 1;
  std::size_t pos = 0;
  bool field_started = false;  // something (even an empty quoted field) was read for this field
  const auto end_field = [&] {
    record.push_back(std::move(field));
    field.clear();
    field_started = false;
  };
  const auto end_record = [&] {
    end_field();
    // A line with nothing on it is skipped, not read as a row of one empty field.
    if (!(record.size() == 1 && record[0].empty())) {
      records.push_back(std::move(record));
      record_lines.push_back(record_line);
    }
    record.clear();
  };
  while (pos < text.size()) {
    const char c = text[pos];
    if (c == '"') {
      // A quote may only open a field, so a quote after unquoted text in the same field fails
      // here.
      if (field_started || !field.empty()) Fail(file_name, line, "a double quote inside an unquoted field");
      const int quote_line = line;
      ++pos;
      for (;;) {
        // An unclosed quote is reported at the line where it opened, not at the end of the text.
        if (pos >= text.size()) Fail(file_name, quote_line, "a quoted field is not closed");
        const char q = text[pos++];
        if (q == '"') {
          // A doubled quote inside quotes adds one quote to the field and keeps the field open.
          if (pos < text.size() && text[pos] == '"') {
            field += '"';
            ++pos;
            continue;
          }
          break;
        }
        // Line breaks inside quotes still advance the count, so later rows report their true
        // lines.
        if (q == '\n') ++line;
        field += q;
      }
      field_started = true;
      // After the closing quote, only a separator, a line end or the end of the text may follow.
      if (pos < text.size() && text[pos] != separator && text[pos] != '\n' && text[pos] != '\r')
        Fail(file_name, line, "text after the closing double quote of a field");
      continue;
    }
    if (c == separator) {
      end_field();
      ++pos;
      continue;
    }
    // CR is skipped only when LF follows it; a lone CR falls through and is treated as field text.
    if (c == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') {
      ++pos;
      continue;
    }
    if (c == '\n') {
      end_record();
      ++pos;
      ++line;
      record_line = line;
      continue;
    }
    // After a quoted field this is reached only by a CR that is not part of CR LF, which counts as
    // stray text.
    if (field_started) Fail(file_name, line, "text after the closing double quote of a field");
    field += c;
    ++pos;
  }
  // Flushes the last record when the text does not end in a line break; a trailing LF has already
  // flushed it.
  if (field_started || !field.empty() || !record.empty()) end_record();

  // Empty text, or text of blank lines only, leaves no records at all.
  if (records.empty()) Fail(file_name, 1, "the file has no header row");
  table.header = std::move(records.front());
  for (std::size_t i = 1; i < records.size(); ++i) {
    // A short or long row is reported at the line it starts on, which may differ from where it
    // ends when quoted fields span lines.
    if (records[i].size() != table.header.size())
      Fail(file_name, record_lines[i],
           std::to_string(records[i].size()) + " fields, but the header has " + std::to_string(table.header.size()));
    table.rows.push_back(CsvRow{record_lines[i], std::move(records[i])});
  }
  return table;
}

}  // namespace catalogue_tool
