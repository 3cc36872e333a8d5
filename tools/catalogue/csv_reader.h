#pragma once
// Reads CSV text (RFC 4180): UTF-8, an optional byte order mark, a header row, fields separated
// by commas (or by semicolons when the header has semicolons and no commas), fields in double
// quotes may hold separators, line breaks and doubled quotes. Lines end in LF or CR LF.
#include <string>
#include <string_view>
#include <vector>

namespace catalogue_tool {

struct CsvRow {
  int line = 0;  // where the row starts, 1-based
  std::vector<std::string> fields;
};

struct CsvTable {
  std::string file;  // the name used in messages
  std::vector<std::string> header;
  std::vector<CsvRow> rows;
};

// Throws base::Error "FILE:LINE: MESSAGE" for text that is not UTF-8, broken quoting, or a row
// whose field count differs from the header's.
CsvTable ParseCsv(std::string_view text, std::string_view file_name);

}  // namespace catalogue_tool
