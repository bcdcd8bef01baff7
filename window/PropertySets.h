#pragma once
// The stored settings of the window and its members, as property sets.

#include <cstdint>
#include <vector>

namespace tonloom7::sets {

using Bytes = std::vector<std::uint8_t>;

const Bytes& Window();
const Bytes& StartButton();
const Bytes& StopButton();
const Bytes& NotePlayer(int part);  // part 1, 2 or 3
const Bytes& Thread();              // one set for both sequencer threads
const Bytes& BusyIndicator();
const Bytes& Selector();

}  // namespace tonloom7::sets
