#pragma once
// The order a Russian reader expects of names: alphabetical, letter case ignored (it decides only
// between otherwise equal names), Ё beside Е, digits before letters, Cyrillic before Latin.
// Built on ICU's "ru" collator; registered on every catalogue connection under the name RUSSIAN,
// which the catalogue schema declares on its text columns.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

struct sqlite3;
struct UCollator;

namespace data {

inline constexpr char kRussianCollationName[] = "RUSSIAN";

class RussianCollation {
 public:
  // Throws base::Error when ICU has no collator to give.
  RussianCollation();
  // One collation for the whole program, built at first use (building one reads ICU's tables,
  // which takes longer than reading a catalogue). Safe to share: comparing changes nothing.
  static const RussianCollation& Shared();
  ~RussianCollation();
  RussianCollation(const RussianCollation&) = delete;
  RussianCollation& operator=(const RussianCollation&) = delete;

  // Negative, zero or positive as a sorts before, with or after b (UTF-8 texts).
  int Compare(std::string_view a, std::string_view b) const;
  // The same through ICU alone, without the table lookup (for verification).
  int CompareWithIcu(std::string_view a, std::string_view b) const;

 private:
  // Primary weight bytes of one character, as ICU's sort key gives them.
  struct PrimaryWeight {
    std::array<std::uint8_t, 4> bytes{};
    std::uint8_t length = 0;
    bool known = false;
  };
  struct FastTable;

  // Compares the primary weights of two texts whose characters are all in the table. Returns
  // false in `usable` when a character is not, or when the primary weights tie (ICU decides then).
  int ComparePrimary(std::string_view a, std::string_view b, bool& usable) const;
  const PrimaryWeight* Lookup(char32_t cp) const;
  void BuildFastTable();

  struct CollatorCloser {
    void operator()(UCollator* collator) const;
  };
  std::unique_ptr<UCollator, CollatorCloser> collator_;
  std::unique_ptr<FastTable> table_;
};

// Registers the collation on a SQLite connection under kRussianCollationName. The collation must
// outlive the connection. Throws base::Error when SQLite refuses.
void RegisterRussianCollation(sqlite3* db, const RussianCollation& collation);

}  // namespace data
