#pragma once
// Deferred release: an object that asks to go while one of its own handlers runs (a form closed
// from its own button, a timer freed from its own OnTimer, an animation at its last tick) is
// queued here and destroyed once the message being handled has been handled completely, so no
// handler ever returns into a destroyed object.
//
// When, exactly. Each message the framework takes from a loop of its own (the application's
// loop, a modal form's loop) is one dispatch. An object queued while a dispatch runs becomes due
// when that dispatch returns, whatever ran nested inside it: sent messages, Perform, loops of
// the window layer (a message box, a menu) or of the framework. A message delivered by a loop
// the framework does not run (a test pumping the window layer directly) counts from the
// outermost framework window procedure running. An object queued while no message is handled
// at all is due at the application's next idle pass. A due object is destroyed as soon as no
// framework window procedure of it, or of a component it owns, is running (a form released from
// its own button's OnClick goes once the click has been handled, even when the OnClick ran a
// loop that finished other messages), and at the latest with the application.
//
// Ownership. ReleaseLater(std::unique_ptr<TObject>) takes the object (a component that has an
// owner is handed back and queued as by the other call). ReleaseLater(TComponent*)
// leaves a component with its owner until the release; when something else destroys it first
// (its owner going), the queue forgets it. Queuing one component twice queues it once.
//
// Objects destroyed by a release pass may queue others: those go in the same pass.
#include <functional>
#include <memory>

#include "platform/framework/component.h"

void ReleaseLater(std::unique_ptr<TObject> object);
void ReleaseLater(TComponent* component);
// True while the object waits in the queue.
bool IsReleasePending(const TObject* object);

// Marks the framework's entry points for the rule above; one lives on the stack of each.
// kDispatch: a loop of the framework dispatching one message. kHandler: a window procedure
// of the framework (controls, timers, the application window) running for `handling`.
class TMessageScope {
 public:
  enum Kind { kHandler, kDispatch };
  explicit TMessageScope(Kind kind, TComponent* handling = nullptr);
  ~TMessageScope();
  TMessageScope(const TMessageScope&) = delete;
  TMessageScope& operator=(const TMessageScope&) = delete;
};

// Runs `action` once the innermost framework message now being handled has been handled (at
// the next idle pass when none is): for what lasts one message, such as a canvas's window DC.
// The action must not throw.
void AtMessageEnd(std::function<void()> action);

// True while any framework message is being handled.
bool InFrameworkMessage();

// The idle pass: releases what was queued while no message was handled, when none is now.
void ReleaseQueuedAtIdle();
// Releases everything queued, now (the application's end).
void ReleaseAllQueued();
