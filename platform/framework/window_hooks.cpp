/*
 * Runs the hook stack declared in the header. TWindowHookChain stores hooks oldest first with
 * growing ids. Run finds the newest hook older than a given id and calls it with a TNextWindowProc
 * carrying the chain and that hook's id, so calling next resumes strictly below it. When no such
 * hook remains, the message reaches the control's BaseWindowProc. TWindowHook keeps only a weak
 * reference and an id, and removes its hook through the chain when it is destroyed.
 */
#include "platform/framework/window_hooks.h"

#include <algorithm>
#include <utility>

#include "platform/framework/control.h"

// ---- TWindowHookChain -------------------------------------------------------------------

std::uint64_t TWindowHookChain::Add(TWindowHookProc proc) {
  // An empty function is not installed; the returned 0 is the id that TWindowHook treats as not
  // installed.
  if (!proc) return 0;
  // Ids start at 1 and only grow, so 0 never names a hook, and a removed id is never reused.
  const std::uint64_t id = next_id_++;
  hooks_.push_back(Hook{id, std::make_shared<const TWindowHookProc>(std::move(proc))});
  return id;
}

void TWindowHookChain::Remove(std::uint64_t id) {
  auto it = std::find_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; });
  if (it == hooks_.end()) return;
  // Released after the erase: the handler's captures may remove further hooks as they go. A
  // running hook holds its own reference besides.
  const std::shared_ptr<const TWindowHookProc> gone = std::move(it->proc);
  hooks_.erase(it);
}

bool TWindowHookChain::Contains(std::uint64_t id) const {
  return std::any_of(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; });
}

bool TWindowHookChain::IsTop(std::uint64_t id) const { return !hooks_.empty() && hooks_.back().id == id; }

void TWindowHookChain::Clear() {
  // Moved out first: a hook's captures may own objects whose destructors reach this chain.
  std::vector<Hook> gone;
  gone.swap(hooks_);
}

void TWindowHookChain::Run(const std::shared_ptr<TWindowHookChain>& chain, std::uint64_t below, TMessage& message) {
  const std::vector<Hook>& hooks = chain->hooks_;
  for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) {
    // Hooks at or above `below` are skipped. Example: with ids 1, 2, 3 and below = 3, hook 2 runs;
    // kTop makes every hook eligible.
    if (it->id >= below) continue;
    // The copy keeps the handler and its captures alive however the stack changes meanwhile.
    const std::shared_ptr<const TWindowHookProc> proc = it->proc;
    (*proc)(message, TNextWindowProc(chain, it->id));
    // Only one handler runs per call; whatever runs further down depends on that handler calling
    // next.
    return;
  }
  // Once the chain is detached, a message that falls past every hook is dropped.
  if (chain->control_) chain->control_->BaseWindowProc(message);
}

// ---- TNextWindowProc --------------------------------------------------------------------

void TNextWindowProc::operator()(TMessage& message) const {
  if (chain_) TWindowHookChain::Run(chain_, below_, message);
}

// ---- TWindowHook ------------------------------------------------------------------------

TWindowHook::TWindowHook(TWindowHook&& other) noexcept
    : chain_(std::move(other.chain_)), id_(std::exchange(other.id_, 0)) {}

TWindowHook& TWindowHook::operator=(TWindowHook&& other) noexcept {
  if (this != &other) {
    // The hook held so far is removed before the other's is taken over, so it is not left
    // installed without an owner.
    Remove();
    chain_ = std::move(other.chain_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void TWindowHook::Remove() {
  // The id and chain are cleared before the chain's Remove is called, so a second Remove, or the
  // later destructor, finds nothing to do.
  const std::uint64_t id = std::exchange(id_, 0);
  std::shared_ptr<TWindowHookChain> chain = chain_.lock();
  chain_.reset();
  if (chain && id != 0) chain->Remove(id);
}

bool TWindowHook::Installed() const {
  const std::shared_ptr<TWindowHookChain> chain = chain_.lock();
  return chain && id_ != 0 && chain->Contains(id_);
}

bool TWindowHook::IsTop() const {
  const std::shared_ptr<TWindowHookChain> chain = chain_.lock();
  return chain && id_ != 0 && chain->IsTop(id_);
}
