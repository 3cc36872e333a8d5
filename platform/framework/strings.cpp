/*
 * List-text comparison and the string lists. TStrings builds most operations on the virtuals Get,
 * Insert, Delete, Clear and Count and batches notifications with an update counter; TStringList
 * stores text and object pairs in a vector and keeps them ordered while Sorted, using a binary
 * search for lookup and insert position.
 */
#include "platform/framework/strings.h"

#include <algorithm>

#include "platform/base/case_fold.h"
#include "platform/base/utf8.h"
#include "platform/framework/exceptions.h"

namespace {

// Sort weight of a code point: code point order, except that "ё" follows "е" directly.
std::uint64_t Weight(char32_t c) {
  // Doubling every code point leaves the odd weights free: 0x451 gets 2*0x435+1, just after
  // 0x435's weight 2*0x435 and before 0x436's 2*0x436; 0x401 fits after 0x415 the same way.
  if (c == 0x451) return std::uint64_t(0x435) * 2 + 1;
  if (c == 0x401) return std::uint64_t(0x415) * 2 + 1;
  return std::uint64_t(c) * 2;
}

}  // namespace

// Compares by code point after optional case folding, not by locale; when one string is a prefix
// of the other the shorter sorts first, so "ab" < "abc". Returns -1, 0 or 1.
int CompareListText(std::string_view a, std::string_view b, bool case_sensitive) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    char32_t ca = base::DecodeUtf8(a, i);
    char32_t cb = base::DecodeUtf8(b, j);
    if (!case_sensitive) {
      ca = base::FoldCase(ca);
      cb = base::FoldCase(cb);
    }
    const std::uint64_t wa = Weight(ca), wb = Weight(cb);
    if (wa != wb) return wa < wb ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

// ---- TStrings ---------------------------------------------------------------------------

void TStrings::CheckIndex(int index, int limit) {
  if (index < 0 || index >= limit) throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

// Inside an update OnChanging is not raised at all, whereas OnChange is only deferred.
void TStrings::Changing() {
  if (update_count_ == 0 && OnChanging) OnChanging();
}

// During an update the change is only recorded; the outermost EndUpdate raises OnChange once for
// the whole batch.
void TStrings::Changed() {
  if (update_count_ > 0) {
    changed_during_update_ = true;
    return;
  }
  if (OnChange) OnChange();
}

// Nested calls only count: SetUpdateState is told on the first BeginUpdate and on the last
// EndUpdate, and an extra EndUpdate is ignored.
void TStrings::BeginUpdate() {
  if (update_count_++ == 0) {
    changed_during_update_ = false;
    SetUpdateState(true);
  }
}

void TStrings::EndUpdate() {
  if (update_count_ == 0) return;
  if (--update_count_ == 0) {
    SetUpdateState(false);
    if (changed_during_update_) {
      changed_during_update_ = false;
      Changed();
    }
  }
}

// The item's object is read first, then the item is deleted and reinserted at the same index
// within one update, so the object survives the replacement.
void TStrings::Put(int index, const std::string& text) {
  const std::intptr_t object = GetObject(index);
  BeginUpdate();
  Delete(index);
  InsertObject(index, text, object);
  EndUpdate();
}

// The base list holds no objects: GetObject answers 0 and PutObject drops the value, though both
// still check the index.
std::intptr_t TStrings::GetObject(int index) const {
  CheckIndex(index, Count());
  return 0;
}

void TStrings::PutObject(int index, std::intptr_t) { CheckIndex(index, Count()); }

int TStrings::Add(const std::string& text) {
  const int index = Count();
  Insert(index, text);
  return index;
}

int TStrings::AddObject(const std::string& text, std::intptr_t object) {
  const int index = Add(text);
  PutObject(index, object);
  return index;
}

void TStrings::InsertObject(int index, const std::string& text, std::intptr_t object) {
  Insert(index, text);
  PutObject(index, object);
}

void TStrings::AddStrings(const TStrings& other) {
  BeginUpdate();
  const int n = other.Count();
  for (int i = 0; i < n; ++i) AddObject(other.Get(i), other.GetObject(i));
  EndUpdate();
}

void TStrings::Assign(const TStrings& other) {
  if (&other == this) return;
  BeginUpdate();
  Clear();
  AddStrings(other);
  EndUpdate();
}

bool TStrings::SameText(std::string_view a, std::string_view b) const { return CompareListText(a, b, false) == 0; }

int TStrings::IndexOf(std::string_view text) const {
  const int n = Count();
  for (int i = 0; i < n; ++i)
    if (SameText(Get(i), text)) return i;
  return -1;
}

int TStrings::IndexOfObject(std::intptr_t object) const {
  const int n = Count();
  for (int i = 0; i < n; ++i)
    if (GetObject(i) == object) return i;
  return -1;
}

// Every line, the last included, ends in CRLF: items "a" and "b" give "a\r\nb\r\n", and an empty
// list gives an empty string.
std::string TStrings::Text() const {
  std::string text;
  const int n = Count();
  for (int i = 0; i < n; ++i) {
    text += Get(i);
    text += "\r\n";
  }
  return text;
}

// Lines may end in CR, LF or CRLF; a trailing break adds no empty item, but "a\n\nb" gives three
// items with an empty middle one.
void TStrings::SetText(std::string_view text) {
  BeginUpdate();
  Clear();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      Add(std::string(text.substr(start)));
      break;
    }
    Add(std::string(text.substr(start, end - start)));
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  EndUpdate();
}

