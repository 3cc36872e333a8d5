#pragma once
// The window layer works on one display at a time. A session connects it for its lifetime;
// ending a session destroys the windows left and forgets timers, queued messages, focus and
// capture (window classes and icons stay, as they do for the whole process).
//
// State that lives as long as a session is kept in records, one per concern (the handle
// table, timers, the caret, menus, the framework's bound controls, ...), each a plain type
// defined where it is used and reached with SessionRecord<T>(): made on first use, owned by the
// session's record set and destroyed, newest first, when the session ends or a new one begins.
// Windows are destroyed before any record goes, so a window's last messages still find them.
#include <cstdint>
#include <memory>

#include "platform/display/display.h"
#include "platform/user/types.h"

namespace user {

class Session {
 public:
  explicit Session(display::Display& display);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
};

// The display of the current session, or nullptr outside a session.
display::Display* CurrentDisplay();

// The display window behind a top-level window (0 for child windows and bad handles).
display::WindowId BackendWindow(HWND hwnd);

namespace session_detail {

struct RecordBase {
  virtual ~RecordBase() = default;
};
template <class T>
struct Record final : RecordBase {
  T value{};
};
// Moves on each time the records are dropped, so a cached pointer knows it is stale.
std::uint64_t RecordsGeneration();
RecordBase* FindRecord(const void* key);
RecordBase& AddRecord(const void* key, std::unique_ptr<RecordBase> record);
template <class T, class Tag>
inline constexpr char kRecordKey = 0;

}  // namespace session_detail

// `Tag` tells apart two concerns that keep a record of the same type.
template <class T, class Tag = T>
T& SessionRecord() {
  using namespace session_detail;
  // The lookup is cached: the handle table is asked for on every message.
  static T* cached = nullptr;
  static std::uint64_t cached_generation = 0;
  const std::uint64_t generation = RecordsGeneration();
  if (cached && cached_generation == generation) return *cached;
  const void* key = &kRecordKey<T, Tag>;
  RecordBase* found = FindRecord(key);
  if (!found) found = &AddRecord(key, std::make_unique<Record<T>>());
  cached = &static_cast<Record<T>*>(found)->value;
  cached_generation = generation;
  return *cached;
}

// Drops every record, newest first (what a session's start and end do after the windows are
// gone). Records made while the drop runs are dropped too.
void DropSessionRecords();

}  // namespace user
