// Sending to a window and the chain of procedures a message travels.
//
// Object handlers form one chain per window, placed as comctl32 places it: the first handler
// puts the chain's entry point in as the window procedure, over whatever procedure was there
// (`below`). Handlers added later join that chain at that place, so a raw procedure installed
// after the first handler stays above every handler added after it:
//   raw A, handler X, raw B, handler Y  ->  B, Y, X, A, class procedure.
// Within the chain the newest handler runs first and DefSubclassProc passes to the next older
// one, then to `below`.
//
// The chain leaves the procedure chain only when it is empty, no message travels through it,
// and its entry point is the window procedure (nothing raw was put over it): the window gets
// `below` back. With a raw procedure above, an emptied chain stays as a pass-through, because
// that procedure saved the entry point and will call it; handlers added then join it again.
// A handler that removes itself therefore leaves the entry point as the window procedure until
// the message it is handling has returned.
//
// A running chain is a frame on a stack: the window and the installation serial of the handler
// now running. DefSubclassProc continues the innermost frame of its window with the next older
// handler still installed, so handlers may be removed or added while a message travels (one
// added then first runs with the next message), and nothing is allocated per message. Frames,
// the running count and the send depth are popped by destructors: a handler that throws leaves
// no frame behind for a later DefSubclassProc.
#include <limits>

#include "platform/user/internal.h"
#include "platform/user/session.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace user::internal {
namespace {

struct SubclassFrame {
  HWND hwnd;
  std::uint64_t running;  // serial of the handler now running; 0 once past the last one
};

struct SubclassFrames {
  SubclassFrames() { frames.reserve(64); }
  std::vector<SubclassFrame> frames;
};

std::vector<SubclassFrame>& Frames() { return user::SessionRecord<SubclassFrames>().frames; }

LRESULT ChainEntry(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

// Gives the window its procedure back once the chain has nothing left to do there.
void LeaveIfIdle(Window& w) {
  SubclassChain& chain = w.subclasses;
  if (!chain.installed || chain.running > 0 || !chain.members.empty() || w.proc != &ChainEntry) return;
  w.proc = chain.below;
  chain.installed = false;
}

class ChainScope {
 public:
  ChainScope(HWND hwnd, Window& w) : hwnd_(hwnd), index_(Frames().size()) {
    Frames().push_back(SubclassFrame{hwnd, std::numeric_limits<std::uint64_t>::max()});
    ++w.subclasses.running;
  }
  ~ChainScope() {
    Frames().resize(index_);
    if (Window* w = Get(hwnd_)) {
      --w->subclasses.running;
      LeaveIfIdle(*w);
    }
  }
  ChainScope(const ChainScope&) = delete;
  ChainScope& operator=(const ChainScope&) = delete;
  std::size_t index() const { return index_; }

 private:
  HWND hwnd_;
  std::size_t index_;
};

class SendDepthScope {
 public:
  SendDepthScope() { ++S().send_depth; }
  ~SendDepthScope() { --S().send_depth; }
  SendDepthScope(const SendDepthScope&) = delete;
  SendDepthScope& operator=(const SendDepthScope&) = delete;
};

// Runs the next older handler of the frame still installed, or the procedure below the chain.
LRESULT RunNext(std::size_t frame_index, UINT msg, WPARAM wparam, LPARAM lparam) {
  const SubclassFrame frame = Frames()[frame_index];
  Window* w = Get(frame.hwnd);
  if (!w) return 0;
  const std::vector<Subclass>& members = w->subclasses.members;
  for (auto it = members.rbegin(); it != members.rend(); ++it) {
    if (it->serial >= frame.running) continue;
    const Subclass next = *it;  // the handler may remove itself or others
    Frames()[frame_index].running = next.serial;
    return next.proc(frame.hwnd, msg, wparam, lparam, next.id, next.ref_data);
  }
  Frames()[frame_index].running = 0;
  return CallWindowProc(w->subclasses.below, frame.hwnd, msg, wparam, lparam);
}

LRESULT ChainEntry(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  Window* w = Get(hwnd);
  if (!w) return 0;
  // A caller that kept the entry point after the chain left still reaches what it stood over.
  if (!w->subclasses.installed) return CallWindowProc(w->subclasses.below, hwnd, msg, wparam, lparam);
  ChainScope frame(hwnd, *w);
  return RunNext(frame.index(), msg, wparam, lparam);
}

Subclass* FindHandler(Window& w, SUBCLASSPROC proc, UINT_PTR id) {
  for (Subclass& sc : w.subclasses.members)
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
  SubclassChain& chain = w->subclasses;
  if (!chain.installed) {
    chain.below = w->proc;
    chain.installed = true;
    w->proc = &ChainEntry;
  }
  chain.members.push_back(Subclass{proc, id, ref_data, w->next_subclass_serial++});
  return TRUE;
}

BOOL GetWindowSubclass(HWND hwnd, SUBCLASSPROC proc, UINT_PTR id, ULONG_PTR* ref_data) {
  Window* w = Get(hwnd);
  const Subclass* sc = w ? FindHandler(*w, proc, id) : nullptr;
  if (ref_data) *ref_data = sc ? sc->ref_data : 0;
  return sc ? TRUE : FALSE;
}

BOOL RemoveWindowSubclass(HWND hwnd, SUBCLASSPROC proc, UINT_PTR id) {
  Window* w = Get(hwnd);
  if (!w) return FALSE;
  if (!std::erase_if(w->subclasses.members, [&](const Subclass& sc) { return sc.proc == proc && sc.id == id; }))
    return FALSE;
  LeaveIfIdle(*w);
  return TRUE;
}

LRESULT DefSubclassProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  const auto& frames = Frames();
  for (std::size_t i = frames.size(); i-- > 0;) {
    if (frames[i].hwnd != hwnd) continue;
    // Only a running handler continues its chain: past the last one, the caller is a
    // procedure below the chain, and running the chain again would loop.
    if (frames[i].running != 0) return RunNext(i, msg, wparam, lparam);
    break;
  }
  return Get(hwnd) ? DefWindowProc(hwnd, msg, wparam, lparam) : 0;
}
