#include "platform/framework/deferred_release.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The dispatch of an object queued while no message was handled: it is due at idle.
constexpr std::uint64_t kNoDispatch = 0;

// Forgets queued components that something else destroys first.
class Watcher : public TComponent {
 public:
  Watcher() : TComponent(nullptr) {}
  void Notification(TComponent* component, TOperation operation) override;
};

struct Scope {
  std::uint64_t id = 0;
  bool dispatch = false;
  TComponent* busy = nullptr;  // the component whose handler runs; nullptr once destroyed
  std::vector<std::function<void()>> at_end;
};

struct Entry {
  TObject* object = nullptr;  // nullptr once forgotten
  std::unique_ptr<TObject> owned;
  std::uint64_t dispatch = kNoDispatch;  // the dispatch whose end makes it due
  bool due = false;
};

struct Queue {
  std::vector<Scope> scopes;  // the open scopes, outermost first
  std::vector<Entry> entries;
  std::vector<std::function<void()>> at_idle;
  std::uint64_t next_id = 1;
  bool releasing = false;
  Watcher watcher;

  Queue() = default;
  // Normally empty by now: the application releases everything when it ends.
  ~Queue() { Release(true); }

  // The dispatch whose end the object queued now waits for: the innermost dispatch, or the
  // outermost handler when no dispatch of ours runs.
  std::uint64_t CurrentDispatch() const {
    for (auto it = scopes.rbegin(); it != scopes.rend(); ++it)
      if (it->dispatch) return it->id;
    return scopes.empty() ? kNoDispatch : scopes.front().id;
  }

  // A handler of the component, or of a component it owns (and so would destroy), runs.
  bool Busy(const TObject* object) const {
    const auto* component = dynamic_cast<const TComponent*>(object);
    if (!component) return false;
    for (const Scope& s : scopes)
      for (const TComponent* c = s.busy; c; c = c->Owner())
        if (c == component) return true;
    return false;
  }

  void Forget(const TObject* object) {
    for (Entry& e : entries)
      if (e.object == object) e.object = nullptr;
    for (Scope& s : scopes)
      if (s.busy == object) s.busy = nullptr;
  }

  // While anything is queued, the components of the running handlers are watched too, so that
  // one destroyed under its own handler is not looked at afterwards.
  void Watch(TComponent* component) {
    if (component) watcher.FreeNotification(component);
  }
  void WatchRunning() {
    for (Scope& s : scopes) Watch(s.busy);
  }
  void Unwatch(TComponent* component) {
    if (!component) return;
    const bool queued =
        std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.object == component; });
    const bool running =
        std::any_of(scopes.begin(), scopes.end(), [&](const Scope& s) { return s.busy == component; });
    if (!queued && !running) watcher.RemoveFreeNotification(component);
  }

  // Destroys the due entries nothing runs in (every entry when `all`), including those that
  // become so meanwhile.
  void Release(bool all) {
    if (releasing) return;  // the running pass picks up what is queued meanwhile
    releasing = true;
    struct Done {
      Queue& q;
      ~Done() { q.releasing = false; }
    } done{*this};
    for (;;) {
      auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
        return all || !e.object || (e.due && !Busy(e.object));
      });
      if (it == entries.end()) break;
      Entry entry = std::move(*it);
      entries.erase(it);
      if (!entry.object || entry.owned) continue;  // an owned object goes with `entry` here
      // Its destruction tells the watcher, which forgets it wherever it still appears.
      delete static_cast<TComponent*>(entry.object);
    }
  }
};

Queue& Q() {
  static Queue queue;
  return queue;
}

void Watcher::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == opRemove) Q().Forget(component);
}

bool Queued(const Queue& q, const TObject* object) {
  return object &&
         std::any_of(q.entries.begin(), q.entries.end(), [object](const Entry& e) { return e.object == object; });
}

}  // namespace

void ReleaseLater(std::unique_ptr<TObject> object) {
  if (!object) return;
  // A component that has an owner stays the owner's until it goes.
  if (auto* component = dynamic_cast<TComponent*>(object.get()); component && component->Owner()) {
    object.release();
    ReleaseLater(component);
    return;
  }
  Queue& q = Q();
  Entry entry;
  entry.object = object.get();
  entry.owned = std::move(object);
  entry.dispatch = q.CurrentDispatch();
  q.entries.push_back(std::move(entry));
  q.WatchRunning();
}

void ReleaseLater(TComponent* component) {
  Queue& q = Q();
  if (!component || Queued(q, component)) return;
  q.Watch(component);
  Entry entry;
  entry.object = component;
  entry.dispatch = q.CurrentDispatch();
  q.entries.push_back(std::move(entry));
  q.WatchRunning();
}

bool IsReleasePending(const TObject* object) { return Queued(Q(), object); }

TMessageScope::TMessageScope(Kind kind, TComponent* handling) {
  Queue& q = Q();
  if (!q.entries.empty()) q.Watch(handling);
  Scope scope;
  scope.id = q.next_id++;
  scope.dispatch = kind == kDispatch;
  scope.busy = handling;
  q.scopes.push_back(std::move(scope));
}

namespace {

void RunAll(std::vector<std::function<void()>> actions) {
  for (auto& action : actions) action();
}

}  // namespace

void AtMessageEnd(std::function<void()> action) {
  if (!action) return;
  Queue& q = Q();
  (q.scopes.empty() ? q.at_idle : q.scopes.back().at_end).push_back(std::move(action));
}

TMessageScope::~TMessageScope() {
  Queue& q = Q();
  if (q.scopes.empty()) return;
  const std::uint64_t id = q.scopes.back().id;
  TComponent* handled = q.scopes.back().busy;
  std::vector<std::function<void()>> at_end = std::move(q.scopes.back().at_end);
  q.scopes.pop_back();
  q.Unwatch(handled);
  RunAll(std::move(at_end));
  bool any_due = false;
  for (Entry& e : q.entries) {
    if (e.dispatch == id) e.due = true;
    any_due = any_due || e.due;
  }
  if (any_due) q.Release(false);
}

bool InFrameworkMessage() { return !Q().scopes.empty(); }

void ReleaseQueuedAtIdle() {
  Queue& q = Q();
  if (!q.scopes.empty()) return;
  std::vector<std::function<void()>> actions;
  actions.swap(q.at_idle);
  RunAll(std::move(actions));
  for (Entry& e : q.entries) e.due = true;
  q.Release(false);
}

void ReleaseAllQueued() { Q().Release(true); }
