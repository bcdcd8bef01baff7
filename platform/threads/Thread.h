#pragma once
// Thread: a run on a real OS thread, started and stopped from any thread.
//
// Stop from another thread asks the run to end and returns once it has ended:
// the run is left by ThreadEndException at its next yield or platform call.
// From the run's own thread, Stop raises ThreadEndException at once.
// Start on an ended thread starts a new run; on a running one it does nothing.
//
// On a run's thread, "raises once stopped" below means: raises
// ThreadEndException when Stop has been asked for this run. Run is raised on
// the run's thread, UserInterfaceUpdate on the main thread. Members not
// marked otherwise are for any thread, never wait and never raise so.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/Collections.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/PropertySet.h"
#include "platform/threads/WaitPacer.h"

namespace platform {

class Thread : public Object {
 public:
  Thread() = default;
  // On the run's own thread (its last reference went there) it lets the OS
  // thread go; elsewhere it stops the run and waits for it to end.
  ~Thread() override;

  // Start and Stop take turns: either may wait for a Stop under way. Start
  // also waits for an ended run's OS thread to finish; it never raises.
  void Start();
  // From another thread: waits until the run has ended (at its next yield
  // or platform call that raises once stopped), and does not itself raise.
  // From the run's own thread: raises ThreadEndException at once, always.
  void Stop();
  bool IsRunning() const { return running_.load(std::memory_order_acquire); }

  // Turns the pairs of one post into one Dictionary and queues it; every post
  // since the last delivery reaches UserInterfaceUpdate on the main thread as
  // one array, also after this thread has ended. Raises once stopped, before
  // it posts; never waits for the delivery.
  void AddUserInterfaceUpdate(const Ref<Array<Pair>>& pairs);

  Event<Ref<Thread>> Run{"Run"};
  Event<Ref<Thread>, Ref<Array<Dictionary>>> UserInterfaceUpdate{"UserInterfaceUpdate"};

  std::int64_t Priority() const { return priority_; }
  std::int64_t StackSize() const { return stackSize_; }
  std::int64_t Type() const { return type_; }
  const std::string& DebugIdentifier() const { return debugIdentifier_; }

  bool HasEventHandler(const std::string& event) const override;
  const PropertyTable* DeclaredProperties() const override;

  // The Thread whose run executes on the calling thread, if any.
  static Thread* Current();

 private:
  void Body();
  void Deliver();
  void RequestStop();
  void SleepUntil(double microseconds);  // or until a stop is requested

  std::mutex control_;  // serialises Start and Stop
  std::thread os_;
  std::atomic<bool> running_{false};
  std::atomic<bool> stopRequested_{false};

  // The run's yields sleep here, and Stop wakes them.
  std::mutex sleepMutex_;
  std::condition_variable sleepWake_;
  WaitPacer pacer_;  // the run's thread's alone

  std::mutex updatesMutex_;
  Ref<Array<Dictionary>> pendingUpdates_;  // nil when no delivery is queued

  std::int64_t priority_ = 5;
  std::int64_t stackSize_ = 0;
  std::int64_t type_ = 0;
  std::string debugIdentifier_;

  friend void CheckForStop();
  friend void RuntimeBackgroundTask();
  friend void CheckForStopAtReading(double reading, bool trusted);
};

// Raises ThreadEndException when the calling thread's run has been asked to
// stop; off a run's thread it does nothing. The yield, the clock and the note,
// sound and update calls check this (each header says which); to the run's
// yield (WaitPacer) such a call also means the run is not waiting.
void CheckForStop();

// Yields to the scheduler. On a run's thread it gives the processor up for a
// short moment, or through a wait for the clock whose rhythm it has learned
// (WaitPacer), so a run that waits costs almost no CPU; Stop cuts any such
// moment short. Raises once stopped, both before and after the moment. On
// the main thread it only lets other threads run.
void RuntimeBackgroundTask();

// For the clock (Microseconds): a reading checks for a stop as every platform
// call does, but a run that reads the clock is waiting, not acting; the yield
// learns from the reading. `trusted` is false for a test's clock. Raises once
// stopped.
void CheckForStopAtReading(double reading, bool trusted);

}  // namespace platform
