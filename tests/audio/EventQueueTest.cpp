// The lock-free queue between the senders and the audio thread: writers on
// several threads count up while one reader takes; nothing is lost, doubled
// or reordered within a writer, also when the queue runs full.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/audio/EventQueue.h"

namespace {

using platform::audio::EventQueue;

struct Item {
  int writer;
  long count;
};

TEST(EventQueue, WritersCountingUpReachTheReaderWithoutGapsOrLoss) {
  constexpr int kWriters = 4;
  constexpr long kPerWriter = 200'000;
  EventQueue<Item> queue(64);  // small, so that writers often find it full
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&queue, w] {
      for (long i = 0; i < kPerWriter; ++i)
        while (!queue.TryPush({w, i})) std::this_thread::yield();
    });
  }
  std::vector<long> next(kWriters, 0);
  long received = 0;
  bool inOrder = true;
  while (received < kWriters * kPerWriter) {
    Item item;
    if (!queue.TryPop(item)) {
      std::this_thread::yield();
      continue;
    }
    inOrder = inOrder && item.count == next[item.writer];
    next[item.writer] = item.count + 1;
    ++received;
  }
  for (auto& t : writers) t.join();
  EXPECT_TRUE(inOrder) << "an item was lost, doubled or overtaken";
  EXPECT_EQ(next, std::vector<long>(kWriters, kPerWriter));
  Item extra;
  EXPECT_FALSE(queue.TryPop(extra)) << "an item came out twice";
}

TEST(EventQueue, RefusesWhenFullAndTakesAgainOnceRoomIsMade) {
  EventQueue<Item> queue(4);
  for (long i = 0; i < 4; ++i) EXPECT_TRUE(queue.TryPush({0, i}));
  EXPECT_FALSE(queue.TryPush({0, 4}));
  Item item;
  ASSERT_TRUE(queue.TryPop(item));
  EXPECT_EQ(item.count, 0);
  EXPECT_TRUE(queue.TryPush({0, 4}));
  for (long i = 1; i <= 4; ++i) {
    ASSERT_TRUE(queue.TryPop(item));
    EXPECT_EQ(item.count, i);
  }
  EXPECT_FALSE(queue.TryPop(item));
}

}  // namespace
