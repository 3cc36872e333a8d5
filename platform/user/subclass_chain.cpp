// Sending to a window and the chain of procedures a message travels: raw replacements of the
// window procedure and object handlers, run in the reverse order of their installation
// whichever their kind.
//
// Object handlers installed one after another form a group. A group takes the place of the
// window procedure as a procedure of its own (one of the entry points below, one per group
// level), so a raw procedure installed over it saves that entry point as its "previous"
// procedure and reaches the group through CallWindowProc, as it would any procedure. The
// group runs its handlers newest first and then calls the procedure it was installed over.
//
// A running group is a frame on a stack: the window, the group and the installation serial of
// the handler now running. DefSubclassProc continues the innermost frame of its window with
// the next older handler still installed, so handlers may be removed or added while a message
// travels, and nothing is allocated per message. Frames and the send depth are popped by
// destructors: a handler that throws leaves no frame behind for a later DefSubclassProc.
#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "platform/user/internal.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace user::internal {
namespace {

struct SubclassFrame {
  HWND hwnd;
  std::size_t group;
  std::uint64_t running;  // serial of the handler now running; 0 once past the last one
};

std::vector<SubclassFrame>& Frames() {
  static std::vector<SubclassFrame> frames = [] {
    std::vector<SubclassFrame> f;
    f.reserve(64);
    return f;
  }();
  return frames;
}

class FrameScope {
 public:
  FrameScope(HWND hwnd, std::size_t group) : index_(Frames().size()) {
    Frames().push_back(SubclassFrame{hwnd, group, std::numeric_limits<std::uint64_t>::max()});
  }
  ~FrameScope() { Frames().resize(index_); }
  FrameScope(const FrameScope&) = delete;
  FrameScope& operator=(const FrameScope&) = delete;
  std::size_t index() const { return index_; }

 private:
  std::size_t index_;
};

class SendDepthScope {
 public:
  SendDepthScope() { ++S().send_depth; }
  ~SendDepthScope() { --S().send_depth; }
  SendDepthScope(const SendDepthScope&) = delete;
  SendDepthScope& operator=(const SendDepthScope&) = delete;
};

// Runs the next older handler of the frame still installed, or the procedure below the group.
LRESULT RunNext(std::size_t frame_index, UINT msg, WPARAM wparam, LPARAM lparam) {
  const SubclassFrame frame = Frames()[frame_index];
  Window* w = Get(frame.hwnd);
  if (!w || frame.group >= w->subclass_groups.size()) return 0;
  const SubclassGroup& group = w->subclass_groups[frame.group];
  for (auto it = group.members.rbegin(); it != group.members.rend(); ++it) {
    if (it->serial >= frame.running) continue;
    const Subclass next = *it;  // the handler may remove itself or others
    Frames()[frame_index].running = next.serial;
    return next.proc(frame.hwnd, msg, wparam, lparam, next.id, next.ref_data);
  }
  Frames()[frame_index].running = 0;
  return CallWindowProc(group.below, frame.hwnd, msg, wparam, lparam);
}

LRESULT RunGroup(std::size_t group, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  Window* w = Get(hwnd);
  if (!w || group >= w->subclass_groups.size()) return 0;
  FrameScope frame(hwnd, group);
  return RunNext(frame.index(), msg, wparam, lparam);
}

// The groups of one window can alternate with raw procedures this many times; beyond it, new
// object handlers join the newest group.
constexpr std::size_t kMaxGroups = 16;

template <std::size_t Group>
LRESULT GroupEntry(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return RunGroup(Group, hwnd, msg, wparam, lparam);
}

template <std::size_t... Groups>
constexpr std::array<WNDPROC, sizeof...(Groups)> MakeGroupEntries(std::index_sequence<Groups...>) {
  return {&GroupEntry<Groups>...};
}

constexpr std::array<WNDPROC, kMaxGroups> kGroupEntries = MakeGroupEntries(std::make_index_sequence<kMaxGroups>());

// The group whose entry point is proc, or kMaxGroups.
std::size_t GroupOfEntry(WNDPROC proc) {
  const auto it = std::find(kGroupEntries.begin(), kGroupEntries.end(), proc);
  return std::size_t(it - kGroupEntries.begin());
}

// The group new handlers join: the one now installed as the window procedure, else a group
// started over the current procedure (an emptied group over the same procedure is taken again,
// so installing and removing in turns does not pile up groups).
SubclassGroup* GroupToJoin(Window& w) {
  std::size_t g = GroupOfEntry(w.proc);
  if (g < w.subclass_groups.size()) return &w.subclass_groups[g];
  g = 0;
  while (g < w.subclass_groups.size() && !(w.subclass_groups[g].members.empty() && w.subclass_groups[g].below == w.proc))
    ++g;
  if (g == w.subclass_groups.size()) {
    if (g == kMaxGroups) return &w.subclass_groups.back();
    w.subclass_groups.push_back(SubclassGroup{w.proc, {}});
  }
  w.proc = kGroupEntries[g];
  return &w.subclass_groups[g];
}

Subclass* FindHandler(Window& w, SUBCLASSPROC proc, UINT_PTR id) {
  for (SubclassGroup& group : w.subclass_groups)
    for (Subclass& sc : group.members)
      if (sc.proc == proc && sc.id == id) return &sc;
  return nullptr;
}

}  // namespace

