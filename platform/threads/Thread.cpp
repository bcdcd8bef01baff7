#include "platform/threads/Thread.h"

#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>

#include "platform/runtime/Clock.h"
#include "platform/runtime/MainThread.h"
#include "platform/runtime/Unhandled.h"
#include "platform/testing/Seams.h"

namespace platform {
namespace {

thread_local Thread* current = nullptr;
thread_local std::uint64_t yieldsMade = 0;  // for tests (YieldsOnThisThread)

// Short enough that a run's wait ends well within a millisecond of its time,
// long enough that a waiting run costs almost nothing.
std::atomic<long> yieldPauseNs{250'000};

// The kernel may let a sleep run this much longer, to wake several at once.
// Its default, 50 microseconds, would make every wait of a run that long late.
constexpr unsigned long kTimerSlackNs = 1'000;

void ThrowIfStopRequested(const std::atomic<bool>& requested) {
  if (requested.load(std::memory_order_relaxed)) throw ThreadEndException("the thread was stopped");
}

// Installed before main, so before any run can read the clock.
[[maybe_unused]] const bool readingsCheckForStop = (SetClockReadingCheck(&CheckForStopAtReading), true);

}  // namespace

Thread* Thread::Current() { return current; }

Thread::~Thread() {
  // The last reference can go on the run's own thread, when its run ends.
  if (os_.joinable()) {
    if (os_.get_id() == std::this_thread::get_id())
      os_.detach();
    else {
      RequestStop();
      os_.join();
    }
  }
}

void Thread::Start() {
  std::lock_guard lock(control_);
  if (running_) return;
  if (os_.joinable()) os_.join();  // the previous run has ended
  stopRequested_ = false;
  running_ = true;
  Ref<Thread> self(this);  // the run keeps its thread object alive
  os_ = std::thread([self] { self->Body(); });
}

void Thread::Body() {
  current = this;
  pacer_ = WaitPacer();
  pthread_setname_np(pthread_self(), "tonloom-run");
  prctl(PR_SET_TIMERSLACK, kTimerSlackNs);
  RunReportingExceptions([&] { Run.Raise(Ref<Thread>(this)); });
  current = nullptr;
  running_.store(false, std::memory_order_release);
}

void Thread::Stop() {
  if (current == this) {
    stopRequested_ = true;
    throw ThreadEndException("the thread stopped itself");
  }
  std::lock_guard lock(control_);
  if (!os_.joinable()) return;
  RequestStop();
  os_.join();
}

void Thread::RequestStop() {
  {
    std::lock_guard lock(sleepMutex_);  // so that a yield going to sleep sees it
    stopRequested_ = true;
  }
  sleepWake_.notify_all();
}

void Thread::SleepUntil(double microseconds) {
  using namespace std::chrono;
  const steady_clock::time_point deadline(
      duration_cast<steady_clock::duration>(duration<double, std::micro>(microseconds)));
  std::unique_lock lock(sleepMutex_);
  sleepWake_.wait_until(lock, deadline, [&] { return stopRequested_.load(); });
}

void CheckForStop() {
  Thread* t = current;
  if (!t) return;
  t->pacer_.Activity();
  ThrowIfStopRequested(t->stopRequested_);
}

void CheckForStopAtReading(double reading, bool trusted) {
  Thread* t = current;
  if (!t) return;
  ThrowIfStopRequested(t->stopRequested_);
  t->pacer_.Reading(reading, trusted);
}

void RuntimeBackgroundTask() {
  ++yieldsMade;
  Thread* t = current;
  long pause = yieldPauseNs.load(std::memory_order_relaxed);
  if (!t || pause == 0) {
    CheckForStop();
    sched_yield();
    CheckForStop();
    return;
  }
  ThrowIfStopRequested(t->stopRequested_);
  double now = MonotonicMicroseconds();
  double until = t->pacer_.YieldUntil(now, static_cast<double>(pause) / 1000);
  if (until > now)
    t->SleepUntil(until);
  else
    sched_yield();
  ThrowIfStopRequested(t->stopRequested_);
}

void testing::SetYieldPause(std::chrono::nanoseconds pause) {
  yieldPauseNs = static_cast<long>(pause.count());
}

std::uint64_t testing::YieldsOnThisThread() { return yieldsMade; }

void Thread::AddUserInterfaceUpdate(const Ref<Array<Pair>>& pairs) {
  CheckForStop();
  auto post = New<Dictionary>();
  for (std::int64_t i = 0; i <= pairs->LastIndex(); ++i) {
    const Ref<Pair>& pair = pairs->At(i);
    post->Value(pair->Left, pair->Right);
  }
  bool schedule = false;
  {
    std::lock_guard lock(updatesMutex_);
    if (!pendingUpdates_) {
      pendingUpdates_ = New<Array<Dictionary>>();
      schedule = true;
    }
    pendingUpdates_->Add(post);
  }
  if (schedule) {
    Ref<Thread> self(this);
    PostToMainThread([self] { self->Deliver(); });
  }
}

void Thread::Deliver() {
  Ref<Array<Dictionary>> updates;
  {
    std::lock_guard lock(updatesMutex_);
    std::swap(updates, pendingUpdates_);
  }
  RunReportingExceptions([&] { UserInterfaceUpdate.Raise(Ref<Thread>(this), updates); });
}

bool Thread::HasEventHandler(const std::string& event) const {
  return (event == Run.Name() && Run.IsBound()) ||
         (event == UserInterfaceUpdate.Name() && UserInterfaceUpdate.IsBound());
}

const PropertyTable* Thread::DeclaredProperties() const {
  static const PropertyTable table = {
      {"DebugIdentifier", PropertyType::String,
       [](Object& o, const Variant& v) { static_cast<Thread&>(o).debugIdentifier_ = v.StringValue(); }},
      {"Priority", PropertyType::Integer,
       [](Object& o, const Variant& v) { static_cast<Thread&>(o).priority_ = v.IntegerValue(); }},
      {"StackSize", PropertyType::Integer,
       [](Object& o, const Variant& v) { static_cast<Thread&>(o).stackSize_ = v.IntegerValue(); }},
      {"Type", PropertyType::Integer,
       [](Object& o, const Variant& v) { static_cast<Thread&>(o).type_ = v.IntegerValue(); }},
  };
  return &table;
}

}  // namespace platform
