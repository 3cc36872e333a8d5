/*
 * Keeps district names and organisation records in vectors and walks them with a cursor. First
 * resets the cursor to row zero, Next advances it, and Eof reports it past the last row. The
 * accessors read the row under the cursor through at(), so reading after Eof throws
 * std::out_of_range. TextValue wraps a string as a text CatalogueValue for building records.
 */
#pragma once
// District and organisation rows in memory, walked by cursors shaped like the catalogue store's.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/store/catalogue_value.h"

struct OrganisationRecord {
  CatalogueValue district;
  std::string name;
  std::int32_t id = 0;
  bool bad_key = false;  // reading the key throws, as a key that is no integer does
};

class DistrictRows {
 public:
  explicit DistrictRows(std::vector<std::string> names) : names_(std::move(names)) {}
  void First() { row_ = 0; }
  void Next() { ++row_; }
  bool Eof() const { return row_ >= names_.size(); }
  std::string Name() const { return names_.at(row_); }

 private:
  std::vector<std::string> names_;
  std::size_t row_ = 0;
};

class OrganisationRows {
 public:
  explicit OrganisationRows(std::vector<OrganisationRecord> rows) : rows_(std::move(rows)) {}
  void First() { row_ = 0; }
  void Next() { ++row_; }
  bool Eof() const { return row_ >= rows_.size(); }
  CatalogueValue District() const { return rows_.at(row_).district; }
  std::string Name() const { return rows_.at(row_).name; }
  std::int32_t Id() const {
    // The check comes before the id is read, so a bad row fails only when a caller asks for its
    // key, and the message names the row.
    if (rows_.at(row_).bad_key) throw std::runtime_error("'" + rows_[row_].name + "' is not a valid integer value");
    return rows_.at(row_).id;
  }

 private:
  std::vector<OrganisationRecord> rows_;
  std::size_t row_ = 0;
};

inline CatalogueValue TextValue(std::string text) { return CatalogueValue(data::Value::Text(std::move(text))); }
