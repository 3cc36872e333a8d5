#pragma once
// The texts already stored for one result column, so a column that repeats a few values over
// many rows (a district, a museum type) keeps each value once and equal cells share one copy.
// A column that turns out to hold mostly distinct values (names) stops being tracked: looking its
// texts up would cost more than copying them.
#include <cstddef>
#include <string_view>
#include <unordered_set>

namespace data {

class RepeatedTexts {
 public:
  // The stored copy equal to text, or null when there is none (or tracking has stopped).
  const char* Find(std::string_view text) const {
    if (!tracking_) return nullptr;
    const auto found = stored_.find(text);
    return found == stored_.end() ? nullptr : found->data();
  }
  // Notes a text as stored; stored must stay valid as long as this object is used.
  void Remember(std::string_view stored) {
    if (!tracking_) return;
    if (stored_.size() == kMaxDistinct) {
      tracking_ = false;
      stored_ = {};
      return;
    }
    stored_.insert(stored);
  }
  // True while every two equal texts seen so far share one stored copy.
  bool SharesEqualTexts() const { return tracking_; }

 private:
  static constexpr std::size_t kMaxDistinct = 4096;
  std::unordered_set<std::string_view> stored_;
  bool tracking_ = true;
};

}  // namespace data
