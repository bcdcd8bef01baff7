#pragma once
// EventQueue: a bounded, lock-free queue for many producers and one consumer.
//
// Each cell carries a sequence number that says whose turn it is: a producer
// claims a position with one compare-exchange and publishes the cell by
// advancing its sequence; the consumer takes cells in position order. Neither
// side ever waits on the other or allocates after construction, so the audio
// thread may take from it and any thread may put into it. A full queue makes
// TryPush return false; what to do then is the producer's choice.

#include <atomic>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform::audio {

template <class T>
class EventQueue {
 public:
  // capacity: a power of two (asserted). Allocates: not on the audio thread.
  explicit EventQueue(std::size_t capacity)
      : mask_(capacity - 1), cells_(std::make_unique<Cell[]>(capacity)) {
    assert(std::has_single_bit(capacity));  // positions wrap by masking
    for (std::size_t i = 0; i < capacity; ++i) cells_[i].sequence.store(i, std::memory_order_relaxed);
  }

  // Any thread, many at once; never waits (a lost race retries). fill(T&)
  // writes the item in place (large items are not copied twice); the consumer
  // cannot take it, nor any later item, until fill returns.
  template <class Fill>
  bool TryPushWith(Fill&& fill) {
    std::size_t pos = tail_.load(std::memory_order_relaxed);
    Cell* cell;
    for (;;) {
      cell = &cells_[pos & mask_];
      std::size_t seq = cell->sequence.load(std::memory_order_acquire);
      auto lag = static_cast<std::intptr_t>(seq) - static_cast<std::intptr_t>(pos);
      if (lag == 0) {
        if (tail_.compare_exchange_weak(pos, pos + 1, std::memory_order_relaxed)) break;
      } else if (lag < 0) {
        return false;  // the consumer has not taken the cell a lap ago yet: full
      } else {
        pos = tail_.load(std::memory_order_relaxed);
      }
    }
    fill(cell->item);
    cell->sequence.store(pos + 1, std::memory_order_release);
    return true;
  }

  bool TryPush(const T& item) {
    return TryPushWith([&](T& slot) { slot = item; });
  }

  // The one consumer thread only; never waits. consume(T&) reads the item in
  // place; producers cannot reuse the cell until consume returns.
  template <class Consume>
  bool TryPopWith(Consume&& consume) {
    Cell& cell = cells_[head_ & mask_];
    if (cell.sequence.load(std::memory_order_acquire) != head_ + 1) return false;
    consume(cell.item);
    cell.sequence.store(head_ + mask_ + 1, std::memory_order_release);
    ++head_;
    return true;
  }

  bool TryPop(T& item) {
    return TryPopWith([&](T& slot) { item = slot; });
  }

 private:
  struct Cell {
    std::atomic<std::size_t> sequence;
    T item;
  };

  const std::size_t mask_;
  std::unique_ptr<Cell[]> cells_;
  alignas(64) std::atomic<std::size_t> tail_{0};
  alignas(64) std::size_t head_ = 0;  // the consumer's alone
};

}  // namespace platform::audio
