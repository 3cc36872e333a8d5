// The session's record set: records in the order they were made, dropped newest first.
#include <utility>
#include <vector>

#include "platform/user/session.h"

namespace user::session_detail {
namespace {

struct Entry {
  const void* key;
  std::unique_ptr<RecordBase> record;
};

// The set itself is the one thing that lives for the whole process.
std::vector<Entry>& Records() {
  static std::vector<Entry> records;
  return records;
}

std::uint64_t generation = 1;

}  // namespace

std::uint64_t RecordsGeneration() { return generation; }

RecordBase* FindRecord(const void* key) {
  for (Entry& e : Records())
    if (e.key == key) return e.record.get();
  return nullptr;
}

RecordBase& AddRecord(const void* key, std::unique_ptr<RecordBase> record) {
  RecordBase& added = *record;
  Records().push_back({key, std::move(record)});
  return added;
}

}  // namespace user::session_detail

namespace user {

void DropSessionRecords() {
  using namespace session_detail;
  ++generation;
  // A record's destructor may reach for a record again (making a fresh one): loop until none
  // is left, each taken out of the set before it is destroyed.
  std::vector<Entry>& records = Records();
  while (!records.empty()) {
    Entry last = std::move(records.back());
    records.pop_back();
    last.record.reset();
    ++generation;
  }
}

}  // namespace user
