#pragma once
// Hooks on a control's messages: a stack of handlers above TControl::WindowProc, the framework's
// counterpart of a window's subclass list (see control.h for who owns what).
//
// Order: the newest hook runs first; each passes what it does not handle to `next`, the next
// older hook still installed, and the oldest to WindowProc. A hook keeps its place from
// installation to removal: removing one (in any order) joins its neighbours, installing one
// always puts it on top.
//
// While a message travels: `next` is looked up when it is called, not when the message set out,
// so a hook removed below a running one is skipped and one removed above it changes nothing;
// a hook installed meanwhile is above every running one and does not see that message. A
// running hook is called through its own reference to its handler, so it may remove itself or
// any other hook, and its captures stay alive until it returns.
//
// Lifetime: every hook of a control comes down when its destruction begins (before any of its
// windows is destroyed, before its parent is told it leaves), and a destroying control takes no
// new ones. A TWindowHook outliving its control is inert; `next` called after the control is
// gone does nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/framework/framework_messages.h"

class TControl;
class TWindowHookChain;

// Passes a message on from the hook that received it (see "While a message travels").
class TNextWindowProc {
 public:
  void operator()(TMessage& message) const;

 private:
  friend class TWindowHookChain;
  TNextWindowProc(std::shared_ptr<TWindowHookChain> chain, std::uint64_t below)
      : chain_(std::move(chain)), below_(below) {}
  std::shared_ptr<TWindowHookChain> chain_;
  std::uint64_t below_;
};

using TWindowHookProc = std::function<void(TMessage& message, const TNextWindowProc& next)>;

// A hook's identity, held by whoever installed it. Going out of scope removes the hook; so does
// Remove(), in any order with other hooks, as often as wanted.
class TWindowHook {
 public:
  TWindowHook() = default;
  TWindowHook(TWindowHook&& other) noexcept;
  TWindowHook& operator=(TWindowHook&& other) noexcept;
  TWindowHook(const TWindowHook&) = delete;
  TWindowHook& operator=(const TWindowHook&) = delete;
  ~TWindowHook() { Remove(); }

  // Takes the hook out of its control's stack; nothing when it is not installed any more.
  void Remove();
  // Still in the stack: not removed, its control not destroyed or destroying.
  bool Installed() const;
  // Installed and newest: the first to see the control's next message.
  bool IsTop() const;

 private:
  friend class TControl;
  TWindowHook(std::weak_ptr<TWindowHookChain> chain, std::uint64_t id) : chain_(std::move(chain)), id_(id) {}
  std::weak_ptr<TWindowHookChain> chain_;
  std::uint64_t id_ = 0;
};

// A control's stack of hooks; internal to TControl, TWindowHook and TNextWindowProc.
class TWindowHookChain {
 public:
  explicit TWindowHookChain(TControl* control) : control_(control) {}

  std::uint64_t Add(TWindowHookProc proc);
  void Remove(std::uint64_t id);
  bool Contains(std::uint64_t id) const;
  bool IsTop(std::uint64_t id) const;
  bool Empty() const { return hooks_.empty(); }
  void Clear();
  // The control is gone: a `next` still held reaches nothing.
  void Detach() { control_ = nullptr; }

  // Runs a message from the newest hook older than `below` (kTop: the newest of all) down.
  static constexpr std::uint64_t kTop = UINT64_MAX;
  static void Run(const std::shared_ptr<TWindowHookChain>& chain, std::uint64_t below, TMessage& message);

 private:
  struct Hook {
    std::uint64_t id;
    std::shared_ptr<const TWindowHookProc> proc;
  };
  TControl* control_;
  // Oldest first; ids grow with installation, so the order of ids is the order of the stack.
  std::vector<Hook> hooks_;
  std::uint64_t next_id_ = 1;
};