// ---- TStringList ------------------------------------------------------------------------

std::string TStringList::Get(int index) const {
  CheckIndex(index, Count());
  return items_[std::size_t(index)].text;
}

// A sorted list refuses in-place edits and Insert because a chosen position could break the order;
// Add finds the position itself.
void TStringList::Put(int index, const std::string& text) {
  if (sorted_) throw EStringListError("Operation not allowed on sorted list");
  CheckIndex(index, Count());
  Changing();
  items_[std::size_t(index)].text = text;
  Changed();
}

std::intptr_t TStringList::GetObject(int index) const {
  CheckIndex(index, Count());
  return items_[std::size_t(index)].object;
}

void TStringList::PutObject(int index, std::intptr_t object) {
  CheckIndex(index, Count());
  Changing();
  items_[std::size_t(index)].object = object;
  Changed();
}

void TStringList::InsertItem(int index, const std::string& text, std::intptr_t object) {
  Changing();
  items_.insert(items_.begin() + index, Item{text, object});
  Changed();
}

void TStringList::Insert(int index, const std::string& text) {
  if (sorted_) throw EStringListError("Operation not allowed on sorted list");
  // Count itself is a valid insert position, the end of the list.
  CheckIndex(index, Count() + 1);
  InsertItem(index, text, 0);
}

void TStringList::Delete(int index) {
  CheckIndex(index, Count());
  Changing();
  items_.erase(items_.begin() + index);
  Changed();
}

void TStringList::Clear() {
  if (items_.empty()) return;
  Changing();
  items_.clear();
  Changed();
}

int TStringList::AddObject(const std::string& text, std::intptr_t object) {
  int index = Count();
  if (sorted_) {
    // Find yields the first equal item's index, which dupIgnore returns without inserting. An
    // unsorted list appends at the end.
    if (Find(text, index)) {
      if (duplicates_ == dupIgnore) return index;
      if (duplicates_ == dupError) throw EStringListError("String list does not allow duplicates");
      // dupAccept: after the last equal item, so equal items keep the order they came in.
      while (index < Count() && CompareListText(items_[std::size_t(index)].text, text, case_sensitive_) == 0) ++index;
    }
  }
  InsertItem(index, text, object);
  return index;
}

int TStringList::Add(const std::string& text) { return AddObject(text, 0); }

// Lower-bound binary search: index ends at the first item not less than text, which is also its
// insert position. With "a","c","c", text "c" gives index 1 and true, and "b" gives index 1 and
// false.
bool TStringList::Find(std::string_view text, int& index) const {
  int low = 0, high = Count();
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (CompareListText(items_[std::size_t(middle)].text, text, case_sensitive_) < 0)
      low = middle + 1;
    else
      high = middle;
  }
  index = low;
  return low < Count() && CompareListText(items_[std::size_t(low)].text, text, case_sensitive_) == 0;
}

int TStringList::IndexOf(std::string_view text) const {
  if (!sorted_) return TStrings::IndexOf(text);
  int index = 0;
  return Find(text, index) ? index : -1;
}

bool TStringList::SameText(std::string_view a, std::string_view b) const {
  return CompareListText(a, b, case_sensitive_) == 0;
}

void TStringList::Sort() {
  Changing();
  std::stable_sort(items_.begin(), items_.end(), [this](const Item& a, const Item& b) {
    return CompareListText(a.text, b.text, case_sensitive_) < 0;
  });
  Changed();
}

// Turning Sorted on sorts at once, with equal items kept in their current order; turning it off
// keeps the current order.
void TStringList::SetSorted(bool sorted) {
  if (sorted == sorted_) return;
  if (sorted) Sort();
  sorted_ = sorted;
}

// A sorted list is re-sorted because Find relies on the same comparison that orders it.
void TStringList::SetCaseSensitive(bool case_sensitive) {
  if (case_sensitive == case_sensitive_) return;
  case_sensitive_ = case_sensitive;
  if (sorted_) Sort();
}
