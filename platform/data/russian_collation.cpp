#include "platform/data/russian_collation.h"

#include <sqlite3.h>
#include <unicode/ucol.h>
#include <unicode/uset.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <vector>

#include "platform/base/error.h"
#include "platform/base/utf8.h"

namespace data {

// Characters of catalogue names outside ASCII and the basic Cyrillic block that are common
// enough to deserve the fast comparison: no-break space, guillemets, dashes, quotes, the numero sign.
namespace {
constexpr char32_t kExtraCharacters[] = {0x00A0, 0x00AB, 0x00BB, 0x2013, 0x2014,
                                         0x2019, 0x201C, 0x201D, 0x201E, 0x2116};
constexpr char32_t kCyrillicFirst = 0x0400;
constexpr char32_t kCyrillicEnd = 0x0460;
}  // namespace

struct RussianCollation::FastTable {
  std::array<PrimaryWeight, 0x80> ascii;
  std::array<PrimaryWeight, kCyrillicEnd - kCyrillicFirst> cyrillic;
  std::array<PrimaryWeight, std::size(kExtraCharacters)> extra;
};

void RussianCollation::CollatorCloser::operator()(UCollator* collator) const { ucol_close(collator); }

RussianCollation::RussianCollation() : table_(std::make_unique<FastTable>()) {
  UErrorCode status = U_ZERO_ERROR;
  collator_.reset(ucol_open("ru", &status));
  if (U_FAILURE(status) || !collator_)
    throw base::Error(std::string("Cannot create the Russian collation: ") + u_errorName(status));
  BuildFastTable();
}

RussianCollation::~RussianCollation() = default;

const RussianCollation& RussianCollation::Shared() {
  static const RussianCollation collation;
  return collation;
}

// The fast comparison rests on one fact of multi-level collation: when two texts differ in their
// primary weights, the primary weights alone decide. A character's primary weight is read from
// ICU itself, so the table cannot disagree with it. Characters that continue a contraction (a
// sequence that ICU weighs as one unit) are left out, so no contraction can form in a text the
// table handles; texts with any other character go to ICU.
void RussianCollation::BuildFastTable() {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UCollator, CollatorCloser> primary(ucol_open("ru", &status));
  if (U_FAILURE(status)) return;  // leaves the table empty: every comparison goes to ICU
  ucol_setStrength(primary.get(), UCOL_PRIMARY);

  std::vector<bool> continues_contraction(0x3000, false);
  USet* contractions = uset_openEmpty();
  ucol_getContractionsAndExpansions(primary.get(), contractions, nullptr, true, &status);
  if (U_FAILURE(status)) {
    uset_close(contractions);
    return;
  }
  const int32_t items = uset_getItemCount(contractions);
  for (int32_t i = 0; i < items; ++i) {
    UChar text[64];
    UChar32 start = 0, end = 0;
    UErrorCode item_status = U_ZERO_ERROR;
    const int32_t length = uset_getItem(contractions, i, &start, &end, text, 64, &item_status);
    if (U_FAILURE(item_status) || length <= 0) continue;
    int32_t offset = 0;
    bool first = true;
    while (offset < length) {
      UChar32 cp;
      U16_NEXT(text, offset, length, cp);
      if (!first && cp >= 0 && cp < UChar32(continues_contraction.size())) continues_contraction[cp] = true;
      first = false;
    }
  }
  uset_close(contractions);

  const auto weigh = [&](char32_t cp, PrimaryWeight& weight) {
    if (cp < continues_contraction.size() && continues_contraction[cp]) return;
    if ((cp < 0x20 && cp != '\t') || cp == 0x7F) return;  // control characters: leave to ICU
    UChar text[2];
    int32_t length = 0;
    U16_APPEND_UNSAFE(text, length, static_cast<UChar32>(cp));
    uint8_t key[16];
    const int32_t key_length = ucol_getSortKey(primary.get(), text, length, key, sizeof key);
    // A primary-strength key is the primary weights followed by a terminating zero byte.
    if (key_length < 1 || key_length > int32_t(sizeof key) || key[key_length - 1] != 0) return;
    const int32_t weight_length = key_length - 1;
    if (weight_length > int32_t(weight.bytes.size())) return;
    for (int32_t i = 0; i < weight_length; ++i) weight.bytes[i] = key[i];
    weight.length = static_cast<uint8_t>(weight_length);
    weight.known = true;
  };
  for (char32_t cp = 0; cp < 0x80; ++cp) weigh(cp, table_->ascii[cp]);
  for (char32_t cp = kCyrillicFirst; cp < kCyrillicEnd; ++cp) weigh(cp, table_->cyrillic[cp - kCyrillicFirst]);
  for (std::size_t i = 0; i < std::size(kExtraCharacters); ++i) weigh(kExtraCharacters[i], table_->extra[i]);
}

const RussianCollation::PrimaryWeight* RussianCollation::Lookup(char32_t cp) const {
  const PrimaryWeight* weight = nullptr;
  if (cp < 0x80) {
    weight = &table_->ascii[cp];
  } else if (cp >= kCyrillicFirst && cp < kCyrillicEnd) {
    weight = &table_->cyrillic[cp - kCyrillicFirst];
  } else {
    for (std::size_t i = 0; i < std::size(kExtraCharacters); ++i)
      if (kExtraCharacters[i] == cp) weight = &table_->extra[i];
  }
  return weight && weight->known ? weight : nullptr;
}

int RussianCollation::ComparePrimary(std::string_view a, std::string_view b, bool& usable) const {
  // Walks the two primary weight byte streams side by side, one character's weights at a time.
  struct Stream {
    std::string_view text;
    std::size_t pos = 0;
    const PrimaryWeight* weight = nullptr;
    std::size_t index = 0;
  };
  Stream sa{a}, sb{b};
  const auto refill = [&](Stream& s) -> int {  // 1: a byte is ready, 0: text ended, -1: unknown char
    while (!s.weight || s.index == s.weight->length) {
      if (s.pos >= s.text.size()) return 0;
      const unsigned char lead = static_cast<unsigned char>(s.text[s.pos]);
      char32_t cp;
      if (lead < 0x80) {
        cp = lead;
        ++s.pos;
      } else {
        cp = base::DecodeUtf8(s.text, s.pos);
      }
      s.weight = Lookup(cp);
      if (!s.weight) return -1;
      s.index = 0;
    }
    return 1;
  };
  // A character's weight is final once the character after it is known to the table (no
  // contraction continues there) or the text ends.
  const auto settled = [&](const Stream& s) {
    if (s.pos >= s.text.size()) return true;
    std::size_t pos = s.pos;
    return Lookup(base::DecodeUtf8(s.text, pos)) != nullptr;
  };
  for (;;) {
    const int ra = refill(sa);
    const int rb = refill(sb);
    if (ra < 0 || rb < 0) {
      usable = false;
      return 0;
    }
    if (ra == 0 || rb == 0) {
      usable = ra != rb && settled(sa) && settled(sb);  // a tie on primary weights is decided by ICU
      return ra - rb;
    }
    const int diff = int(sa.weight->bytes[sa.index]) - int(sb.weight->bytes[sb.index]);
    if (diff != 0) {
      usable = settled(sa) && settled(sb);
      return diff;
    }
    ++sa.index;
    ++sb.index;
  }
}

int RussianCollation::CompareWithIcu(std::string_view a, std::string_view b) const {
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult result = ucol_strcollUTF8(collator_.get(), a.data(), int32_t(a.size()), b.data(),
                                                   int32_t(b.size()), &status);
  if (U_FAILURE(status)) return a < b ? -1 : (a == b ? 0 : 1);
  return result == UCOL_LESS ? -1 : (result == UCOL_EQUAL ? 0 : 1);
}

int RussianCollation::Compare(std::string_view a, std::string_view b) const {
  // Names in a catalogue share long beginnings ("МБОУ «Средняя общеобразовательная школа"); an
  // identical beginning has identical weights, so the comparison starts at the first character
  // that differs. A contraction reaching across that point would need a character that the table
  // leaves out, which sends the comparison to ICU anyway.
  std::size_t common = 0;
  const std::size_t shorter = std::min(a.size(), b.size());
  while (common < shorter && a[common] == b[common]) ++common;
  if (common == a.size() && common == b.size()) return 0;
  const std::string_view longer = common < a.size() ? a : b;
  while (common > 0 && (static_cast<unsigned char>(longer[common]) & 0xC0) == 0x80) --common;
  bool usable = false;
  const int primary = ComparePrimary(a.substr(common), b.substr(common), usable);
  if (usable) return primary < 0 ? -1 : 1;
  return CompareWithIcu(a, b);
}

namespace {
int CompareCallback(void* context, int a_length, const void* a, int b_length, const void* b) {
  const auto* collation = static_cast<const RussianCollation*>(context);
  return collation->Compare(std::string_view(static_cast<const char*>(a), std::size_t(a_length)),
                            std::string_view(static_cast<const char*>(b), std::size_t(b_length)));
}
}  // namespace

void RegisterRussianCollation(sqlite3* db, const RussianCollation& collation) {
  const int rc = sqlite3_create_collation_v2(db, kRussianCollationName, SQLITE_UTF8,
                                             const_cast<RussianCollation*>(&collation), CompareCallback, nullptr);
  if (rc != SQLITE_OK) throw base::Error(std::string("Cannot register the Russian collation: ") + sqlite3_errstr(rc));
}

}  // namespace data