LRESULT Send(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  Window* w = Get(hwnd);
  if (!w) return 0;
  SendDepthScope depth;
  return CallWindowProc(w->proc, hwnd, msg, wparam, lparam);
}

}  // namespace user::internal

using namespace user::internal;

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return proc ? proc(hwnd, msg, wparam, lparam) : 0;
}

BOOL SetWindowSubclass(HWND hwnd, SUBCLASSPROC proc, UINT_PTR id, ULONG_PTR ref_data) {
  Window* w = Get(hwnd);
  if (!w || !proc) return FALSE;
  if (Subclass* existing = FindHandler(*w, proc, id)) {
    existing->ref_data = ref_data;  // same identity: new data, same place in the chain
    return TRUE;
  }
  GroupToJoin(*w)->members.push_back(Subclass{proc, id, ref_data, w->next_subclass_serial++});
  return TRUE;
}

BOOL GetWindowSubclass(HWND hwnd, SUBCLASSPROC proc, UINT_PTR id, ULONG_PTR* ref_data) {
  Window* w = Get(hwnd);
  if (!w) return FALSE;
  const Subclass* sc = FindHandler(*w, proc, id);
  if (!sc) return FALSE;
  if (ref_data) *ref_data = sc->ref_data;
  return TRUE;
}

BOOL RemoveWindowSubclass(HWND hwnd, SUBCLASSPROC proc, UINT_PTR id) {
  Window* w = Get(hwnd);
  if (!w) return FALSE;
  for (std::size_t g = 0; g < w->subclass_groups.size(); ++g) {
    SubclassGroup& group = w->subclass_groups[g];
    const auto n = std::erase_if(group.members, [&](const Subclass& sc) { return sc.proc == proc && sc.id == id; });
    if (!n) continue;
    // The last handler of the group on top gives the window its procedure back. The group's
    // entry point stays valid for anyone who saved it.
    if (group.members.empty() && w->proc == kGroupEntries[g]) w->proc = group.below;
    return TRUE;
  }
  return FALSE;
}

LRESULT DefSubclassProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  const auto& frames = Frames();
  for (std::size_t i = frames.size(); i-- > 0;) {
    if (frames[i].hwnd != hwnd) continue;
    // Only a running handler continues its chain: past the last one, the caller is a
    // procedure below the group, and running the group again would loop.
    if (frames[i].running != 0) return RunNext(i, msg, wparam, lparam);
    break;
  }
  return Get(hwnd) ? DefWindowProc(hwnd, msg, wparam, lparam) : 0;
}
