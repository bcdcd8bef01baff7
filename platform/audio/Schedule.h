#pragma once
// Schedule: the audio thread's messages that have arrived but are not yet due,
// in send-time order. Fixed capacity, no allocation after construction. The
// audio thread's alone: nothing in it is synchronised.
//
// Messages arrive nearly in time order (senders on different threads may
// overtake each other by a little), so an insertion from the back is cheap;
// equal times keep their arrival order, so one sender's note-off never
// overtakes its note-on.

#include <array>
#include <cstddef>

#include "platform/audio/NoteMessage.h"

namespace platform::audio {

class Schedule {
 public:
  static constexpr std::size_t kCapacity = 1024;

  bool Full() const { return size_ == kCapacity; }
  bool Empty() const { return size_ == 0; }
  const NoteMessage& Earliest() const { return at(0); }

  void Insert(const NoteMessage& m) {
    std::size_t i = size_++;
    while (i > 0 && at(i - 1).sendTime > m.sendTime) {
      at(i) = at(i - 1);
      --i;
    }
    at(i) = m;
  }

  void RemoveEarliest() {
    head_ = (head_ + 1) % kCapacity;
    --size_;
  }

 private:
  NoteMessage& at(std::size_t i) { return ring_[(head_ + i) % kCapacity]; }
  const NoteMessage& at(std::size_t i) const { return ring_[(head_ + i) % kCapacity]; }

  std::array<NoteMessage, kCapacity> ring_{};
  std::size_t head_ = 0;
  std::size_t size_ = 0;
};

}  // namespace platform::audio
