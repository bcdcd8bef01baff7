// Threads: starting, stopping from another thread and from the run itself,
// restarting, the posting of user-interface updates and the cost of a yield.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <chrono>
#include <ctime>

#include "platform/Platform.h"

namespace {

using namespace platform;
using namespace std::chrono_literals;

// ended is set by Mark's destructor, so it turns true only once Loop's frame has been left,
// however that happens; the first test checks this has happened by the time Stop returns.
struct Runner : Object {
  std::atomic<int> runs{0};
  std::atomic<bool> ended{false};
  std::atomic<bool> postThenStop{false};
  std::vector<std::int64_t> deliveries;  // dictionaries per delivery

  void Loop(Ref<Thread> self) {
    ++runs;
    ended = false;
    struct Mark {
      std::atomic<bool>& flag;
      ~Mark() { flag = true; }
    } mark{ended};
    // Posts two updates of one dictionary each, then stops from its own thread; the test expects
    // both to arrive as a single delivery of two, and Stop not to return here.
    if (postThenStop) {
      for (int i = 0; i < 2; ++i) {
        auto pairs = New<Array<Pair>>(0);
        pairs->At(0, New<Pair>(Variant("select"), Variant(true)));
        self->AddUserInterfaceUpdate(pairs);
      }
      self->Stop();
      ADD_FAILURE() << "Stop from the run's own thread returned";
    }
    // There is no normal return, so the run ends only through Stop.
    for (;;) RuntimeBackgroundTask();
  }
  // Records how many dictionaries one delivery carried and checks that each holds the key select.
  void Updated(Ref<Thread>, Ref<Array<Dictionary>> data) {
    deliveries.push_back(data->LastIndex() + 1);
    for (std::int64_t i = 0; i <= data->LastIndex(); ++i) EXPECT_TRUE(data->At(i)->HasKey("select"));
  }
};

struct ThreadFixture : ::testing::Test {
  Ref<Runner> runner = New<Runner>();
  Ref<Thread> thread = New<Thread>();
  void SetUp() override {
    RuntimeAddEventHandler(thread->Run, RuntimeCreateDelegate(runner.get(), &Runner::Loop));
    RuntimeAddEventHandler(thread->UserInterfaceUpdate,
                           RuntimeCreateDelegate(runner.get(), &Runner::Updated));
  }
  // Stopping in TearDown keeps a run from outliving the fixture's objects.
  void TearDown() override { thread->Stop(); }
  // Polls for up to 5 s, pumping Qt events so that queued updates are delivered to this thread; on
  // timeout it just returns and the assertions after it fail.
  void WaitFor(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 5000) {
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(1ms);
    }
  }
};

TEST_F(ThreadFixture, StopReturnsOnlyOnceTheRunHasEndedAndStartRunsAgain) {
  thread->Stop();  // not running: nothing happens
  for (int round = 1; round <= 3; ++round) {
    thread->Start();
    thread->Start();  // already running: nothing happens
    // Round r waits until runs equals r, so every Start after a Stop must begin a new run.
    WaitFor([&] { return runner->runs == round; });
    thread->Stop();
    EXPECT_TRUE(runner->ended);
    EXPECT_FALSE(thread->IsRunning());
  }
  EXPECT_EQ(runner->runs, 3);
}

TEST_F(ThreadFixture, PostsMadeBeforeTheRunStopsItselfArriveTogetherOnTheMainThread) {
  runner->postThenStop = true;
  thread->Start();
  // Nothing is delivered before the event loop runs: let the run end first, so
  // that both posts are made before any delivery, however the threads are timed.
  for (int ms = 0; ms < 5000 && thread->IsRunning(); ++ms) std::this_thread::sleep_for(1ms);
  WaitFor([&] { return !runner->deliveries.empty(); });
  EXPECT_TRUE(runner->ended);
  EXPECT_EQ(runner->deliveries, std::vector<std::int64_t>{2});
}

TEST(YieldTest, AWaitingRunLeavesTheProcessorAlmostIdle) {
  auto thread = New<Thread>();
  struct Waiter : Object {
    // Starts at -1 so the check at the end fails if Run never got to store its share.
    std::atomic<double> cpuShare{-1};
    void Run(Ref<Thread>) {
      timespec c0, c1;
      clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c0);
      double w0 = Microseconds();
      while (Microseconds() - w0 < 200000.0) RuntimeBackgroundTask();
      clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c1);
      // Thread CPU time in microseconds: 0 s and 30,000,000 ns give 30000, which over a 200000
      // microsecond wait is a share of 0.15.
      double cpu = (c1.tv_sec - c0.tv_sec) * 1e6 + (c1.tv_nsec - c0.tv_nsec) / 1e3;
      cpuShare = cpu / (Microseconds() - w0);
    }
  };
  auto waiter = New<Waiter>();
  RuntimeAddEventHandler(thread->Run, RuntimeCreateDelegate(waiter.get(), &Waiter::Run));
  thread->Start();
  while (thread->IsRunning()) std::this_thread::sleep_for(5ms);
  EXPECT_GE(waiter->cpuShare, 0);
  EXPECT_LT(waiter->cpuShare, 0.25) << "a spinning wait would use the whole core";
}

}  // namespace
