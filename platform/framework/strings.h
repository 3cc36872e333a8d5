#pragma once
// TStrings: an ordered list of UTF-8 texts, each with an associated pointer-sized value
// (Objects[i]), and TStringList, the list kept in memory.
//
// TStrings is abstract so that a control can present its own items (a memo's lines, a combo
// box's entries) through the same interface. Indexes out of range throw EStringListError
// "List index out of bounds (%d)".
//
// Text joins the items, each followed by CR LF; setting Text splits at CR LF, CR or LF, and a
// final line break adds no empty item.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TStrings {
 public:
  TStrings() = default;
  TStrings(const TStrings&) = delete;
  TStrings& operator=(const TStrings&) = delete;
  virtual ~TStrings() = default;

  virtual int Count() const = 0;
  virtual std::string Get(int index) const = 0;
  virtual void Insert(int index, const std::string& text) = 0;
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;
  // Replaces item index, keeping its object.
  virtual void Put(int index, const std::string& text);
  virtual std::intptr_t GetObject(int index) const;
  virtual void PutObject(int index, std::intptr_t object);

  // Appends (or, in a sorted list, inserts in order) and returns the new item's index.
  virtual int Add(const std::string& text);
  virtual int AddObject(const std::string& text, std::intptr_t object);
  void InsertObject(int index, const std::string& text, std::intptr_t object);
  void AddStrings(const TStrings& other);
  // Replaces the whole content by other's texts and objects.
  void Assign(const TStrings& other);

  // The index of the first item equal to text (letter case as the list compares), or -1.
  virtual int IndexOf(std::string_view text) const;
  int IndexOfObject(std::intptr_t object) const;

  std::string Strings(int index) const { return Get(index); }
  void SetStrings(int index, const std::string& text) { Put(index, text); }
  std::intptr_t Objects(int index) const { return GetObject(index); }
  void SetObjects(int index, std::intptr_t object) { PutObject(index, object); }
  std::string operator[](int index) const { return Get(index); }

  virtual std::string Text() const;
  virtual void SetText(std::string_view text);

  // Between BeginUpdate and the matching EndUpdate no OnChange is fired; the last EndUpdate
  // fires it once when anything changed meanwhile.
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return update_count_; }

  std::function<void()> OnChanging;
  std::function<void()> OnChange;

 protected:
  // Told when the list enters (true) or leaves (false) an update: a control stops redrawing.
  virtual void SetUpdateState(bool /*updating*/) {}
  void Changing();
  void Changed();
  // Throws EStringListError unless 0 <= index < limit.
  static void CheckIndex(int index, int limit);
  // Case-blind (Latin and Cyrillic) equality unless the list says otherwise.
  virtual bool SameText(std::string_view a, std::string_view b) const;

 private:
  int update_count_ = 0;
  bool changed_during_update_ = false;
};

enum class TDuplicates { dupIgnore, dupAccept, dupError };
inline constexpr TDuplicates dupIgnore = TDuplicates::dupIgnore;
inline constexpr TDuplicates dupAccept = TDuplicates::dupAccept;
inline constexpr TDuplicates dupError = TDuplicates::dupError;

// Compares two UTF-8 texts for sorting: by code point after folding Latin and Cyrillic letter
// case when case_sensitive is false (with "ё" between "е" and "ж"); <0, 0 or >0.
int CompareListText(std::string_view a, std::string_view b, bool case_sensitive);

class TStringList : public TStrings {
 public:
  TStringList() = default;

  int Count() const override { return int(items_.size()); }
  std::string Get(int index) const override;
  void Put(int index, const std::string& text) override;
  std::intptr_t GetObject(int index) const override;
  void PutObject(int index, std::intptr_t object) override;
  // In a sorted list Insert throws EStringListError("Operation not allowed on sorted list").
  void Insert(int index, const std::string& text) override;
  void Delete(int index) override;
  void Clear() override;
  // In a sorted list: the item goes to its place; an equal item already there is kept and its
  // index returned (dupIgnore), a second one is added after it (dupAccept), or
  // EStringListError("String list does not allow duplicates") is thrown (dupError).
  int Add(const std::string& text) override;
  int AddObject(const std::string& text, std::intptr_t object) override;
  int IndexOf(std::string_view text) const override;

  // Binary search of a sorted list: true and the index of the first equal item, or false and
  // the index where text would go.
  bool Find(std::string_view text, int& index) const;

  bool Sorted() const { return sorted_; }
  // Turning Sorted on sorts the list (stable: equal items keep their order).
  void SetSorted(bool sorted);
  void Sort();
  TDuplicates Duplicates() const { return duplicates_; }
  void SetDuplicates(TDuplicates duplicates) { duplicates_ = duplicates; }
  bool CaseSensitive() const { return case_sensitive_; }
  void SetCaseSensitive(bool case_sensitive);

 protected:
  bool SameText(std::string_view a, std::string_view b) const override;

 private:
  struct Item {
    std::string text;
    std::intptr_t object = 0;
  };
  void InsertItem(int index, const std::string& text, std::intptr_t object);

  std::vector<Item> items_;
  bool sorted_ = false;
  bool case_sensitive_ = false;
  TDuplicates duplicates_ = dupIgnore;
};
