#pragma once
// A value of a catalogue column: null, text, integer or date, with its text form and the
// equality the tree and the card rely on.
#include <string>
#include <string_view>

#include "platform/data/value.h"

class CatalogueValue {
 public:
  CatalogueValue() = default;
  explicit CatalogueValue(data::Value value) : value_(std::move(value)) {}

  bool IsNull() const { return value_.IsNull(); }
  bool IsText() const { return value_.kind() == data::ValueKind::kText; }
  const data::Value& Raw() const { return value_; }

  // Null gives the empty text, text is unchanged, an integer its decimal digits, a date dd.mm.yyyy.
  std::string Text() const { return value_.AsText(); }

  // Equal when both are texts with exactly the same characters (letter case counts, nothing
  // trimmed) or both are null; an integer or a date equals nothing, not even itself, and a null
  // equals no text.
  friend bool operator==(const CatalogueValue& a, const CatalogueValue& b) {
    if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
    return a.IsText() && b.IsText() && a.value_.text() == b.value_.text();
  }
  // A text equals a value only when the value is a text with the same characters: a null equals
  // no text, not even the empty one.
  friend bool operator==(const CatalogueValue& a, std::string_view text) {
    return a.value_.kind() == data::ValueKind::kText && a.value_.text() == text;
  }

 private:
  data::Value value_;
};
